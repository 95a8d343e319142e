// A click on a reminder notification: the panel comes up, the event is looked up on its start
// day, and its card opens there. Only the start day is searched, so an event moved to another
// day since the reminder was planned is not found.
#include <QPointer>

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "calendar/CalendarStore.h"
#include "input/InputSession.h"
#include "services/NotificationCenter.h"

namespace velmoran {
namespace {

using Found = std::optional<CalendarEvent>;

// The tapped event among the events of its start day; none when the tap lacks its id or start
// or the store could not answer.
QFuture<Found> findTappedEvent(CalendarStore& store, const Calendar& calendar,
                               const ReminderTap& tap) {
    if (!tap.eventID || !tap.eventStart) return QtFuture::makeReadyFuture(Found());
    const QDateTime day = calendar.startOfDay(*tap.eventStart);
    QDateTime next = calendar.startOfDay(calendar.date(day).addDays(1));
    if (!next.isValid()) next = day.addSecs(86'400);
    return store.events(day, next)
        .then([id = *tap.eventID](const platform::StoreResult<SharedEvents>& result) -> Found {
            if (!result.ok()) return std::nullopt;
            for (const CalendarEvent& event : *result.value()) {
                if (event.id == id) return event;
            }
            return std::nullopt;
        })
        .onFailed([] { return Found(); });
}

}  // namespace

QFuture<void> CardFlow::openReminder(const ReminderTap& tap) {
    if (!isPanelVisible()) showPanel();
    const QPointer<CardFlow> self(this);
    return findTappedEvent(context_.store, context_.display.calendar(), tap)
        .then(this,
              [self](const Found& found) {
                  if (!self) return QtFuture::makeReadyFuture();
                  self->journal({{QStringLiteral("t"), QStringLiteral("reminder.tap")},
                                 {QStringLiteral("found"),
                                  found ? QStringLiteral("1") : QStringLiteral("0")}});
                  // Without the event the panel stays on what it showed.
                  if (!found) return QtFuture::makeReadyFuture();
                  return self->openRemindedEvent(*found);
              })
        .unwrap();
}

// A card with unsaved edits asks first; the event opens after the answer.
QFuture<void> CardFlow::openRemindedEvent(const CalendarEvent& event) {
    if (!leaveCardThenRetry([this, event] { (void)openRemindedEvent(event); })) {
        return QtFuture::makeReadyFuture();
    }
    closeDayList(DetailModel::CloseReason::other);
    context_.panelInput.dismissResultLine();
    context_.display.reveal(event.start);
    context_.reloadSchedule(QStringLiteral("notification"));
    return openDetail(event, DetailModel::Via::notification);
}

}  // namespace velmoran
