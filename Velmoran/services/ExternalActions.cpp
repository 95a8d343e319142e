#include "services/ExternalActions.h"

#include "foundation/Log.h"
#include "layout/DayKey.h"
#include "services/ActivityLog.h"

namespace velmoran {

ExternalActions::ExternalActions(ExternalOpener& opener, CalendarSource calendarSource,
                                 Scheduler& scheduler)
    : opener_(opener), calendarSource_(std::move(calendarSource)), scheduler_(scheduler) {}

void ExternalActions::setClosePanel(std::function<void(const QString&)> closePanel) {
    closePanel_ = std::move(closePanel);
}

QFuture<std::optional<CalendarOpenResult>> ExternalActions::openCalendarApp(const QDateTime& date,
                                                                            const QString& source) {
    const std::chrono::milliseconds uptime = scheduler_.now();
    if (lastOpenTime_ && uptime - *lastOpenTime_ <= calendarAppGuard) {
        return QtFuture::makeReadyFuture(std::optional<CalendarOpenResult>());
    }
    // Set before the opener runs: a click during a slow open is judged against this one.
    lastOpenTime_ = uptime;
    Log::calendar().log(QStringLiteral("open calendar app date=%1 source=%2")
                            .arg(dayKeyString(date, calendarSource_.calendar()), source));
    // The panel closes once a program was there to take over: without one it stays open and
    // says so where the user clicked.
    return opener_.openCalendarApp(date).then(&context_, [this](CalendarOpenResult result) {
        if (result != CalendarOpenResult::notFound && closePanel_)
            closePanel_(QStringLiteral("openCalendarApp"));
        return std::optional<CalendarOpenResult>(result);
    });
}

bool ExternalActions::openExternal(const ExternalTarget& target) {
    Log::app().log(QStringLiteral("open external target=%1").arg(target.logName()));
    recordActivity(ActivityKind::openExternal);
    return opener_.open(target);
}

}  // namespace velmoran
