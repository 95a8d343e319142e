// Moving events by drag: the grab, the target under the pointer in the week and month views,
// the drop with its confirmation, the write with its overlay and banner, and the preview's
// return.
#include <QPointer>
#include <chrono>
#include <cmath>

#include "calendar/CalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Log.h"
#include "foundation/Scheduler.h"
#include "foundation/WallTime.h"
#include "input/RowEditTimes.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

// Counted from the moment the preview is sent home, not from the cancel or failure that starts the
// return.
constexpr auto returnDuration = 150ms;
constexpr int slotMinutes = 15;

// The start of the day `days` calendar days after the day of `instant`; that day's own start
// when the calendar gives none.
QDateTime dayStartAfter(const QDateTime& instant, qint64 days, const Calendar& calendar) {
    // Days are added to the calendar date, not as 24-hour steps to the instant, so the result is a
    // day start even when a day in between is 23 or 25 hours long.
    const QDateTime moved = calendar.startOfDay(calendar.date(instant).addDays(days));
    return moved.isValid() ? moved : calendar.startOfDay(instant);
}

// Lets drop() end a move without a write or a question when the target is where the event already
// is.
bool sameTimes(const EventWriter::Target& target, const CalendarEvent& event) {
    return sameInstant(target.start, event.start) && sameInstant(target.end, event.end);
}

// A timed event has a target only over the timeline and an all-day event only over the all-day
// row. Any other pairing gives none, and a drop there ends as returned.
std::optional<EventWriter::Target> weekTarget(const EventWriter::MoveDraft& draft,
                                              const WeekDropZone& zone, const Calendar& calendar,
                                              double travelY) {
    const CalendarEvent& event = draft.event;
    if (const auto* timeline = std::get_if<WeekDropZone::Timeline>(&zone.value)) {
        if (event.isAllDay) return std::nullopt;
        const double m0 = minuteOfDay(event.start, calendar);
        // Snaps the resulting start, not the travel, to the nearest quarter hour. An event at
        // 10:10 (610) dragged down by one hour gives (60 + 610 + 7.5) / 15 = 45.2, so 45 quarters,
        // or 675 minutes: 11:15.
        const auto quarters = static_cast<qint64>(
            std::floor((travelY / weekPointsPerHour * 60 + m0 + slotMinutes / 2.0) / slotMinutes));
        const qint64 total = quarters * slotMinutes;
        // Floor rather than integer division, so that a start dragged above midnight counts as the
        // day before: a total of -30 gives a carry of -1 and minute 1410, which is 23:30 of the
        // previous day.
        const qint64 carry =
            static_cast<qint64>(std::floor(static_cast<double>(total) / minutesPerDay));
        const auto minute = static_cast<int>(total - carry * minutesPerDay);
        // The shift is measured from the column that was grabbed, not from the event's first day.
        // An event grabbed in column 3 and held over column 5 starts two days later, whichever of
        // its days was under the pointer.
        const QDateTime day = dayStartAfter(
            event.start, timeline->dayIndex - draft.grabbedDayIndex + carry, calendar);
        const QDateTime start = dateOfMinute(day, minute, calendar);
        // Keeps the elapsed length, where a month move keeps the wall-clock length.
        return EventWriter::Target{start, start.addMSecs(event.start.msecsTo(event.end))};
    }
    if (const auto* allDay = std::get_if<WeekDropZone::AllDay>(&zone.value)) {
        if (!event.isAllDay) return std::nullopt;
        // Start and end move by the same number of calendar days, so an event of several days
        // keeps its day count.
        const int days = allDay->dayIndex - draft.grabbedDayIndex;
        return EventWriter::Target{dayStartAfter(event.start, days, calendar),
                                   dayStartAfter(event.end, days, calendar)};
    }
    return std::nullopt;
}

// The same wall-clock time of day and wall-clock length, `days` days later.
std::optional<EventWriter::Target> monthTarget(const CalendarEvent& event, int days,
                                               const Calendar& calendar) {
    // The event's exact times come back untouched, so that sameTimes() holds and a drop on the
    // grabbed day ends as unchanged.
    if (days == 0) return EventWriter::Target{event.start, event.end};
    if (event.isAllDay) {
        return EventWriter::Target{dayStartAfter(event.start, days, calendar),
                                   dayStartAfter(event.end, days, calendar)};
    }
    const auto reading =
        timesMovedByDays(EventTimes::timed(event.start, event.end), days, calendar);
    // Without a reading of the moved times there is no target, and a drop then ends as returned.
    if (!reading) return std::nullopt;
    return EventWriter::Target{reading->times.start, reading->times.end};
}

// Sends the times the drag started from as the expected ones, next to the new ones. `via` is
// filled in for month moves and left at its default for week moves.
MoveEventRequest moveRequest(const EventWriter::MoveDraft& draft, const EventWriter::Target& target,
                             MoveSpan span, const EventWriter::MoveSurface& surface) {
    const CalendarEvent& event = draft.event;
    MoveEventRequest request;
    request.itemID = eventKey(event);
    // An event without an occurrence date is identified by its start before the move.
    request.occurrenceDate = event.occurrenceDate.value_or(event.start);
    request.isRecurring = event.isRecurring;
    request.expectedStart = event.start;
    request.expectedEnd = event.end;
    request.newStart = target.start;
    request.newEnd = target.end;
    request.isAllDay = event.isAllDay;
    // A span means something for a recurring event alone, so for others the caller's choice is
    // replaced.
    request.span = event.isRecurring ? span : MoveSpan::thisEvent;
    if (std::holds_alternative<EventWriter::MoveSurface::Month>(surface.value)) {
        request.via = QStringLiteral("month");
    }
    return request;
}

// What stands in for the event while its move is written.
CalendarEvent movedCopy(const CalendarEvent& event, const EventWriter::Target& target) {
    // Everything not set below, the id included, is carried over from the original event.
    CalendarEvent moved = event;
    moved.start = target.start;
    moved.end = target.end;
    moved.hasAlarms = false;
    moved.availability = CalendarEvent::Availability::notSupported;
    moved.myAttendance = CalendarEvent::Attendance::notInvited;
    return moved;
}

// Kind, domain and code must all match: the same number from another domain is a different error
// and must not pick the special handling of codes 3 and 4.
bool isFailure(const WriteResult& result, qint64 code) {
    return result.kind() == WriteResult::Kind::failed &&
           result.domain() == QLatin1String("VelmoranUpdate") && result.code() == code;
}

// `event` is the event as it was before the move, so `day` points to where it still stands after
// the failure and not to the target.
EventWriter::Banner failureBanner(const WriteResult& result, const CalendarEvent& event) {
    EventWriter::Banner banner;
    banner.result = result;
    banner.title = event.title.isEmpty() ? QStringLiteral("제목 없음") : event.title;
    if (isFailure(result, 4)) {
        banner.kind = EventWriter::Banner::Kind::needsCalendarApp;
        banner.day = event.start;
    }
    return banner;
}

}  // namespace

// The shared gate of both grabs. A nonzero `blockReason` (see moveBlockReason()), a drag being
// ignored or a draft being saved refuses the grab and leaves the phase as it was. A confirmation
// still open from an earlier drop is cancelled first rather than silently overwritten by the new
// phase.
bool EventWriter::beginMove(MoveDraft draft, int blockReason) {
    if (blockReason != 0 || ignoringCurrentDrag_ || isSavingDraft()) return false;
    if (phase_.pendingConfirm() != nullptr) cancel();
    setPhase(Phase::moving(std::move(draft)));
    return true;
}

bool EventWriter::beginWeekMove(const CalendarEvent& event, int grabbedDayIndex,
                                const WeekRange& week, int blockReason) {
    // The draft starts without a target, so a drop before the first pointer update ends as
    // returned and writes nothing.
    MoveDraft draft{
        event, grabbedDayIndex, {MoveSurface::Week{week}}, std::nullopt, WeekDropZone::outside()};
    if (!beginMove(std::move(draft), blockReason)) return false;
    // Done after the grab is accepted, so that a refused one leaves the haptic state alone.
    haptics_.reset(DragTarget::of(event.start));
    return true;
}

bool EventWriter::beginMonthMove(const CalendarEvent& event, const QDateTime& grabbedDay,
                                 int blockReason, const Calendar& calendar) {
    // Month moves don't use the grabbed column, hence the 0. The grabbed day is reduced to its
    // start because updateMonthMove() counts whole days from it.
    MoveDraft draft{event,
                    0,
                    {MoveSurface::Month{calendar.startOfDay(grabbedDay)}},
                    std::nullopt,
                    WeekDropZone::outside()};
    if (!beginMove(std::move(draft), blockReason)) return false;
    haptics_.reset(DragTarget::of(event.start));
    return true;
}

// Works out the target from the whole travel since the grab and the original start, so rounding
// does not add up from one update to the next. The phase is set on each update, even with an
// unchanged target.
void EventWriter::updateWeekMove(const WeekDropZone& zone, const Calendar& calendar, bool quiet,
                                 double travelY) {
    const MoveDraft* moving = phase_.movingDraft();
    if (moving == nullptr) return;
    // A copy, because `moving` points into the phase that setPhase() replaces.
    MoveDraft draft = *moving;
    draft.zone = zone;
    draft.target = weekTarget(draft, zone, calendar, travelY);
    std::optional<DragTarget> haptic;
    // Read before the draft is moved into the phase below.
    if (draft.target) haptic = DragTarget::of(draft.target->start);
    setPhase(Phase::moving(std::move(draft)));
    haptics_.hapticTick(haptic, quiet);
}

// `day` is the day under the pointer, or none when it is over no day, which clears the target. A
// drag that began in the week view is ignored.
void EventWriter::updateMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) {
    const MoveDraft* moving = phase_.movingDraft();
    if (moving == nullptr) return;
    const auto* month = std::get_if<MoveSurface::Month>(&moving->surface.value);
    if (month == nullptr) return;
    std::optional<Target> target;
    if (day) {
        // Counted from the grabbed day, not the event's start: an event grabbed on its third day
        // and held over the next day moves by one day, not three.
        const int days = daysBetween(month->grabbedDay, calendar.startOfDay(*day), calendar);
        target = monthTarget(moving->event, days, calendar);
    }
    // Within one day the target stays equal, so pointer movement there causes neither a phase
    // change nor a tick.
    if (target == moving->target) return;
    MoveDraft draft = *moving;
    draft.target = target;
    setPhase(Phase::moving(std::move(draft)));
    // A tick for each new day under the pointer, as the week's moves tick for each new slot.
    std::optional<DragTarget> haptic;
    if (target) haptic = DragTarget::of(target->start);
    haptics_.hapticTick(haptic, false);
}

// Ends the drag of this one event. If another event is being dragged by now, or none, the call
// does nothing. The preview travels back from its last target, if it had one.
void EventWriter::cancelMove(const QString& eventID) {
    const MoveDraft* moving = phase_.movingDraft();
    if (moving == nullptr || moving->event.id != eventID) return;
    // Copied before the phase goes idle, since `moving` points into the phase.
    const MoveDraft draft = *moving;
    setPhase(Phase::idle());
    haptics_.reset();
    animateReturn(draft);
    report(draft, MoveOutcome::returned);
}

// Ends the drag in one of four ways: no target returns, the same times count as unchanged, a plain
// event is written at once, and a recurring event or one with attendees asks first. The phase is
// idle before any of these starts, and openConfirm() then moves it on to confirming.
QFuture<void> EventWriter::drop(const ScheduleModel& schedule) {
    // Cleared as the drop begins: a write that ends later must not undo a cancel of the next
    // gesture.
    ignoringCurrentDrag_ = false;
    const MoveDraft* moving = phase_.movingDraft();
    if (moving == nullptr) return QtFuture::makeReadyFuture();
    const MoveDraft draft = *moving;
    setPhase(Phase::idle());
    haptics_.reset();
    if (!draft.target) {
        report(draft, MoveOutcome::returned);
        return QtFuture::makeReadyFuture();
    }
    // Checked before the question of recurrence and attendees, so that putting an event back where
    // it was asks nothing and writes nothing.
    if (sameTimes(*draft.target, draft.event)) {
        report(draft, MoveOutcome::unchanged);
        return QtFuture::makeReadyFuture();
    }
    if (!draft.event.isRecurring && !draft.event.hasAttendees) {
        // The counter is passed as a function so that finishMove() reads it when the write ends,
        // not at the drop. It refers to `schedule`, which must therefore outlive the write.
        return saveMove(draft, *draft.target, MoveSpan::thisEvent, draft.surface,
                        [&schedule] { return schedule.startedLoads(); });
    }
    return openConfirm(draft, *draft.target);
}

// Shows the question at once and, for a recurring event, loads the detail afterwards to learn
// whether the following events may be moved too. The returned future covers that check, not the
// user's answer.
QFuture<void> EventWriter::openConfirm(const MoveDraft& draft, const Target& target) {
    const CalendarEvent& event = draft.event;
    const MoveConfirm::Kind kind = event.isRecurring
                                       ? MoveConfirm::Kind::recurring(event.hasAttendees)
                                       : MoveConfirm::Kind::attendees();
    // A recurring event starts with `futurePending` set, and answerConfirm() ignores the
    // following-events answer until the check below clears it.
    const Confirm opened{draft, target, kind, false, event.isRecurring};
    setPhase(Phase::confirming(opened));
    report(draft, MoveOutcome::confirming);
    if (!event.isRecurring) return QtFuture::makeReadyFuture();
    return store_.detail(event).then(
        this, [this, opened](const std::optional<EventDetail>& detail) {
            // A confirmation answered, cancelled or replaced meanwhile keeps its own state.
            const Confirm* current = phase_.pendingConfirm();
            if (current == nullptr || !(*current == opened)) return;
            Confirm checked = opened;
            checked.futurePending = false;
            // When no detail is found, the choice is left unblocked.
            checked.futureBlocked = detail && EventDetail::futureSpanBlocked(*detail);
            setPhase(Phase::confirming(std::move(checked)));
        });
}

// Turns the card's answer into a span and hands the stored move to saveMove(). Without an open
// confirmation it does nothing, so a second answer to the same card has no effect.
QFuture<void> EventWriter::answerConfirm(MoveConfirm::Choice choice,
                                         const ScheduleModel& schedule) {
    const Confirm* current = phase_.pendingConfirm();
    if (current == nullptr) return QtFuture::makeReadyFuture();
    const Confirm confirm = *current;
    MoveSpan span = MoveSpan::thisEvent;
    switch (choice) {
        case MoveConfirm::Choice::cancel:
            cancel();
            return QtFuture::makeReadyFuture();
        case MoveConfirm::Choice::futureEvents:
            // The confirmation stays open, so the user can still pick another answer.
            if (confirm.futureBlocked || confirm.futurePending) return QtFuture::makeReadyFuture();
            span = MoveSpan::futureEvents;
            break;
        case MoveConfirm::Choice::thisEvent:
        case MoveConfirm::Choice::move:
            break;
    }
    // The confirmation ends before the write begins and does not wait for its result, which
    // arrives through finishMove().
    setPhase(Phase::idle());
    return saveMove(confirm.move, confirm.target, span, confirm.move.surface,
                    [&schedule] { return schedule.startedLoads(); });
}

QFuture<void> EventWriter::saveMove(const MoveDraft& draft, const Target& target, MoveSpan span,
                                    const MoveSurface& surface, LoadCounter loads) {
    const MoveEventRequest request = moveRequest(draft, target, span, surface);
    // The draft as the outcome needs it: the original event with the target always filled in, from
    // which a failed move can travel back.
    const MoveDraft result{draft.event, 0, surface, target, WeekDropZone::outside()};
    std::vector<SettledMove> moves = settledMoves_;
    std::erase_if(moves, [&](const SettledMove& m) { return m.originalID == draft.event.id; });
    setSettledMoves(moves);
    moves.push_back({draft.event.id, movedCopy(draft.event, target), std::nullopt});
    setSettledMoves(std::move(moves));
    QSet<QString> saving = savingIDs_;
    saving.insert(request.itemID);
    setSavingIDs(std::move(saving));
    return store_.move(request).then(
        this, [this, request, result, loads = std::move(loads)](const WriteResult& outcome) {
            // Read again here rather than captured, since other moves may have started or ended
            // during the write.
            QSet<QString> stillSaving = savingIDs_;
            stillSaving.remove(request.itemID);
            setSavingIDs(std::move(stillSaving));
            Log::calendar().log(QStringLiteral("write move result=%1 span=%2")
                                    .arg(outcome.logDescription(), toText(request.span)));
            finishMove(result, outcome, loads);
        });
}

void EventWriter::finishMove(const MoveDraft& result, const WriteResult& outcome,
                             const LoadCounter& loads) {
    const QString& id = result.event.id;
    std::vector<SettledMove> moves = settledMoves_;
    if (outcome.kind() == WriteResult::Kind::saved) {
        const auto entry = std::find_if(moves.begin(), moves.end(),
                                        [&](const SettledMove& m) { return m.originalID == id; });
        if (entry != moves.end()) {
            // Empty until now, meaning the write was still running. If seven loads have started by
            // this point it becomes 7, so a load begun before the save can be told from a later
            // one.
            entry->afterLoad = loads ? loads() : 0;
            setSettledMoves(std::move(moves));
        }
        setBanner(std::nullopt);
        report(result, MoveOutcome::saved);
        return;
    }
    std::erase_if(moves, [&](const SettledMove& m) { return m.originalID == id; });
    setSettledMoves(std::move(moves));
    animateReturn(result);
    report(result, MoveOutcome::failed);
    setBanner(failureBanner(outcome, result.event));
    // Code 3: this occurrence was saved but the rest of the series was not, so what the views
    // draw no longer matches the store either.
    const bool storeDiffers = outcome.kind() == WriteResult::Kind::notFound ||
                              outcome.kind() == WriteResult::Kind::changedElsewhere ||
                              isFailure(outcome, 3);
    // Other failures left the store as the views know it, so no reload is asked for.
    if (storeDiffers && requestReload) requestReload();
}

// Runs in three steps: the preview stands at the target, then its target becomes the event's own
// times, and after `returnDuration` it is removed. A draft without a target has nowhere to travel
// from and is skipped.
void EventWriter::animateReturn(const MoveDraft& draft) {
    if (!draft.target) return;
    setReturning(draft);
    // One turn of the event loop first, so that the views draw the preview at the target.
    scheduler_.runAfter(0ms, this, [this, draft] {
        // The return may have been cleared during that turn of the event loop.
        if (returning_) {
            MoveDraft travelling = *returning_;
            travelling.target = Target{draft.event.start, draft.event.end};
            setReturning(std::move(travelling));
        }
        scheduler_.runAfter(returnDuration, this, [this, id = draft.event.id] {
            // A newer return of another event is left alone.
            if (returning_ && returning_->event.id == id) setReturning(std::nullopt);
        });
    });
}

// The move to draw: a running drag comes before an open confirmation, and both before a preview on
// its way back. It is empty when there is none of these.
std::optional<EventWriter::MoveDraft> EventWriter::activeMove() const {
    if (const MoveDraft* moving = phase_.movingDraft()) return *moving;
    if (const Confirm* confirm = phase_.pendingConfirm()) return confirm->move;
    return returning_;
}

}  // namespace velmoran
