// The keyboard stops an open detail card shows, and Tab and Shift-Tab between them.
#include <QThread>
#include <array>

#include "calendar/EventTexts.h"
#include "detail/DetailModel.h"

namespace velmoran {
namespace {

// Derives the open card's keyboard stops from one row table and steps through them in a ring.
// visibleViewStops builds the list afresh from the card and its draft on each call; moveViewStop
// looks up the current stop in it and stores the neighbour through setViewStop. No list is kept
// between key presses, so a stop that has since left the card is just not found and the walk
// starts again from one end.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

using Row = DetailRow;
using Values = DetailDraft::Values;

// The order here is the order Tab follows, both for the rows and for the "add" buttons after them.
// A row that sets `text` must set `eventText` too: detailRowText tests only the first before it
// calls the second.
constexpr std::array<DetailRowEdit, 11> rowEdits{{
    {.row = Row::calendar, .stop = Row::calendar, .always = true},
    {.row = Row::title, .stop = Row::title, .always = true, .editor = true},
    {.row = Row::date, .stop = Row::date, .always = true, .editor = true},
    {.row = Row::time, .stop = Row::time, .always = true, .editor = true},
    {.row = Row::allDay, .stop = Row::time},
    {.row = Row::recurrence, .stop = Row::recurrence, .editor = true, .addable = true},
    {.row = Row::location,
     .stop = Row::location,
     .editor = true,
     .addable = true,
     .text = &Values::location,
     .eventText = [](const EventDetail& d) { return d.location.value_or(QString()); }},
    {.row = Row::url,
     .stop = Row::url,
     .editor = true,
     .addable = true,
     .text = &Values::url,
     .eventText = [](const EventDetail& d) { return d.url ? d.url->toString() : QString(); }},
    {.row = Row::alert, .stop = std::nullopt},
    {.row = Row::attendees, .stop = Row::attendees},
    {.row = Row::note,
     .stop = Row::note,
     .editor = true,
     .addable = true,
     .text = &Values::notes,
     .eventText = [](const EventDetail& d) { return d.notes.value_or(QString()); }},
}};
static_assert(listsEveryDetailRow(rowEdits));

}  // namespace

const DetailRowEdit& detailRowEdit(DetailRow row) { return detailRowEntry(rowEdits, row); }

QString detailRowText(const std::optional<DetailDraft>& draft, const EventDetail& detail,
                      DetailRow row) {
    const DetailRowEdit& entry = detailRowEdit(row);
    if (!entry.text) return {};
    // The draft wins even where its text is empty, so a field the user has cleared doesn't fall
    // back to the event's text.
    return draft ? draft->values.*entry.text : entry.eventText(detail);
}

std::optional<DetailViewStop> DetailViewStop::forField(std::optional<DetailRow> field) {
    if (!field) return std::nullopt;
    const std::optional<DetailRow> stop = detailRowEdit(*field).stop;
    if (!stop) return std::nullopt;
    return DetailViewStop(*stop);
}

QString DetailViewStop::journalName() const {
    switch (kind) {
        case Kind::row:
            return rawValue(row);
        case Kind::add:
            return QStringLiteral("add-") + rawValue(row);
        case Kind::openCalendar:
            return QStringLiteral("openCalendar");
        case Kind::deletion:
            return QStringLiteral("delete");
        case Kind::cancel:
            return QStringLiteral("cancel");
        case Kind::save:
            return QStringLiteral("save");
        case Kind::close:
            return QStringLiteral("close");
    }
    return {};
}

std::vector<DetailViewStop> DetailModel::visibleViewStops() const {
    using K = DetailViewStop::Kind;
    if (!card_) return {};
    // Tested before canEdit, so a removed card offers nothing but closing.
    if (card_->removed) return {K::close};
    if (!canEdit()) return {K::openCalendar};
    const EventDetail& detail = card_->detail;
    const bool showsRecurrence = detail.event.isDetached ||
                                 detail.recurrence.kind() != EventDetail::Recurrence::Kind::none ||
                                 detail.event.isRecurring ||
                                 changedFields().contains(DetailRow::recurrence);
    const auto shown = [&](const DetailRowEdit& entry) {
        if (entry.always) return true;
        if (entry.row == DetailRow::recurrence) return showsRecurrence;
        // With location "Room 2" on the event but only spaces in the draft, the row counts as not
        // shown and gets an "add" button instead of a stop.
        if (entry.text) return !isBlank(detailRowText(card_->edit, detail, entry.row));
        return EventDetailText::hasValue(entry.row, detail);
    };

    std::vector<DetailViewStop> stops;
    for (const DetailRowEdit& entry : rowEdits) {
        // The comparison drops rows that borrow a stop or have none: all-day points at time, so
        // the two give one stop, and alert has no stop at all.
        if (entry.stop == entry.row && shown(entry)) stops.emplace_back(entry.row);
    }
    // A series' card never offers to add a rule.
    for (const DetailRowEdit& entry : rowEdits) {
        // Uses the same test as the loop above, so a row never has both its own stop and an "add"
        // button.
        if (!entry.addable || shown(entry)) continue;
        if (entry.row == DetailRow::recurrence && card_->event.isRecurring) continue;
        stops.push_back(DetailViewStop::add(entry.row));
    }
    if (hasChanges()) {
        stops.emplace_back(K::cancel);
        stops.emplace_back(K::save);
    } else {
        stops.emplace_back(K::openCalendar);
        if (canDelete()) stops.emplace_back(K::deletion);
    }
    return stops;
}

bool DetailModel::moveViewStop(bool forward) {
    Q_ASSERT(QThread::currentThread() == thread());
    // An open question or a focused editor blocks the walk; false means that no stop was changed.
    if (!card_ || card_->confirm || (card_->edit && card_->edit->focus)) return false;
    const std::vector<DetailViewStop> stops = visibleViewStops();
    if (stops.empty()) return false;
    setKeyboardMode(true);
    const auto count = static_cast<qsizetype>(stops.size());
    const auto current =
        viewStop_ ? std::find(stops.begin(), stops.end(), *viewStop_) : stops.end();
    // Used when there is no current stop or the card no longer shows it: Tab enters at the first
    // stop, Shift-Tab at the last.
    qsizetype index = forward ? 0 : count - 1;
    if (current != stops.end()) {
        const qsizetype at = current - stops.begin();
        // Wraps at both ends. With 4 stops, forward from 3 gives 4 % 4 = 0, and back from 0 gives
        // (0 + 3) % 4 = 3; adding count keeps the left side from going negative.
        index = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    setViewStop(stops[static_cast<size_t>(index)]);
    return true;
}

}  // namespace velmoran
