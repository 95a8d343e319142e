// Keeping the shown range loaded: numbered schedule loads, the debounced reload of store
// changes that waits for a drag to end, what a load completion refreshes, the banners the
// panel derives from access and writer, and the message that tells where a month-grid move
// landed once the reload shows it.
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "app/AppState.h"
#include "calendar/EventTexts.h"
#include "calendar/RecurrenceOccurrences.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Graphemes.h"
#include "foundation/Log.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "writing/MonthWriterMoves.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds reloadDebounce = 300ms;
// Applies to the title in the result line only; the announcement carries it in full.
constexpr qsizetype resultTitleLimit = 20;

bool startsWithinASecond(const CalendarEvent& event, const QDateTime& start) {
    // Strict and in both directions: 999 ms before or after still matches, 1000 ms does not.
    return std::abs(event.start.msecsTo(start)) < 1000;
}

}  // namespace

void AppState::installReloadClosures() {
    const QPointer<AppState> self(this);
    writer_->onMoveOutcome = [self](const EventWriter::MoveDraft& draft,
                                    EventWriter::MoveOutcome outcome) {
        if (self) self->moveOutcome(draft, outcome);
    };
    writer_->onDragEnded = [self] {
        if (self) self->dragEnded();
    };
    writer_->requestReload = [self] {
        if (self) self->reloadSchedule(QStringLiteral("writeFailed"));
    };
}

void AppState::reloadSchedule(const QString& why) {
    // A reload still waiting out its delay is dropped, since this load covers it.
    reloadTask_.cancel();
    // Interval and id are read together, so the load stays tied to the range shown when it
    // started.
    const DateInterval interval = display_->visibleInterval();
    const QString id = display_->visibleID();
    schedule_->cancelLoadTask();
    schedule_->setIsLoading(true);
    // The number lets later code tell whether a load began before or after some event;
    // checkMovedEvent relies on it.
    const qint64 generation = schedule_->countStartedLoad();
    const QPointer<AppState> self(this);
    schedule_->setLoadTask(
        schedule_->load(why, interval, id, generation, [self](const EventReader::Result& result) {
            if (self) self->scheduleLoaded(result);
        }));
}

void AppState::scheduleLoaded(const EventReader::Result& result) {
    access_->apply(result);
    writer_->pruneSettled(schedule_->appliedLoad());
    checkMovedEvent();
    if (!detail_->card()) return;
    const QPointer<AppState> self(this);
    // The card is refreshed on a later turn of the event loop and from the events held then, not
    // from this result.
    QTimer::singleShot(0, this, [self] {
        if (self) (void)self->detail_->refreshAfterReload(self->schedule_->events());
    });
}

bool AppState::writerDragging() const {
    const EventWriter::Phase& phase = writer_->phase();
    return phase.draggingRange() != nullptr || phase.movingDraft() != nullptr;
}

void AppState::scheduleReload(const QString& why) {
    // During a drag no timer runs and only the latest reason is kept, so several store changes
    // lead to a single reload once the drag ends.
    if (writerDragging()) {
        reloadTask_.cancel();
        reloadDeferredByDrag_ = why;
        Log::calendar().log(QStringLiteral("reload deferred by drag reason=%1").arg(why));
        return;
    }
    const QPointer<AppState> self(this);
    reloadTask_ = scheduler_.after(reloadDebounce, [self, why] {
        if (!self) return;
        // A drag that began during the wait takes the reason over, without a second log line.
        if (self->writerDragging()) {
            self->reloadDeferredByDrag_ = why;
            return;
        }
        self->reloadSchedule(why);
    });
}

void AppState::dragEnded() {
    if (!reloadDeferredByDrag_) return;
    // Copied and cleared before the call, because scheduleReload stores the reason again if the
    // writer is still dragging. Clearing afterwards would lose that reload.
    const QString why = *reloadDeferredByDrag_;
    reloadDeferredByDrag_.reset();
    scheduleReload(why);
}

// Only the schedule reload waits for the delay or a drag. Reminders, the current event and both
// searches are refreshed for each change.
void AppState::storeChanged() {
    scheduleReload(QStringLiteral("storeChanged"));
    const QPointer<AppState> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("storeChanged"));
    });
    currentEvent_->reloadEvents();
    panelInput_->refreshSearch();
    spotlightInput_->refreshSearch();
}

std::optional<AccessState::Card> AppState::accessCard() const {
    // The qualifier is needed because this member hides the free function of the same name.
    return velmoran::accessCard(access_->authorization(), schedule_->loadFailed());
}

bool AppState::showsWriterBanner() const { return writer_->banner().has_value() && !accessCard(); }

bool AppState::showsAutomationNotice() const {
    // The access card comes before the writer's banner and the banner before this notice, so at
    // most one of the three shows.
    return access_->automationNoticePending() && !accessCard() && !writer_->banner();
}

void AppState::moveOutcome(const EventWriter::MoveDraft& draft, EventWriter::MoveOutcome outcome) {
    const MonthWriterMove move = monthWriterMove(draft, false);
    // The drag model hears of each outcome; the check below is kept only for a saved move on the
    // month grid that has a target.
    monthDrag_->handleMoveOutcome(move, monthMoveOutcome(outcome));
    if (!move.onMonth || outcome != EventWriter::MoveOutcome::saved || !draft.target) return;
    movedCheck_ = MovedCheck{
        draft.event, {draft.target->start, draft.target->end}, schedule_->startedLoads()};
}

void AppState::checkMovedEvent() {
    // Waits for a load started after the save. If 7 loads had been started by then, load 7 may
    // have read the old place, so applied load 7 returns here and load 8 goes on.
    if (!movedCheck_ || movedCheck_->afterLoad >= schedule_->appliedLoad()) return;
    const MovedCheck check = *movedCheck_;
    // Cleared before the search, so each move is looked for once; if the event is not found, no
    // message appears.
    movedCheck_.reset();
    const Calendar calendar = display_->calendar();
    const QDateTime day = calendar.startOfDay(check.target.start);
    const std::vector<CalendarEvent> list = eventsOnDay(day, schedule_->events(), calendar);
    const auto at = [&](const auto& matches) {
        return std::find_if(list.begin(), list.end(), [&](const CalendarEvent& event) {
            return matches(event) && startsWithinASecond(event, check.target.start);
        });
    };
    // The id is tried first, then calendar and title for an event that came back under another id.
    // Both passes also compare the start, which tells apart events of the same title on that day.
    auto found = at([&](const CalendarEvent& e) { return e.id == check.event.id; });
    if (found == list.end()) {
        found = at([&](const CalendarEvent& e) {
            return e.calendarID == check.event.calendarID && e.title == check.event.title;
        });
    }
    if (found == list.end()) return;
    const QString title =
        check.event.title.isEmpty() ? QStringLiteral("제목 없음") : check.event.title;
    const QString date = movedDayText(day, display_->today(), calendar);
    const auto position = found - list.begin();
    const auto visible = std::min<std::ptrdiff_t>(monthDrag_->visibleSlots,
                                                  static_cast<std::ptrdiff_t>(list.size()));
    // Positions count from 0. With 3 visible slots and 5 events, positions 0 to 2 are on show and
    // get only an announcement, while an event at 3 is hidden in its cell and gets a result line
    // that names the day.
    if (position < visible) {
        const QString weekday =
            weekdayName(calendarWeekday(calendar.date(day))) + QStringLiteral("요일");
        if (detail_->announce) {
            detail_->announce(
                QStringLiteral("'%1' 일정을 %2 %3로 옮겼어요").arg(title, date, weekday));
        }
        return;
    }
    InputSave::ResultLine line;
    line.head =
        QStringLiteral("'%1' 일정을 %2로 옮겼어요").arg(cutTitle(title, resultTitleLimit), date);
    line.calendarID = check.event.calendarID;
    line.day = day;
    panelInput_->showResultLine(line);
}

void AppState::finishMoveDrag() {
    const QPointer<AppState> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) (void)self->writer_->drop(*self->schedule_);
    });
}

void AppState::answerMoveConfirm(MoveConfirm::Choice choice) {
    (void)writer_->answerConfirm(choice, *schedule_);
}

void AppState::answerMoveConfirm(int choice) {
    // The views hand the choice over as a number; one that names no answer is dropped.
    if (choice < static_cast<int>(MoveConfirm::Choice::thisEvent) ||
        choice > static_cast<int>(MoveConfirm::Choice::cancel)) {
        return;
    }
    // The range check relies on thisEvent being the first choice and cancel the last, so a new
    // choice has to go between them. The cast selects the overload that takes a Choice; without it
    // this function would call itself.
    answerMoveConfirm(static_cast<MoveConfirm::Choice>(choice));
}

std::optional<MonthMoveAsk> AppState::moveAsk() const { return monthMoveAsk(writer_->phase()); }

std::optional<MonthWriterMove> AppState::writerMove() const {
    return monthWriterMove(writer_->phase());
}

}  // namespace velmoran
