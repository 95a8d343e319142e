// The records of the calendar store layer: sources, calendars, event occurrences and their
// recurrence rules as read from a root folder of iCalendar files (the layer's errors are in
// StoreError.h). Plain values, but for one opaque handle: an occurrence keeps the parsed item
// file it comes from (`StoreEvent::item`), so that the layer can read that item's recurrence
// rules again (IcsRuleReading) without reading the file. The app only hands it back; nothing
// here shows what is inside it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QtGlobal>
#include <array>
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

// The layer's other finite sets are enumerations, each with a table of its cases in order and
// the number each case is known by (`StoreEnumCases<E>::cases`): the numbering the app's
// mapping tables are written in. A number stands for a case only where a text needs one.
template <typename E>
struct StoreEnumCases;

// The case's number.
template <typename E>
constexpr int rawValue(E value) {
    for (const auto& [entry, raw] : StoreEnumCases<E>::cases) {
        if (entry == value) return raw;
    }
    return 0;  // not reached: every case is in its table
}

// The case with the number; none for a number no case has.
template <typename E>
constexpr std::optional<E> fromRawValue(int raw) {
    for (const auto& [entry, number] : StoreEnumCases<E>::cases) {
        if (number == raw) return entry;
    }
    return std::nullopt;
}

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

// A participant's answer (PARTSTAT); an absent PARTSTAT reads as pending.
enum class StoreParticipantStatus {
    unknown,
    pending,
    accepted,
    declined,
    tentative,
    delegated,
    completed,
    inProcess,
};

template <>
struct StoreEnumCases<StoreParticipantStatus> {
    static constexpr std::array<std::pair<StoreParticipantStatus, int>, 8> cases{{
        {StoreParticipantStatus::unknown, 0},
        {StoreParticipantStatus::pending, 1},
        {StoreParticipantStatus::accepted, 2},
        {StoreParticipantStatus::declined, 3},
        {StoreParticipantStatus::tentative, 4},
        {StoreParticipantStatus::delegated, 5},
        {StoreParticipantStatus::completed, 6},
        {StoreParticipantStatus::inProcess, 7},
    }};
};

// A person named on an event: its organizer or one attendee.
struct StoreParticipant {
    QString name;     // CN, may be empty
    QString address;  // the value as written, usually "mailto:…"
    StoreParticipantStatus status = StoreParticipantStatus::pending;  // PARTSTAT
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

// A rule's FREQ.
enum class StoreFrequency { daily, weekly, monthly, yearly, hourly, minutely, secondly };

template <>
struct StoreEnumCases<StoreFrequency> {
    static constexpr std::array<std::pair<StoreFrequency, int>, 7> cases{{
        {StoreFrequency::daily, 0},
        {StoreFrequency::weekly, 1},
        {StoreFrequency::monthly, 2},
        {StoreFrequency::yearly, 3},
        {StoreFrequency::hourly, 4},
        {StoreFrequency::minutely, 5},
        {StoreFrequency::secondly, 6},
    }};
};

// The first day of the week of a rule that names none: iCalendar's default, Monday.
inline constexpr int defaultRuleFirstWeekday = 2;

// One RRULE as written.
struct StoreRecurrenceRule {
    StoreFrequency frequency = StoreFrequency::daily;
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

// How an event takes up its time, from TRANSP and STATUS.
enum class StoreAvailability { notSupported, busy, free, tentative, unavailable };

template <>
struct StoreEnumCases<StoreAvailability> {
    static constexpr std::array<std::pair<StoreAvailability, int>, 5> cases{{
        {StoreAvailability::notSupported, -1},
        {StoreAvailability::busy, 0},
        {StoreAvailability::free, 1},
        {StoreAvailability::tentative, 2},
        {StoreAvailability::unavailable, 3},
    }};
};

// What one VEVENT says besides its times.
struct StoreEventFields {
    std::optional<QString> title;     // SUMMARY
    std::optional<QString> location;  // LOCATION
    bool hasGeoLocation = false;      // GEO
    std::optional<QString> url;       // URL
    std::optional<QString> notes;     // DESCRIPTION, when not empty
    StoreAvailability availability = StoreAvailability::busy;
    std::vector<StoreAlarm> alarms;
    std::optional<StoreParticipant> organizer;
    std::vector<StoreParticipant> attendees;
};

// What a calendar's days show of an event besides its times: what a read of summaries gives
// in place of the fields, so that the store need not keep every file's fields for the next
// window.
struct StoreEventSummary {
    std::optional<QString> title;  // SUMMARY
    StoreAvailability availability = StoreAvailability::busy;
    bool hasAlarms = false;
    bool hasAttendees = false;
    std::optional<bool> organizerIsCurrentUser;  // none: no ORGANIZER
    // The PARTSTAT of the first attendee who is the user; none when the user is not one.
    std::optional<StoreParticipantStatus> currentUserStatus;

    static StoreEventSummary of(const StoreEventFields& fields) {
        StoreEventSummary out;
        out.title = fields.title;
        out.availability = fields.availability;
        out.hasAlarms = !fields.alarms.empty();
        out.hasAttendees = !fields.attendees.empty();
        if (fields.organizer) out.organizerIsCurrentUser = fields.organizer->isCurrentUser;
        for (const StoreParticipant& attendee : fields.attendees) {
            if (!attendee.isCurrentUser) continue;
            out.currentUserStatus = attendee.status;
            break;
        }
        return out;
    }
};

// How much a read of occurrences gives of each: all it says and its item, or its summary alone
// (what a schedule of days shows), which a store can give without keeping every file whole.
enum class StoreReadDepth { whole, summaries };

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
    // Never null in a read of whole events; null in a read of summaries, which fills `summary`.
    std::shared_ptr<const StoreEventFields> fields;
    StoreEventSummary summary;  // only in a read of summaries
    // The parsed item file the occurrence comes from, shared with the store's cache, for
    // `recurrenceRules` (IcsRuleReading); null in a read of summaries. Opaque to the app, which
    // only hands it back.
    std::shared_ptr<const IcsItem> item;
};

// The answer of a read: shared as it is, never copied, with whoever asks for the same read.
using StoreEvents = std::shared_ptr<const std::vector<StoreEvent>>;

// The occurrence's summary, from whichever of the two its read gave.
inline StoreEventSummary summaryOf(const StoreEvent& event) {
    return event.fields ? StoreEventSummary::of(*event.fields) : event.summary;
}

}  // namespace velmoran::platform
