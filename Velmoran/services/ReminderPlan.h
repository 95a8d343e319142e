// The reminder planner's pure steps: which events get a reminder and when, the 50 earliest in
// a fixed order, the notification texts, and the difference between a plan and the pending
// notifications. The reminder model runs them in that order on every re-plan.
//
//     std::vector<PlannedReminder> plan = planReminders(events, input);
//     sortPlannedReminders(plan);                       // earliest first, at most 50
//     auto requests = reminderRequests(plan, settings.showTitle, uses24HourClock(), calendar);
//     ReminderChanges changes = reminderChanges(requests, pending);
#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/ReminderOverride.h"
#include "services/NotificationCenter.h"

namespace velmoran {

// What the user chose for reminders in general.
struct ReminderSettings {
    Q_GADGET
    /// Reminders are on for every event the general rule admits.
    Q_PROPERTY(bool enabled MEMBER enabled)
    /// Minutes between a reminder and the start of a timed event; 1 or more.
    Q_PROPERTY(int leadMinutes MEMBER leadMinutes)
    /// Events with an alarm of their own in the calendar are left to it.
    Q_PROPERTY(bool skipCalendarAlarms MEMBER skipCalendarAlarms)
    /// The notification shows the event's title and time.
    Q_PROPERTY(bool showTitle MEMBER showTitle)

public:
    bool enabled = false;
    int leadMinutes = 10;
    bool skipCalendarAlarms = false;
    bool showTitle = true;

    friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

// Overrides by reminder key.
using ReminderOverrides = QMap<QString, ReminderOverride>;

// One reminder chosen for one event.
struct PlannedReminder {
    QString identifier;  // "velmoran.reminder." and the event's id
    CalendarEvent event;
    QDateTime fireDate;
    std::optional<int> leadMinutes;  // none for an all-day event

    friend bool operator==(const PlannedReminder&, const PlannedReminder&) = default;
};

// Everything a plan reads besides the events, read once per run.
struct ReminderPlanInput {
    ReminderSettings settings;
    ReminderOverrides overrides;
    QSet<QString> hiddenCalendarIDs;
    Calendar calendar;
    QDateTime now;
};

// What a re-plan changes in the pending notifications.
struct ReminderChanges {
    QStringList remove;                // pending identifiers no longer planned, in pending order
    std::vector<ReminderRequest> add;  // planned requests that are new or differ, in plan order
};

inline constexpr std::size_t maximumPlannedReminders = 50;
inline constexpr int reminderLookAheadDays = 60;
// The look-ahead when the calendar cannot add 60 days to now.
inline constexpr qint64 reminderLookAheadFallbackSeconds = 5'184'000;

// An event's key for its override: its item id, or its id when the item id is empty. Every
// occurrence of a series shares it.
[[nodiscard]] QString reminderKey(const CalendarEvent& event);

// "25분 전", "90분 전"; "1시간 전", "24시간 전" for whole hours.
[[nodiscard]] QString leadLabel(int minutes);

// The end of the look-ahead: now plus 60 calendar days at the same wall time, else 5,184,000
// seconds after now.
[[nodiscard]] QDateTime reminderWindowEnd(const QDateTime& now, const Calendar& calendar);

// `start` less `leadMinutes` minutes, computed in checked 64-bit milliseconds; none when the
// result cannot be represented.
[[nodiscard]] std::optional<QDateTime> reminderFireDate(const QDateTime& start, qint64 leadMinutes);

// The events that get a reminder, in the order given: not in a hidden calendar, switched on by
// their override or by the general rule, and firing strictly after now. A timed event fires
// its lead before its start, an all-day event at 09:00 of its first day.
[[nodiscard]] std::vector<PlannedReminder> planReminders(const std::vector<CalendarEvent>& events,
                                                         const ReminderPlanInput& input);

// Earliest fire date first, then earliest start, then identifier (stable); the first 50 kept.
void sortPlannedReminders(std::vector<PlannedReminder>& planned);

// One request per planned reminder, with the title and body the showTitle choice gives.
[[nodiscard]] std::vector<ReminderRequest> reminderRequests(
    const std::vector<PlannedReminder>& planned, bool showTitle, bool uses24Hour,
    const Calendar& calendar);

// Equal texts, flag and event id, and fire date and event start each less than a second apart.
[[nodiscard]] bool isSameReminder(const ReminderRequest& a, const ReminderRequest& b);

// The pending reminders to remove and the requests to add so that `pending` becomes `wanted`;
// an unchanged reminder is in neither list.
[[nodiscard]] ReminderChanges reminderChanges(const std::vector<ReminderRequest>& wanted,
                                              const std::vector<ReminderRequest>& pending);

}  // namespace velmoran
