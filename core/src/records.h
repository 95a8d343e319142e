// The records and enumerations that cross the C interface. Their field order is the
// wire order of the byte encoding (wire.h); change neither without the other.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace core {

// The defaulted comparison goes through the members in declaration order, so year, month, day
// makes `<` chronological; moving a field would change the ordering as well as the wire. The
// default, with month 0 and day 0, is a placeholder and no calendar date.
struct LocalDate {
    int32_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

// Ordered by hour, then minute, so 09:45 sorts before 10:05. The default is midnight.
struct LocalTime {
    uint8_t hour = 0;
    uint8_t minute = 0;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

// A wall-clock reading without zone or offset. The date is compared first, so 23:00 on one day
// sorts before 01:00 on the next.
struct LocalDateTime {
    LocalDate date;
    LocalTime time;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// The size of the shift is after minus before: from 60 to 120 the clock goes forward one hour,
// from 120 to 60 it goes back one.
struct OffsetChange {
    LocalDateTime at;
    int32_t offsetBeforeMinutes = 0;
    int32_t offsetAfterMinutes = 0;
    friend bool operator==(const OffsetChange&, const OffsetChange&) = default;
};

struct ZoneOffsets {
    int32_t initialOffsetMinutes = 0;
    int32_t nowOffsetMinutes = 0;
    std::vector<OffsetChange> changes;
    friend bool operator==(const ZoneOffsets&, const ZoneOffsets&) = default;
};

// Equality covers all four fields, so two records with the same id but another name or writable
// flag are unequal. A record whose writable is never set counts as not writable.
struct CalendarRef {
    std::string id;
    std::string name;
    std::string source;
    bool writable = false;
    friend bool operator==(const CalendarRef&, const CalendarRef&) = default;
};

// Plain enumerations are numbered from 0 inside the core; on the wire the tag is the
// position counted from 1.
enum class Weekday : uint8_t { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
enum class RecurrenceFrequency : uint8_t { daily, weekly, monthly, yearly };
enum class SearchKind : uint8_t { events, freeTime, count };
enum class SearchSort : uint8_t { ascending, descending };
enum class IntentKind : uint8_t { add, search, unknown };
// The position of a name is its value, so a new one put in the middle shifts those behind it: busy
// is 1 here and 2 on the wire.
enum class EventAvailability : uint8_t { notSupported, busy, free, tentative, unavailable };
enum class AttendeeStatus : uint8_t {
    notInvited,
    unknown,
    pending,
    accepted,
    declined,
    tentative,
    delegated,
    completed,
    inProcess
};

// The order is part of the wire format: meridiemGuessed is 0 here and tag 1 there,
// unsupportedLanguage 26 and tag 27. Inserting or sorting names would change the meaning of the
// tags behind them.
enum class Assumption : uint8_t {
    meridiemGuessed,
    meridiemFlippedPast,
    defaultDuration,
    titleMissing,
    unknownCalendarTag,
    hashtagIgnoredForFreeTime,
    readOnlyCalendarTag,
    pastDateRolledForward,
    dateMissing,
    ambiguousWeek,
    endBeforeStartFixed,
    pastDateKept,
    weekdayMismatchIgnored,
    inputTruncated,
    sameWeekdayNextWeek,
    extraHashtagIgnored,
    unsupportedAlarm,
    unsupportedRecurrence,
    unsupportedSearchKind,
    duplicateCalendarByAccount,
    duplicateCalendarUnresolved,
    fixedDateKept,
    nonexistentTimeShifted,
    ambiguousTimeFirstOccurrence,
    vagueDate,
    vagueTime,
    unsupportedLanguage,
};

// Enumerations with payloads: a std::variant whose alternative index + 1 is the wire tag.
struct EventTiming {
    struct AllDay {
        LocalDate start;
        // An event on 3 May alone ends on 4 May, and start equal to end covers no day.
        LocalDate end;  // exclusive
        friend bool operator==(const AllDay&, const AllDay&) = default;
    };
    // Both ends carry their own date, so 23:00 to 01:00 the next day needs no special case.
    // Without offsets, the difference between them is clock time, which is not elapsed time across
    // an offset change.
    struct Timed {
        LocalDateTime start;
        LocalDateTime end;
        friend bool operator==(const Timed&, const Timed&) = default;
    };
    // Static, so it is no part of a stored value and equality ignores it.
    static constexpr const char* wire_name = "EventTiming";
    std::variant<AllDay, Timed> value;
    friend bool operator==(const EventTiming&, const EventTiming&) = default;
};

// A default scope holds Full, the first alternative. make_date_context looks for FixedDate by
// type, so reordering the alternatives would leave that lookup working but change the wire tags.
struct InputScope {
    struct Full {
        // The variant's own equality needs each alternative to be comparable, even an empty one;
        // two empty values are always equal.
        friend bool operator==(const Full&, const Full&) = default;
    };
    struct FixedDate {
        LocalDate date;
        friend bool operator==(const FixedDate&, const FixedDate&) = default;
    };
    struct HashtagOnly {
        EventTiming timing;
        friend bool operator==(const HashtagOnly&, const HashtagOnly&) = default;
    };
    struct AddOnly {
        friend bool operator==(const AddOnly&, const AddOnly&) = default;
    };
    struct SearchOnly {
        friend bool operator==(const SearchOnly&, const SearchOnly&) = default;
    };
    static constexpr const char* wire_name = "InputScope";
    std::variant<Full, FixedDate, HashtagOnly, AddOnly, SearchOnly> value;
    friend bool operator==(const InputScope&, const InputScope&) = default;
};

struct ParseContext {
    LocalDateTime now;
    std::string timeZone;
    std::vector<CalendarRef> calendars;
    std::optional<std::string> defaultCalendarId;
    Weekday weekStart = Weekday::monday;
    InputScope scope;
    // make_date_context treats absent and 0 alike here and in the next field, giving 120, and caps
    // both at 1,440.
    std::optional<uint32_t> defaultDurationMinutes;
    std::optional<uint32_t> defaultFreeMinutes;
    friend bool operator==(const ParseContext&, const ParseContext&) = default;
};

struct RecurrenceWeekday {
    Weekday weekday = Weekday::monday;
    // Optional, so a weekday without an ordinal stays distinct from one whose ordinal is 0.
    std::optional<int32_t> ordinal;
    friend bool operator==(const RecurrenceWeekday&, const RecurrenceWeekday&) = default;
};

// Untouched defaults mean daily with interval 1. endDate and count are independent optionals, so a
// reader has to handle either, both or neither being present.
struct Recurrence {
    RecurrenceFrequency frequency = RecurrenceFrequency::daily;
    uint32_t interval = 1;
    std::vector<RecurrenceWeekday> byWeekday;
    std::vector<int32_t> byMonthDay;
    std::optional<LocalDate> endDate;
    std::optional<uint32_t> count;
    friend bool operator==(const Recurrence&, const Recurrence&) = default;
};

struct AddFields {
    std::string title;
    // Required here although AddReading may lack a timing, so one has to be supplied before this
    // record is built; the two flags that follow travel beside it.
    EventTiming timing;
    bool timeSpecified = false;
    bool durationSpecified = false;
    std::optional<std::string> calendarTag;
    std::optional<CalendarRef> calendar;
    std::optional<std::string> location;
    std::optional<Recurrence> recurrence;
    std::vector<uint32_t> alarmMinutesBefore;
    std::optional<std::string> notes;
    friend bool operator==(const AddFields&, const AddFields&) = default;
};

// Sixteen bits because the 1,440 minutes of a day do not fit in the eight used for LocalTime's
// fields.
struct TimeWindow {
    uint16_t startMinute = 0;
    uint16_t endMinute = 0;
    friend bool operator==(const TimeWindow&, const TimeWindow&) = default;
};

struct SearchFields {
    // The range is always present, even when rangeSpecified is false, so test the flag and not the
    // dates to learn whether it was specified.
    LocalDateTime rangeStart;
    LocalDateTime rangeEnd;
    bool rangeSpecified = false;
    std::vector<std::string> keywords;
    std::optional<std::string> calendarTag;
    std::optional<CalendarRef> calendar;
    SearchKind searchKind = SearchKind::events;
    std::optional<TimeWindow> freeWindow;
    std::optional<uint32_t> freeMinMinutes;
    SearchSort sort = SearchSort::ascending;
    friend bool operator==(const SearchFields&, const SearchFields&) = default;
};

// The alternatives stand in the same order as IntentKind, so the index equals that enumeration's
// value: Search has index 1 and IntentKind::search is 1. A default Intent holds an empty Add, not
// Unknown.
struct Intent {
    struct Add {
        AddFields fields;
        friend bool operator==(const Add&, const Add&) = default;
    };
    struct Search {
        SearchFields fields;
        friend bool operator==(const Search&, const Search&) = default;
    };
    struct Unknown {
        friend bool operator==(const Unknown&, const Unknown&) = default;
    };
    static constexpr const char* wire_name = "Intent";
    std::variant<Add, Search, Unknown> value;
    friend bool operator==(const Intent&, const Intent&) = default;
};

struct ParseResult {
    Intent intent;
    // Equality compares the list element by element, so the same assumptions in another order make
    // two results unequal.
    std::vector<Assumption> assumptions;
    std::string modelText;
    friend bool operator==(const ParseResult&, const ParseResult&) = default;
};

struct DateField {
    EventTiming timing;
    bool dateSpecified = false;
    bool timeSpecified = false;
    bool durationSpecified = false;
    std::vector<Assumption> assumptions;
    friend bool operator==(const DateField&, const DateField&) = default;
};

struct ModelSegments {
    // Starts as unknown, unlike a default Intent, which starts as Add.
    IntentKind intent = IntentKind::unknown;
    std::string title;
    std::string dateText;
    std::optional<std::string> location;
    friend bool operator==(const ModelSegments&, const ModelSegments&) = default;
};

struct FoundEvent {
    std::string eventKey;
    std::string calendarId;
    uint32_t tieRank = 0;
    std::string title;
    EventTiming timing;
    EventAvailability availability = EventAvailability::busy;
    AttendeeStatus myAttendance = AttendeeStatus::notInvited;
    // Start and end have separate offsets because a change can fall between them. Elapsed time is
    // the clock difference minus the growth in offset: 01:30 at 60 to 03:30 at 120 is 120 - 60 =
    // 60 minutes.
    int32_t startUtcOffsetMinutes = 0;
    int32_t endUtcOffsetMinutes = 0;
    friend bool operator==(const FoundEvent&, const FoundEvent&) = default;
};

// Carries the event's key and a day, not the event itself, so title and timing have to be found
// through the key.
struct SearchHit {
    std::string eventKey;
    LocalDate displayDay;
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

struct FreeSlot {
    LocalDateTime start;
    LocalDateTime end;
    int32_t startUtcOffsetMinutes = 0;
    int32_t endUtcOffsetMinutes = 0;
    friend bool operator==(const FreeSlot&, const FreeSlot&) = default;
};

struct FreeDay {
    LocalDate date;
    TimeWindow window;
    std::vector<FreeSlot> slots;
    std::vector<std::string> shownEventKeys;
    std::vector<std::string> overlappingEventKeys;
    uint32_t hiddenOverlapCount = 0;
    friend bool operator==(const FreeDay&, const FreeDay&) = default;
};

// The order differs from SearchKind, where freeTime is 1 and count is 2; here Count has index 1
// and FreeTime index 2. Map between the two by name, never by casting the number.
struct SearchOutcome {
    struct Events {
        std::vector<SearchHit> hits;
        friend bool operator==(const Events&, const Events&) = default;
    };
    // Same payload as Events but a type of its own, so the variant's index alone tells a count
    // from a list.
    struct Count {
        std::vector<SearchHit> hits;
        friend bool operator==(const Count&, const Count&) = default;
    };
    struct FreeTime {
        std::vector<FreeDay> days;
        bool truncated = false;
        friend bool operator==(const FreeTime&, const FreeTime&) = default;
    };
    static constexpr const char* wire_name = "SearchOutcome";
    std::variant<Events, Count, FreeTime> value;
    friend bool operator==(const SearchOutcome&, const SearchOutcome&) = default;
};

// The one failure the core's operations report. On the wire an enumeration whose three
// variants all carry a Korean detail text.
struct ParseError {
    // The helpers in result.h each build one of these kinds with its detail, in this same order.
    enum class Kind : uint8_t { InvalidDateTime, InvalidContext, DateOutOfRange };
    Kind kind = Kind::InvalidDateTime;
    std::string detail;
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

}  // namespace core
