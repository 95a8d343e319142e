// The records of the calendar store layer: sources, calendars and event occurrences as read
// from a root folder of iCalendar files, and the errors of the layer. Plain values; nothing
// here refers to a file or a parser object.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/StoreError.h"

namespace velmoran::platform {

// Raw authorization statuses. Only the first four come from the folder itself; a test hook
// may force any number, including ones outside this list.
namespace StoreStatus {
inline constexpr int notDetermined = 0;  // the root folder does not exist yet
inline constexpr int restricted = 1;     // the root can be read but not written
inline constexpr int denied = 2;         // the root cannot be read
inline constexpr int fullAccess = 3;
inline constexpr int writeOnly = 4;
}  // namespace StoreStatus

// One account: a folder directly under the root.
struct StoreSource {
    QString id;             // the folder's name
    QString title;          // its `displayname` file, else the folder's name
    QStringList addresses;  // the user's own addresses in this account, normalised
};

struct StoreColor {
    int red = 0;  // 0...255
    int green = 0;
    int blue = 0;
    bool operator==(const StoreColor&) const = default;
};

// One calendar: a folder inside a source folder.
struct StoreCalendar {
    QString id;                        // "<source folder>/<calendar folder>"
    QString title;                     // its `displayname` file, else the folder's name
    std::optional<StoreColor> color;   // its `color` file, when that holds #RRGGBB
    bool allowsModifications = false;  // no read-only marker and the folder is writable
    QString sourceID;
    QString sourceTitle;
};

// A person named on an event: its organizer or one attendee.
struct StoreParticipant {
    QString name;     // CN, may be empty
    QString address;  // the value as written, usually "mailto:…"
    // Answer, numbered 0 unknown, 1 pending, 2 accepted, 3 declined, 4 tentative,
    // 5 delegated, 6 completed, 7 in process. Absent PARTSTAT reads as pending.
    int status = 1;
    bool isCurrentUser = false;  // the address is one of the source's own addresses
};

// One VALARM: rings at `absolute`, or `relativeSeconds` from the event's start.
struct StoreAlarm {
    std::optional<QDateTime> absolute;
    qint64 relativeSeconds = 0;
};

// One weekday of a rule's BYDAY list: week number 0 means every such weekday.
struct StoreRuleDay {
    int weekNumber = 0;
    int weekday = 1;  // 1 Sunday ... 7 Saturday
    bool operator==(const StoreRuleDay&) const = default;
};

namespace StoreFrequency {
inline constexpr int daily = 0;
inline constexpr int weekly = 1;
inline constexpr int monthly = 2;
inline constexpr int yearly = 3;
inline constexpr int hourly = 4;
inline constexpr int minutely = 5;
inline constexpr int secondly = 6;
}  // namespace StoreFrequency

// The first day of the week of a rule that names none: iCalendar's default, Monday.
inline constexpr int defaultRuleFirstWeekday = 2;

// One RRULE as written.
struct StoreRecurrenceRule {
    int frequency = StoreFrequency::daily;  // see StoreFrequency
    int interval = 1;
    int firstDayOfWeek = 0;  // WKST, 1 Sunday ... 7 Saturday; 0 when not set (or Monday)
    std::vector<StoreRuleDay> daysOfWeek;
    std::vector<int> daysOfMonth;
    std::vector<int> monthsOfYear;
    std::vector<int> weeksOfYear;
    std::vector<int> daysOfYear;
    std::vector<int> setPositions;
    // Parts no weekday, month-day or month rule uses; any of them makes the rule one the app
    // cannot show as its own.
    std::vector<int> hours;
    std::vector<int> minutes;
    std::vector<int> seconds;
    bool otherCalendarScale = false;   // RSCALE
    std::optional<QDateTime> endDate;  // UNTIL
    int occurrenceCount = 0;           // COUNT; 0 when the rule has none
};

// What one VEVENT says besides its times.
struct StoreEventFields {
    std::optional<QString> title;     // SUMMARY
    std::optional<QString> location;  // LOCATION
    bool hasGeoLocation = false;      // GEO
    std::optional<QString> url;       // URL
    std::optional<QString> notes;     // DESCRIPTION, when not empty
    // -1 not supported, 0 busy, 1 free, 2 tentative, 3 unavailable; from TRANSP and STATUS.
    int availability = 0;
    std::vector<StoreAlarm> alarms;
    std::optional<StoreParticipant> organizer;
    std::vector<StoreParticipant> attendees;
};

struct IcsItem;

// One occurrence of an event.
struct StoreEvent {
    QString itemID;  // "<calendar id>/<file name without .ics>"; the same for a whole series
    QString calendarID;
    QDateTime start;           // UTC
    QDateTime end;             // UTC; an all-day event ends at the start of the day after its last
    QDateTime occurrenceDate;  // the occurrence's original start within its series
    bool isAllDay = false;
    bool isDetached = false;  // an occurrence changed apart from its series (RECURRENCE-ID)
    bool repeats = false;     // its series has RRULE or RDATE
    std::shared_ptr<const StoreEventFields> fields;  // never null
    std::shared_ptr<const IcsItem> item;             // the parsed file it comes from
};

// The RRULEs of the occurrence's series, in the file's order; UNTIL values that are dates or
// floating times are placed in `floatingZone`.
std::vector<StoreRecurrenceRule> recurrenceRules(const StoreEvent& event,
                                                 const QTimeZone& floatingZone);

}  // namespace velmoran::platform
