// The one way the app hands the user over to something outside itself: a day in the
// calendar program, a settings page, the crash-report folder or a web link. Around the
// opener it logs each request, drops a second click on the calendar button within 0.6 s,
// closes the panel before the calendar program comes forward, and records external targets
// in the activity journal that bug reports carry.
//
//     actions.openCalendarApp(event.start, "detail");   // none when the guard dropped it
//     actions.openExternal(ExternalTarget::of(ExternalTarget::Case::crashReports));
//
// Main thread only.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "calendar/CalendarSource.h"
#include "foundation/Scheduler.h"
#include "services/ExternalOpener.h"

namespace velmoran {

class ExternalActions {
public:
    // Requests closer than this to the last one let through are dropped.
    static constexpr std::chrono::milliseconds calendarAppGuard{600};

    // The opener and the scheduler (whose now is the uptime) outlive the object.
    ExternalActions(ExternalOpener& opener, CalendarSource calendarSource, Scheduler& scheduler);

    [[nodiscard]] ExternalOpener& opener() const { return opener_; }
    // Closes the panel for a reason; none until the application state installs it.
    void setClosePanel(std::function<void(const QString&)> closePanel);
    [[nodiscard]] const std::function<void(const QString&)>& closePanel() const {
        return closePanel_;
    }

    // Shows the day of `date` in the calendar program; `source` names the caller in the log.
    // None, silently, when the last request let through was 0.6 s ago or less; otherwise the
    // opener's result, back on the main thread.
    QFuture<std::optional<CalendarOpenResult>> openCalendarApp(const QDateTime& date,
                                                               const QString& source);
    // Logs, records the activity, and hands the target to the opener; the opener's answer.
    bool openExternal(const ExternalTarget& target);

private:
    ExternalOpener& opener_;
    std::function<void(const QString&)> closePanel_;
    // Uptime of the last request let through; none before the first, which always passes.
    std::optional<std::chrono::milliseconds> lastOpenTime_;
    CalendarSource calendarSource_;
    Scheduler& scheduler_;
    QObject context_;  // results come back to the main thread through it
};

}  // namespace velmoran
