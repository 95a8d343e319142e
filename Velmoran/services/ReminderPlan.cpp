/*
 * Decides which events get a reminder, when it fires and what it says, and compares the outcome
 * with what is already pending. Events go through `planReminders`, `sortPlannedReminders`,
 * `reminderRequests` and `reminderChanges`, in that order. The functions keep no state between
 * calls: settings, calendar and current time come in as arguments. Two identities are in play: the
 * reminder key finds an event's override, while the prefixed event id names its notification.
 */
#include "services/ReminderPlan.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "calendar/EventTexts.h"
#include "foundation/TimeStyle.h"
#include "foundation/WallTime.h"

namespace velmoran {
namespace {

constexpr qint64 millisecondsPerMinute = 60'000;
constexpr qint64 sameReminderToleranceMilliseconds = 1000;
// All-day events have no start time to count back from, so they are announced at this time on
// their first day.
const QTime allDayReminderTime(9, 0);

// The lead that applies to the event, or none when it gets no reminder.
std::optional<int> appliedLead(const CalendarEvent& event, const ReminderPlanInput& input) {
    const auto found = input.overrides.constFind(reminderKey(event));
    const ReminderOverride* override = found == input.overrides.constEnd() ? nullptr : &*found;
    // The event's own choice comes first and bypasses both the general switch and the alarm rule.
    if (override && override->enabled) {
        return *override->enabled ? std::optional(override->leadMinutes) : std::nullopt;
    }
    const ReminderSettings& settings = input.settings;
    if (!settings.enabled || (settings.skipCalendarAlarms && event.hasAlarms)) return std::nullopt;
    // An override without an on/off choice still sets the lead: with reminders on at 10 minutes
    // and an override of 30, the event gets 30.
    return override ? override->leadMinutes : settings.leadMinutes;
}

// Gives none when the time cannot be worked out or is not in the future.
std::optional<PlannedReminder> planned(const CalendarEvent& event, int lead,
                                       const ReminderPlanInput& input) {
    PlannedReminder reminder{QLatin1String(reminderIdentifierPrefix) + event.id, event, {}, {}};
    // The lead is not used here, and `leadMinutes` stays empty; `request` takes that as the sign
    // of an all-day event when it words the title.
    if (event.isAllDay) {
        // The day is taken in the calendar's time zone, so that it is 9:00 on the user's date and
        // not on the UTC one.
        const std::optional<QDateTime> nine = resolveWallTime(
            input.calendar.date(event.start), allDayReminderTime, input.calendar.timeZone);
        if (!nine) return std::nullopt;
        reminder.fireDate = *nine;
    } else {
        const std::optional<QDateTime> fire = reminderFireDate(event.start, lead);
        if (!fire) return std::nullopt;
        reminder.fireDate = *fire;
        reminder.leadMinutes = lead;
    }
    // A fire time equal to now is dropped as well.
    if (!(reminder.fireDate > input.now)) return std::nullopt;  // never late
    return reminder;
}

ReminderRequest request(const PlannedReminder& planned, bool showTitle, bool uses24Hour,
                        const Calendar& calendar) {
    ReminderRequest out{planned.identifier, planned.fireDate,   {}, {}, showTitle,
                        planned.event.id,   planned.event.start};
    // With titles off, the text names only the kind of event or its lead, and the body stays
    // empty, so the notification does not show the event's title.
    if (showTitle) {
        out.title = shownEventTitle(planned.event.title);
        // The clock time is the start of the event, not the moment the reminder fires.
        out.body = planned.event.isAllDay
                       ? allDayText()
                       : formatClockTime(planned.event.start, calendar.timeZone, uses24Hour);
    } else {
        out.title = planned.leadMinutes ? QStringLiteral("일정 ") + leadLabel(*planned.leadMinutes)
                                        : QStringLiteral("오늘 종일 일정");
    }
    return out;
}

bool withinASecond(const QDateTime& a, const QDateTime& b) {
    // Two invalid times count as equal, one invalid time as different; without this the
    // subtraction below would have no meaning.
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    // The limit itself is outside: 999 ms apart is the same time, 1000 ms is not.
    return std::llabs(a.msecsTo(b)) < sameReminderToleranceMilliseconds;
}

}  // namespace

// Falls back to the event's id so that events without an `itemID` do not all share one override.
QString reminderKey(const CalendarEvent& event) {
    return event.itemID.isEmpty() ? event.id : event.itemID;
}

// Hours are used only when they come out even: 90 gives "90분 전", 120 gives "2시간 전".
QString leadLabel(int minutes) {
    if (minutes % 60 != 0) return QString::number(minutes) + QStringLiteral("분 전");
    return QString::number(minutes / 60) + QStringLiteral("시간 전");
}

// Counts calendar days, so the window ends at the same local time of day even when the clocks
// change in between. The fixed number of seconds is used only when that local time cannot be
// resolved.
QDateTime reminderWindowEnd(const QDateTime& now, const Calendar& calendar) {
    const QDateTime local = now.toTimeZone(calendar.timeZone);
    if (local.isValid()) {
        if (const std::optional<QDateTime> end = resolveWallTime(
                local.date().addDays(reminderLookAheadDays), local.time(), calendar.timeZone)) {
            return *end;
        }
    }
    return now.addSecs(reminderLookAheadFallbackSeconds);
}

std::optional<QDateTime> reminderFireDate(const QDateTime& start, qint64 leadMinutes) {
    if (!start.isValid()) return std::nullopt;
    qint64 leadMilliseconds = 0;
    qint64 fire = 0;
    // Both steps are checked because a huge lead could overflow and wrap to a wrong time. A lead
    // of 10 becomes 600,000 ms, so a start at 09:00 gives 08:50.
    if (__builtin_mul_overflow(leadMinutes, millisecondsPerMinute, &leadMilliseconds) ||
        __builtin_sub_overflow(start.toMSecsSinceEpoch(), leadMilliseconds, &fire)) {
        return std::nullopt;
    }
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(fire, QTimeZone::utc());
    // Far outside Qt's range of dates the instant does not read back.
    if (!date.isValid() || date.toMSecsSinceEpoch() != fire) return std::nullopt;
    return date;
}

// Keeps the order of the events and sets no limit on their number; `sortPlannedReminders` does
// both the ordering and the cut.
std::vector<PlannedReminder> planReminders(const std::vector<CalendarEvent>& events,
                                           const ReminderPlanInput& input) {
    std::vector<PlannedReminder> out;
    for (const CalendarEvent& event : events) {
        // A hidden calendar wins over every override.
        if (input.hiddenCalendarIDs.contains(event.calendarID)) continue;
        const std::optional<int> lead = appliedLead(event, input);
        if (!lead) continue;
        if (std::optional<PlannedReminder> reminder = planned(event, *lead, input)) {
            out.push_back(std::move(*reminder));
        }
    }
    return out;
}

void sortPlannedReminders(std::vector<PlannedReminder>& planned) {
    // Only the first 50 are kept, so only they are put in order; the index keeps the order
    // of full ties as a stable sort would.
    struct Key {
        qint64 fire;
        qint64 start;
        const QString* identifier;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(planned.size());
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const QDateTime& start = planned[i].event.start;
        // Times are turned into numbers once, which keeps the comparisons cheap and sorts small
        // keys in place of whole events. An invalid start counts as 0.
        keys.push_back({planned[i].fireDate.toMSecsSinceEpoch(),
                        start.isValid() ? start.toMSecsSinceEpoch() : 0, &planned[i].identifier,
                        i});
    }
    // Earliest fire time first, then earliest start, then identifier. The index settles what is
    // left, so the same input gives the same choice of reminders at the cut.
    const auto before = [](const Key& a, const Key& b) {
        if (a.fire != b.fire) return a.fire < b.fire;
        if (a.start != b.start) return a.start < b.start;
        if (const int order = a.identifier->compare(*b.identifier)) return order < 0;
        return a.index < b.index;
    };
    const std::size_t kept = std::min(planned.size(), maximumPlannedReminders);
    std::partial_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(kept), keys.end(),
                      before);
    std::vector<PlannedReminder> out;
    out.reserve(kept);
    // Moves out of `planned` only after the sort, because the keys point at its identifier
    // strings. Each index occurs once, so nothing is moved twice.
    for (std::size_t k = 0; k < kept; ++k) out.push_back(std::move(planned[keys[k].index]));
    planned = std::move(out);
}

std::vector<ReminderRequest> reminderRequests(const std::vector<PlannedReminder>& planned,
                                              bool showTitle, bool uses24Hour,
                                              const Calendar& calendar) {
    std::vector<ReminderRequest> out;
    out.reserve(planned.size());
    for (const PlannedReminder& p : planned)
        out.push_back(request(p, showTitle, uses24Hour, calendar));
    return out;
}

// Compares the texts as well as the times, so a renamed event, a new lead label or another clock
// format makes the pending reminder count as changed.
bool isSameReminder(const ReminderRequest& a, const ReminderRequest& b) {
    return a.identifier == b.identifier && a.title == b.title && a.body == b.body &&
           a.carriesEventTitle == b.carriesEventTitle && a.eventID == b.eventID &&
           withinASecond(a.fireDate, b.fireDate) && withinASecond(a.eventStart, b.eventStart);
}

ReminderChanges reminderChanges(const std::vector<ReminderRequest>& wanted,
                                const std::vector<ReminderRequest>& pending) {
    QSet<QString> wantedIDs;
    for (const ReminderRequest& r : wanted) wantedIDs.insert(r.identifier);
    // The first pending reminder of each identifier is the one compared.
    QHash<QString, const ReminderRequest*> firstPending;
    ReminderChanges changes;
    for (const ReminderRequest& p : pending) {
        // Inserting without the check would replace the first entry with a later one. The pointers
        // refer to elements of `pending`, which stays unchanged during the call.
        if (!firstPending.contains(p.identifier)) firstPending.insert(p.identifier, &p);
        // Only the app's own reminders are ever removed.
        if (!wantedIDs.contains(p.identifier) &&
            p.identifier.startsWith(QLatin1String(reminderIdentifierPrefix))) {
            changes.remove.append(p.identifier);
        }
    }
    for (const ReminderRequest& r : wanted) {
        const ReminderRequest* same = firstPending.value(r.identifier, nullptr);
        // A changed reminder goes into `add` under its old identifier and not into `remove`. With
        // A and B pending and a changed B and a new C wanted, A is removed, and B and C are added.
        if (!same || !isSameReminder(r, *same)) changes.add.push_back(r);
    }
    return changes;
}

}  // namespace velmoran
