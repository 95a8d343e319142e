/*
 * Decides when the schedule is read again and what follows once a load arrives. A request either
 * loads at once or waits out a quiet period, and a drag in the writer holds the waiting kind back
 * until it ends. Each load that arrives updates the access state, prunes the writer's settled
 * entries, looks for an event just moved on the month grid and refreshes an open detail card.
 * `install` has to run first, because the writer reports moves, drag ends and failed writes
 * through the callbacks set there. The notices shown above the calendar are also chosen here, at
 * most one at a time.
 */
#include "app/ScheduleReloads.h"

#include <QPointer>
#include <chrono>

#include "app/DisplayState.h"
#include "calendar/EventTexts.h"
#include "calendar/RecurrenceOccurrences.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/Graphemes.h"
#include "foundation/Log.h"
#include "foundation/NextTurn.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "writing/MonthWriterMoves.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

namespace {

using namespace std::chrono_literals;

// Applies to the panel's result line only; the spoken announcement takes the title uncut.
constexpr qsizetype resultTitleLimit = 20;

// The difference counts in both directions and the limit is exclusive: 999 ms apart still matches,
// 1000 ms does not.
bool startsWithinASecond(const CalendarEvent& event, const QDateTime& start) {
    return std::abs(event.start.msecsTo(start)) < 1000;
}

}  // namespace

// The writer holds these callbacks and may call them later, so each checks a guarded pointer
// instead of relying on this object still being there.
void ScheduleReloads::install() {
    const QPointer<ScheduleReloads> self(this);
    context_.writer.onMoveOutcome = [self](const EventWriter::MoveDraft& draft,
                                           EventWriter::MoveOutcome outcome) {
        if (self) self->moveOutcome(draft, outcome);
    };
    context_.writer.onDragEnded = [self] {
        if (self) self->dragEnded();
    };
    context_.writer.requestReload = [self] {
        if (self) self->reloadSchedule(QStringLiteral("writeFailed"));
    };
}

// Skips both the quiet period and the drag check, and reads every file rather than only the told
// changes.
void ScheduleReloads::reloadSchedule(const QString& why) {
    reload(why, EventReader::Scope::everyFile);
}

void ScheduleReloads::reload(const QString& why, EventReader::Scope scope) {
    // This load covers whatever a waiting reload would have fetched, so the wait is dropped first.
    reloadTask_.cancel();
    const DateInterval interval = context_.display.visibleInterval();
    const QString id = context_.display.visibleID();
    context_.schedule.cancelLoadTask();
    context_.schedule.setIsLoading(true);
    // Counted before the load begins, so that `startedLoads` already includes it when a move saved
    // meanwhile records its number.
    const qint64 generation = context_.schedule.countStartedLoad();
    const QPointer<ScheduleReloads> self(this);
    context_.schedule.setLoadTask(context_.schedule.load(
        why, interval, id, generation,
        [self](const EventReader::Result& result) {
            if (self) self->scheduleLoaded(result);
        },
        scope));
}

void ScheduleReloads::scheduleLoaded(const EventReader::Result& result) {
    context_.access.apply(result);
    context_.writer.pruneSettled(context_.schedule.appliedLoad());
    checkMovedEvent();
    // The moved event is checked before this return, since that must happen with or without an
    // open card.
    if (!context_.detail.card()) return;
    const QPointer<ScheduleReloads> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->context_.detail.refreshAfterReload(self->context_.schedule.events());
    });
}

bool ScheduleReloads::writerDragging() const {
    const EventWriter::Phase& phase = context_.writer.phase();
    return phase.draggingRange() != nullptr || phase.movingDraft() != nullptr;
}

void ScheduleReloads::scheduleReload(const QString& why) {
    if (writerDragging()) {
        reloadTask_.cancel();
        // Later requests during the same drag overwrite the reason, so one reload follows the drag
        // and carries the last reason.
        reloadDeferredByDrag_ = why;
        Log::calendar().log(QStringLiteral("reload deferred by drag reason=%1").arg(why));
        return;
    }
    const QPointer<ScheduleReloads> self(this);
    reloadTask_ = context_.scheduler.after(storeChangeQuiet, [self, why] {
        if (!self) return;
        // A drag that began during the wait takes the reason over, without a second log line.
        if (self->writerDragging()) {
            self->reloadDeferredByDrag_ = why;
            return;
        }
        self->reload(why, EventReader::Scope::toldChanges);
    });
}

void ScheduleReloads::dragEnded() {
    if (!reloadDeferredByDrag_) return;
    const QString why = *reloadDeferredByDrag_;
    // Cleared before rescheduling: if the writer is still dragging, `scheduleReload` stores the
    // reason again, and a later reset would lose that reload.
    reloadDeferredByDrag_.reset();
    scheduleReload(why);
}

std::optional<AccessState::Card> ScheduleReloads::accessCard() const {
    // The qualifier is needed because this method's own name hides the free function.
    return velmoran::accessCard(context_.access.authorization(), context_.schedule.loadFailed());
}

bool ScheduleReloads::showsWriterBanner() const {
    return context_.writer.banner().has_value() && !accessCard();
}

bool ScheduleReloads::showsAutomationNotice() const {
    return context_.access.automationNoticePending() && !accessCard() && !context_.writer.banner();
}

// Last in the order of access card, writer banner, automation notice, this one; each waits for
// those before it to go.
bool ScheduleReloads::showsCalendarAppNotice() const {
    return context_.access.calendarAppMissing() && !accessCard() && !context_.writer.banner() &&
           !context_.access.automationNoticePending();
}

void ScheduleReloads::moveOutcome(const EventWriter::MoveDraft& draft,
                                  EventWriter::MoveOutcome outcome) {
    const MonthWriterMove move = monthWriterMove(draft, false);
    // The month drag hears of every outcome, failed ones included; only a saved month move with a
    // target goes on to the check below.
    context_.monthDrag.handleMoveOutcome(move, monthMoveOutcome(outcome));
    if (!move.onMonth || outcome != EventWriter::MoveOutcome::saved || !draft.target) return;
    // Remembers how many loads had started at the save, as one already running may have read the
    // event in its old place. With 7 started, applied load 7 is passed over and load 8 is checked.
    movedCheck_ = MovedCheck{
        draft.event, {draft.target->start, draft.target->end}, context_.schedule.startedLoads()};
}

void ScheduleReloads::checkMovedEvent() {
    if (!movedCheck_ || movedCheck_->afterLoad >= context_.schedule.appliedLoad()) return;
    const MovedCheck check = *movedCheck_;
    // Cleared before the search, so a move is reported at most once and an event that isn't found
    // is not looked for again.
    movedCheck_.reset();
    const Calendar calendar = context_.display.calendar();
    const QDateTime day = calendar.startOfDay(check.target.start);
    const std::vector<CalendarEvent> list = eventsOnDay(day, context_.schedule.events(), calendar);
    const auto at = [&](const auto& matches) {
        return std::find_if(list.begin(), list.end(), [&](const CalendarEvent& event) {
            return matches(event) && startsWithinASecond(event, check.target.start);
        });
    };
    auto found = at([&](const CalendarEvent& e) { return e.id == check.event.id; });
    // The event may come back under another id, so the second try goes by calendar and title. Both
    // tries require the target start, which keeps a same-named event at another time from
    // matching.
    if (found == list.end()) {
        found = at([&](const CalendarEvent& e) {
            return e.calendarID == check.event.calendarID && e.title == check.event.title;
        });
    }
    if (found == list.end()) return;
    const QString title =
        check.event.title.isEmpty() ? QStringLiteral("제목 없음") : check.event.title;
    const QString date = movedDayText(day, context_.display.today(), calendar);
    const auto position = found - list.begin();
    const auto visible = std::min<std::ptrdiff_t>(context_.monthDrag.visibleSlots,
                                                  static_cast<std::ptrdiff_t>(list.size()));
    // Positions count from zero. With 3 visible slots and 5 events that day, positions 0 to 2 can
    // be seen in the cell and are only announced; 3 and 4 are hidden, so the panel shows a result
    // line. With 2 events, both count as visible.
    if (position < visible) {
        const QString weekday =
            weekdayName(calendarWeekday(calendar.date(day))) + QStringLiteral("요일");
        if (context_.detail.announce) {
            context_.detail.announce(
                QStringLiteral("'%1' 일정을 %2 %3로 옮겼어요").arg(title, date, weekday));
        }
        return;
    }
    InputSave::ResultLine line;
    line.head =
        QStringLiteral("'%1' 일정을 %2로 옮겼어요").arg(cutTitle(title, resultTitleLimit), date);
    line.calendarID = check.event.calendarID;
    // The line carries the day and the calendar as well as the text, since the event itself can't
    // be seen in its cell.
    line.day = day;
    context_.panelInput.showResultLine(line);
}

}  // namespace velmoran
