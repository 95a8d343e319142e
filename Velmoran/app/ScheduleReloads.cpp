#include "app/ScheduleReloads.h"

#include <QPointer>
#include <chrono>

#include "app/AppState.h"
#include "calendar/EventTexts.h"
#include "calendar/RecurrenceOccurrences.h"
#include "calendar/ScheduleModel.h"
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

constexpr qsizetype resultTitleLimit = 20;

bool startsWithinASecond(const CalendarEvent& event, const QDateTime& start) {
    return std::abs(event.start.msecsTo(start)) < 1000;
}

}  // namespace

void ScheduleReloads::install() {
    const QPointer<ScheduleReloads> self(this);
    app_.writer().onMoveOutcome = [self](const EventWriter::MoveDraft& draft,
                                         EventWriter::MoveOutcome outcome) {
        if (self) self->moveOutcome(draft, outcome);
    };
    app_.writer().onDragEnded = [self] {
        if (self) self->dragEnded();
    };
    app_.writer().requestReload = [self] {
        if (self) self->reloadSchedule(QStringLiteral("writeFailed"));
    };
}

void ScheduleReloads::reloadSchedule(const QString& why) {
    reloadTask_.cancel();
    const DateInterval interval = app_.display().visibleInterval();
    const QString id = app_.display().visibleID();
    app_.schedule().cancelLoadTask();
    app_.schedule().setIsLoading(true);
    const qint64 generation = app_.schedule().countStartedLoad();
    const QPointer<ScheduleReloads> self(this);
    app_.schedule().setLoadTask(app_.schedule().load(why, interval, id, generation,
                                                     [self](const EventReader::Result& result) {
                                                         if (self) self->scheduleLoaded(result);
                                                     }));
}

void ScheduleReloads::scheduleLoaded(const EventReader::Result& result) {
    app_.access().apply(result);
    app_.writer().pruneSettled(app_.schedule().appliedLoad());
    checkMovedEvent();
    if (!app_.detail().card()) return;
    const QPointer<ScheduleReloads> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->app_.detail().refreshAfterReload(self->app_.schedule().events());
    });
}

bool ScheduleReloads::writerDragging() const {
    const EventWriter::Phase& phase = app_.writer().phase();
    return phase.draggingRange() != nullptr || phase.movingDraft() != nullptr;
}

void ScheduleReloads::scheduleReload(const QString& why) {
    if (writerDragging()) {
        reloadTask_.cancel();
        reloadDeferredByDrag_ = why;
        Log::calendar().log(QStringLiteral("reload deferred by drag reason=%1").arg(why));
        return;
    }
    const QPointer<ScheduleReloads> self(this);
    reloadTask_ = app_.viewScheduler().after(storeChangeQuiet, [self, why] {
        if (!self) return;
        // A drag that began during the wait takes the reason over, without a second log line.
        if (self->writerDragging()) {
            self->reloadDeferredByDrag_ = why;
            return;
        }
        self->reloadSchedule(why);
    });
}

void ScheduleReloads::dragEnded() {
    if (!reloadDeferredByDrag_) return;
    const QString why = *reloadDeferredByDrag_;
    reloadDeferredByDrag_.reset();
    scheduleReload(why);
}

std::optional<AccessState::Card> ScheduleReloads::accessCard() const {
    return velmoran::accessCard(app_.access().authorization(), app_.schedule().loadFailed());
}

bool ScheduleReloads::showsWriterBanner() const {
    return app_.writer().banner().has_value() && !accessCard();
}

bool ScheduleReloads::showsAutomationNotice() const {
    return app_.access().automationNoticePending() && !accessCard() && !app_.writer().banner();
}

bool ScheduleReloads::showsCalendarAppNotice() const {
    return app_.access().calendarAppMissing() && !accessCard() && !app_.writer().banner() &&
           !app_.access().automationNoticePending();
}

void ScheduleReloads::moveOutcome(const EventWriter::MoveDraft& draft,
                                  EventWriter::MoveOutcome outcome) {
    const MonthWriterMove move = monthWriterMove(draft, false);
    app_.monthDrag().handleMoveOutcome(move, monthMoveOutcome(outcome));
    if (!move.onMonth || outcome != EventWriter::MoveOutcome::saved || !draft.target) return;
    movedCheck_ = MovedCheck{
        draft.event, {draft.target->start, draft.target->end}, app_.schedule().startedLoads()};
}

void ScheduleReloads::checkMovedEvent() {
    if (!movedCheck_ || movedCheck_->afterLoad >= app_.schedule().appliedLoad()) return;
    const MovedCheck check = *movedCheck_;
    movedCheck_.reset();
    const Calendar calendar = app_.display().calendar();
    const QDateTime day = calendar.startOfDay(check.target.start);
    const std::vector<CalendarEvent> list = eventsOnDay(day, app_.schedule().events(), calendar);
    const auto at = [&](const auto& matches) {
        return std::find_if(list.begin(), list.end(), [&](const CalendarEvent& event) {
            return matches(event) && startsWithinASecond(event, check.target.start);
        });
    };
    auto found = at([&](const CalendarEvent& e) { return e.id == check.event.id; });
    if (found == list.end()) {
        found = at([&](const CalendarEvent& e) {
            return e.calendarID == check.event.calendarID && e.title == check.event.title;
        });
    }
    if (found == list.end()) return;
    const QString title =
        check.event.title.isEmpty() ? QStringLiteral("제목 없음") : check.event.title;
    const QString date = movedDayText(day, app_.display().today(), calendar);
    const auto position = found - list.begin();
    const auto visible = std::min<std::ptrdiff_t>(app_.monthDrag().visibleSlots,
                                                  static_cast<std::ptrdiff_t>(list.size()));
    if (position < visible) {
        const QString weekday =
            weekdayName(calendarWeekday(calendar.date(day))) + QStringLiteral("요일");
        if (app_.detail().announce) {
            app_.detail().announce(
                QStringLiteral("'%1' 일정을 %2 %3로 옮겼어요").arg(title, date, weekday));
        }
        return;
    }
    InputSave::ResultLine line;
    line.head =
        QStringLiteral("'%1' 일정을 %2로 옮겼어요").arg(cutTitle(title, resultTitleLimit), date);
    line.calendarID = check.event.calendarID;
    line.day = day;
    app_.panelInput().showResultLine(line);
}

}  // namespace velmoran
