// The keyboard stops of the detail card: the controls Tab and Shift-Tab walk through while the
// card is driven by keys, and the model's table of the card's rows (which row has a stop, an
// editor, an "add" button). The model's DetailViewStops.cpp decides which stops a card shows.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

#include "detail/DetailDraft.h"

namespace velmoran {

struct DetailViewStop {
    // A row's own stop (the rows' table says which rows have one), the button that adds a row
    // the card does not show yet, or one of the card's buttons. `deletion` is the delete button
    // ("delete" in the journal).
    enum class Kind { row, add, openCalendar, deletion, cancel, save, close };

    DetailViewStop(DetailRow r) : kind(Kind::row), row(r) {}  // NOLINT: implicit, as a row
    DetailViewStop(Kind k) : kind(k) {}                       // NOLINT: implicit, as a button
    static DetailViewStop add(DetailRow row) { return {Kind::add, row}; }

    Kind kind;
    DetailRow row = DetailRow::title;  // `row` and `add` only

    // The stop of a row's editor: all-day shares the time row's; no row has no stop.
    static std::optional<DetailViewStop> forField(std::optional<DetailRow> field);
    // The row's name, "add-" and the row's name for `add`, else the button's.
    [[nodiscard]] QString journalName() const;

    [[nodiscard]] bool hasRow() const { return kind == Kind::row || kind == Kind::add; }
    bool operator==(const DetailViewStop& other) const {
        return kind == other.kind && (!hasRow() || row == other.row);
    }

private:
    DetailViewStop(Kind k, DetailRow r) : kind(k), row(r) {}
};

// The model's row table: each row's keyboard stop and editor.
struct DetailRowEdit {
    DetailRow row;
    std::optional<DetailRow> stop;  // the row whose stop it has; none for a row without one
    bool always = false;            // every open card shows the row
    bool editor = false;            // the row's stop focuses the row's editor
    bool addable = false;           // an empty row is offered by an "add" button
    // A one-line or note editor's text in the draft, and as the event has it.
    QString DetailDraft::Values::*text = nullptr;
    QString (*eventText)(const EventDetail&) = nullptr;
};

[[nodiscard]] const DetailRowEdit& detailRowEdit(DetailRow row);
// A text row's text as the card shows it: the draft's while editing, else the event's; empty
// for other rows.
[[nodiscard]] QString detailRowText(const std::optional<DetailDraft>& draft,
                                    const EventDetail& detail, DetailRow row);

// The case, and the row for `row` and `add`.
inline size_t qHash(const DetailViewStop& stop, size_t seed = 0) {
    const size_t kind = ::qHash(static_cast<int>(stop.kind), seed);
    if (!stop.hasRow()) return kind;
    return ::qHash(static_cast<int>(stop.row), kind);
}

}  // namespace velmoran
