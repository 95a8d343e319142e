/*
 * Adapts the event writer's editing draft to the quick-add form, keeping no draft of its own.
 * Reads copy the current draft out; changes edit a copy and set it as a new editing phase, and are
 * dropped when nothing is being edited or a save is running.
 */
#include "writing/WeekDraftHome.h"

#include <algorithm>

#include "foundation/WallTime.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// The block the week grid can draw for the values: none when they are all day, lie outside
// the draft's week or start on a later day; an end past midnight is drawn to midnight.
std::optional<WeekCreateRange> shownRange(const QuickValues& values, const WeekRange& week) {
    if (values.clock.allDay || values.clock.start >= minutesPerDay) return std::nullopt;
    const auto day = std::find(week.days.cbegin(), week.days.cend(), values.first);
    if (day == week.days.cend()) return std::nullopt;
    // The iterator distance is the day index: a match on the third day gives 2, and an end of 1500
    // is cut to 1440.
    return WeekCreateRange{static_cast<int>(day - week.days.cbegin()), values.clock.start,
                           std::min(values.clock.end, minutesPerDay)};
}

}  // namespace

std::optional<QuickWeekHome::Draft> WeekDraftHome::draft(const Calendar& calendar) const {
    const EventWriter::Draft* draft = writer_.phase().editingDraft();
    if (draft == nullptr) return std::nullopt;
    // These times come from `range`, which `show` leaves alone, so moving the drawn block doesn't
    // change them.
    const auto [start, end] = draft->range.times(draft->week, calendar);
    return Draft{EventTimes::timed(start, end),
                 std::vector<QDateTime>(draft->week.days.cbegin(), draft->week.days.cend()),
                 draft->title,
                 draft->calendar,
                 draft->failure,
                 draft->isSaving,
                 draft->display,
                 draft->form};
}

void WeekDraftHome::setForm(const QuickFormState& form) {
    const EventWriter::Draft* current = writer_.phase().editingDraft();
    if (current == nullptr || current->isSaving) return;
    EventWriter::Draft draft = *current;
    draft.form = form;
    writer_.setPhase(EventWriter::Phase::editing(std::move(draft)));
}

void WeekDraftHome::show(const QuickValues& values) {
    const EventWriter::Draft* current = writer_.phase().editingDraft();
    if (current == nullptr || current->isSaving) return;
    EventWriter::Draft draft = *current;
    draft.shownRange = shownRange(values, draft.week);
    // With no drawable block the placeholder is hidden too, rather than left at the old range.
    draft.placeholderHidden = !draft.shownRange;
    // An empty title is stored as no title.
    draft.shownTitle = values.title.isEmpty() ? std::nullopt : std::optional(values.title);
    draft.shownCalendarID = values.calendarID;
    writer_.setPhase(EventWriter::Phase::editing(std::move(draft)));
}

// Passed on in every phase, even during a save.
void WeekDraftHome::cancel() { writer_.cancel(); }

}  // namespace velmoran
