// The keyboard stops of the detail card: the controls Tab and Shift-Tab walk through while the
// card is driven by keys. The model's DetailViewStops.cpp decides which an open card shows.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

#include "detail/DetailDraft.h"

namespace velmoran {

struct DetailViewStop {
    // In the card's order. `deletion` is the delete button ("delete" in the journal).
    enum class Kind {
        calendar,
        title,
        date,
        time,
        recurrence,
        location,
        url,
        attendees,
        note,
        add,  // the button that adds a field the card does not show yet
        openCalendar,
        deletion,
        cancel,
        save,
        close,
    };

    DetailViewStop(Kind k) : kind(k) {}  // NOLINT: implicit, like an enumeration
    static DetailViewStop add(DetailEditField field) { return {Kind::add, field}; }

    Kind kind;
    DetailEditField field = DetailEditField::title;  // `add` only

    // The stop of a field's row: all-day shares the time row's; no field has no stop.
    static std::optional<DetailViewStop> forField(std::optional<DetailEditField> field);
    // The case's name; "add-" and the field's raw value for `add`.
    [[nodiscard]] QString journalName() const;

    bool operator==(const DetailViewStop& other) const {
        return kind == other.kind && (kind != Kind::add || field == other.field);
    }

private:
    DetailViewStop(Kind k, DetailEditField f) : kind(k), field(f) {}
};

// The case's position in the card's order, and the field for `add`.
inline size_t qHash(const DetailViewStop& stop, size_t seed = 0) {
    const size_t kind = ::qHash(static_cast<int>(stop.kind), seed);
    if (stop.kind != DetailViewStop::Kind::add) return kind;
    return ::qHash(static_cast<int>(stop.field), kind);
}

}  // namespace velmoran
