// Drag-to-create in the week timeline: the drag steps with their haptic slots, the draft that
// the end of a drag or a double click opens, the writer's own edits of it, its save through
// the adder, and the block the week view draws.
#include <QtGlobal>

#include "calendar/CalendarStore.h"
#include "input/WriteHelpers.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// The haptic target of a create drag.
struct CreateSlot {
    int dayIndex = 0;
    // Taken from the pointer's current position, not from the start of the block, so the slot
    // changes as the block is stretched.
    int minute = 0;
    bool operator==(const CreateSlot&) const = default;
};

// The title comes separately because saveDraft() passes the trimmed one, while `values.title` is
// as entered. Fields not set here, recurrence among them, keep the request's defaults.
NewEventRequest requestFrom(const QuickValues& values, const QString& title) {
    NewEventRequest request;
    request.title = title;
    request.start = values.times.start;
    request.end = values.times.end;
    request.isAllDay = values.times.isAllDay();
    request.calendarID = values.calendarID;
    return request;
}

// The block of a draft: what its form's values show, else what it was made with.
EventWriter::Placeholder draftBlock(const EventWriter::Draft& draft, QString fallbackTitle) {
    // Title and calendar are each chosen on their own, from the form's shown value, then the
    // reading of the text, then the draft's fallback. A draft with a shownTitle but no
    // shownCalendarID can therefore take its title from the form and its calendar from the
    // reading. With none of the three calendars, calendarID stays empty.
    EventWriter::Placeholder block;
    block.range = draft.shownRange.value_or(draft.range);
    if (draft.shownTitle) {
        block.title = *draft.shownTitle;
    } else if (draft.display) {
        block.title = draft.display->event.title;
    } else {
        block.title = std::move(fallbackTitle);
    }
    block.week = draft.week;
    if (draft.shownCalendarID) {
        block.calendarID = draft.shownCalendarID;
    } else if (draft.display && draft.display->calendarID) {
        block.calendarID = draft.display->calendarID;
    } else if (draft.calendar) {
        block.calendarID = draft.calendar->id;
    }
    return block;
}

}  // namespace

EventWriter::Draft EventWriter::newDraft(const WeekCreateRange& range, const WeekRange& week,
                                         const std::vector<CalendarInfo>& calendars) const {
    Draft draft;
    draft.range = range;
    draft.week = week;
    draft.calendar = defaultWritableCalendar(calendars);
    return draft;
}

void EventWriter::updateCreateDrag(int dayIndex, bool quiet, double startY, double currentY) {
    // A step of a cancelled gesture must not start a new block, and a drag during a save would
    // replace the frozen draft.
    if (ignoringCurrentDrag_ || isSavingDraft()) return;
    // A move awaiting its answer is sent back and reported as returned before the drag takes over
    // the phase. That branch of cancel() leaves ignoringCurrentDrag_ alone, so this drag goes on.
    if (phase_.pendingConfirm() != nullptr) cancel();
    const bool wasDragging = phase_.draggingRange() != nullptr;
    setPhase(Phase::dragging(WeekCreateRange::fromDrag(dayIndex, startY, currentY)));
    const DragTarget slot = DragTarget::of(CreateSlot{dayIndex, weekSlotMinute(currentY)});
    // The first step only sets the starting slot; later steps pass theirs to hapticTick() to be
    // compared with it.
    if (!wasDragging) {
        haptics_.reset(slot);
    } else {
        haptics_.hapticTick(slot, quiet);
    }
}

void EventWriter::endCreateDrag(const WeekRange& week, const std::vector<CalendarInfo>& calendars) {
    haptics_.reset();
    if (const WeekCreateRange* range = phase_.draggingRange()) {
        // The draft is built from `range` before setPhase() replaces the phase it points into.
        // Leaving the Dragging phase here also triggers onDragEnded.
        setPhase(Phase::editing(newDraft(*range, week, calendars)));
    } else if (!ignoringCurrentDrag_) {
        // A gesture that took no step closes a draft the user never touched.
        const Draft* draft = phase_.editingDraft();
        if (draft != nullptr && !draft->isSaving && draft->title.isEmpty() &&
            draft->form.locks.isEmpty()) {
            setPhase(Phase::idle());
        }
    }
    // Cleared on each path, since the ignored gesture ends here and the next one must be able to
    // draw.
    ignoringCurrentDrag_ = false;
}

void EventWriter::beginDraft(const WeekCreateRange& range, const WeekRange& week,
                             const std::vector<CalendarInfo>& calendars) {
    if (isSavingDraft()) return;
    if (phase_.pendingConfirm() != nullptr) cancel();
    ignoringCurrentDrag_ = false;
    // An open draft that is not saving is replaced, along with its typed title and form state.
    setPhase(Phase::editing(newDraft(range, week, calendars)));
}

void EventWriter::setDraftTitle(const QString& text) {
    const Draft* current = phase_.editingDraft();
    if (current == nullptr || current->isSaving || current->title == text) return;
    Draft draft = *current;
    draft.title = text;
    // The reading belongs to the old text. Until setDraftDisplay() brings a new one, the block
    // falls back to the typed text unless the form supplies a shownTitle.
    draft.display.reset();
    setPhase(Phase::editing(std::move(draft)));
}

void EventWriter::setDraftDisplay(const QuickDisplay& display, const QString& text) {
    const Draft* current = phase_.editingDraft();
    // A reading can arrive late: if the title went from "ab" to "abc", the result for "ab" no
    // longer matches and is dropped.
    if (current == nullptr || current->isSaving || current->title != text) return;
    Draft draft = *current;
    draft.display = display;
    setPhase(Phase::editing(std::move(draft)));
}

QFuture<void> EventWriter::saveDraft(LoadCounter loads, CalendarsProvider calendars,
                                     const QuickValues& values) {
    const Draft* current = phase_.editingDraft();
    const std::optional<QString> title = trimmedOrNil(values.title);
    // Without a usable title nothing is written and the draft stays open unchanged; the caller
    // gets a future that has already finished.
    if (current == nullptr || current->isSaving || !title) return QtFuture::makeReadyFuture();
    Draft saving = *current;
    saving.isSaving = true;
    saving.failure.reset();
    // Must be cleared before the write starts, because from then on cancel() may set it for this
    // very save.
    cancelWhenSaved_ = false;
    setPhase(Phase::editing(saving));
    return adds_.write(requestFrom(values, *title), AddWriter::Source::weekQuick)
        .then(this, [this, saving, loads = std::move(loads),
                     calendars = std::move(calendars)](const std::optional<WriteResult>& result) {
            finishSave(saving, result, loads, calendars);
        });
}

// Works from the copy taken when the save began, not from the current phase. That fits because the
// draft's edit methods refuse changes while isSaving is set.
void EventWriter::finishSave(const Draft& saving, const std::optional<WriteResult>& result,
                             const LoadCounter& loads, const CalendarsProvider& calendars) {
    Draft draft = saving;
    draft.isSaving = false;
    if (!result) {
        // The adder was still writing another week draft.
        setPhase(Phase::editing(std::move(draft)));
    } else if (result->kind() == WriteResult::Kind::saved) {
        // Set before the phase turns idle, so placeholder() passes from the draft to the settled
        // block without a gap. This happens even after cancel(), since the event now exists.
        // Without a load counter the number is 0, and the first applied load above 0 removes the
        // block.
        setSettled(Settled{draft, loads ? loads() : 0});
        cancelWhenSaved_ = false;
        setPhase(Phase::idle());
    } else if (cancelWhenSaved_) {
        // The user had already abandoned this draft, so a failed save closes it instead of
        // reopening it with the failure.
        cancelWhenSaved_ = false;
        setPhase(Phase::idle());
    } else if (result->kind() == WriteResult::Kind::notFound) {
        // The calendar is gone: retarget the draft at one that exists.
        draft.form.locks.calendarID.reset();
        draft.calendar =
            defaultWritableCalendar(calendars ? calendars() : std::vector<CalendarInfo>());
        draft.failure = result;
        // The reading and the shown values may still name the missing calendar, and draftBlock()
        // prefers them to draft.calendar. Left in place, they would hide the new fallback.
        draft.display.reset();
        draft.shownTitle.reset();
        draft.shownCalendarID.reset();
        setPhase(Phase::editing(std::move(draft)));
    } else {
        draft.failure = result;
        setPhase(Phase::editing(std::move(draft)));
    }
}

// A drag comes before a draft, and a draft before the last saved block, so starting a new event
// hides the settled one. A draft whose placeholder is hidden gives nothing at all; it does not
// fall through to the settled block.
std::optional<EventWriter::Placeholder> EventWriter::placeholder() const {
    if (const WeekCreateRange* range = phase_.draggingRange()) {
        Placeholder block;
        block.range = *range;
        block.isDragging = true;
        return block;
    }
    if (const Draft* draft = phase_.editingDraft()) {
        if (draft->placeholderHidden) return std::nullopt;
        return draftBlock(*draft, draft->title);
    }
    if (!settled_) return std::nullopt;
    const Draft& draft = settled_->draft;
    if (draft.placeholderHidden) return std::nullopt;
    Placeholder block = draftBlock(draft, trimmedOrNil(draft.title).value_or(QString()));
    block.isSettled = true;
    return block;
}

}  // namespace velmoran
