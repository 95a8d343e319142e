// The one owner of the user's reminder choices: the general settings, the per-event overrides
// and the notification permission as last seen. Every change is stored at once, journalled,
// and followed by a re-plan, which brings the pending notifications in line with the next 60
// days of events.
//
// Re-plans come in bursts (a store change, a wake and a setting at once); `reschedule` chains
// them so that runs never overlap and only the newest request does the work:
//
//     model.reschedule("storeChanged");
//     model.reschedule("wake");          // the first run stops at its next check, this one plans
//
// Main thread only; the asynchronous operations continue on the main thread.
#pragma once

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "calendarstore/StoreError.h"
#include "foundation/Journal.h"
#include "foundation/Preferences.h"
#include "foundation/ReminderOverride.h"
#include "services/NotificationCenter.h"
#include "services/ReminderPlan.h"

namespace velmoran {

// The calendar that date arithmetic uses and the app clock's now.
struct ReminderContext {
    Calendar calendar;
    QDateTime now;
};

class ReminderModel : public QObject {
    Q_OBJECT
    struct Task;  // one reschedule request in the chain
    /// The general reminder choices.
    Q_PROPERTY(velmoran::ReminderSettings settings READ settings NOTIFY settingsChanged)
    /// Per-event choices by reminder key.
    Q_PROPERTY(velmoran::ReminderOverrides overrides READ overrides NOTIFY overridesChanged)
    /// The notification permission as last read.
    Q_PROPERTY(velmoran::NotificationAuthorization authorization READ authorization NOTIFY
                   authorizationChanged)
    /// This model's permission prompt is on screen.
    Q_PROPERTY(bool isRequesting READ isRequesting NOTIFY isRequestingChanged)
    /// The last attempt to switch one event's reminder on failed for want of permission.
    Q_PROPERTY(bool eventPermissionBlocked READ eventPermissionBlocked NOTIFY
                   eventPermissionBlockedChanged)

public:
    using Events = platform::StoreResult<SharedEvents>;
    // The events of all calendars, hidden ones included, that overlap the interval.
    using Fetch = std::function<QFuture<Events>(const DateInterval&)>;

    // Reads the settings and overrides from the preferences; calls nothing else. The centre
    // and the preferences outlive the model.
    ReminderModel(NotificationCenterProviding& center, Preferences& preferences, Fetch fetch,
                  std::function<QSet<QString>()> hiddenCalendarIDs,
                  std::function<ReminderContext()> context, QObject* parent = nullptr);

    [[nodiscard]] const ReminderSettings& settings() const { return settings_; }
    [[nodiscard]] const ReminderOverrides& overrides() const { return overrides_; }
    [[nodiscard]] NotificationAuthorization authorization() const { return authorization_; }
    [[nodiscard]] bool isRequesting() const { return isRequesting_; }
    [[nodiscard]] bool eventPermissionBlocked() const { return eventPermissionBlocked_; }
    // Reschedule requests so far.
    [[nodiscard]] qint64 generation() const { return generation_; }

    // Told true before the permission prompt and false after it.
    void setSetAwaiting(std::function<void(bool)> setAwaiting);
    void setJournal(Journal journal);

    // Re-plans with why "launch".
    QFuture<void> launch();
    // True when notifications are authorised afterwards; prompts only while not determined,
    // and gives false at once while an earlier prompt is pending.
    QFuture<bool> requestPermission();
    // Re-reads the permission; a change is stored and re-planned ("authorization").
    QFuture<void> refreshAuthorization();

    // Switching on needs permission; without it nothing changes.
    QFuture<void> setEnabled(bool on);
    // These re-plan without being waited for; a lead below 1 is ignored.
    void setLeadMinutes(int minutes);
    void setSkipCalendarAlarms(bool skip);
    void setShowTitle(bool show);

    [[nodiscard]] std::optional<ReminderOverride> override(const CalendarEvent& event) const;
    // The event's own choice when it made one, else the general rule.
    [[nodiscard]] bool isReminderOn(const CalendarEvent& event) const;
    // Switching on needs permission; without it `eventPermissionBlocked` is raised.
    QFuture<void> setOverride(const CalendarEvent& event, bool on);
    // A lead below 1 is ignored.
    QFuture<void> setOverrideLead(const CalendarEvent& event, int minutes);

    // Finishes once this request's run is over and, when a newer request came meanwhile, once
    // that one's run is over too. `why` goes to the journal only.
    QFuture<void> reschedule(const QString& why);

Q_SIGNALS:
    void settingsChanged();
    void overridesChanged();
    void authorizationChanged();
    void isRequestingChanged();
    void eventPermissionBlockedChanged();

private:
    QFuture<void> applyEnabled(bool on);
    void changeSetting(bool ReminderSettings::*field, bool value, QLatin1String key,
                       const char* journalKey);
    void storeOverride(const CalendarEvent& event, ReminderOverride value);
    QFuture<bool> prompt();

    QFuture<void> runReschedule(const QString& why, qint64 generation);
    QFuture<void> planAndReconcile(const QString& why, qint64 generation,
                                   const ReminderContext& context);
    QFuture<void> reconcile(std::vector<ReminderRequest> requests, const QString& why,
                            qint64 generation);
    [[nodiscard]] bool wantsPlan(NotificationAuthorization status) const;

    void setSettings(const ReminderSettings& settings);
    void setAuthorization(NotificationAuthorization authorization);
    void setRequesting(bool requesting);
    void setEventPermissionBlocked(bool blocked);
    void writeJournal(const JournalLine& line) const;

    ReminderSettings settings_;
    ReminderOverrides overrides_;
    NotificationAuthorization authorization_ = NotificationAuthorization::notDetermined;
    bool isRequesting_ = false;
    bool eventPermissionBlocked_ = false;
    NotificationCenterProviding& center_;
    Preferences& preferences_;
    Fetch fetch_;
    std::function<QSet<QString>()> hiddenCalendarIDs_;
    std::function<ReminderContext()> context_;
    std::function<void(bool)> setAwaiting_;
    Journal journal_;
    qint64 generation_ = 0;
    std::shared_ptr<Task> tail_;  // the newest request
};

}  // namespace velmoran
