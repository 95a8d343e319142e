// The app's own copies of the records and enumerations that cross the core's interface:
// plain values, with the core's names, fields and field order. Records are aggregates,
// built with every field given in order (designated initialisers name them). Equality and
// hashing follow MirrorValue.h: texts compare by canonical equivalence.
//
// Plain enumerations are enum classes numbered from 0; on the wire the tag is the position
// counted from 1. An enumeration with payloads holds a std::variant of one record per case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "VelmoranCore/MirrorValue.h"

namespace velmoran_core {

// ---- plain enumerations --------------------------------------------------------------

enum class Weekday { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
// Case order is part of the interface, since the wire tag comes from the position: daily is 0 here
// and tag 1, yearly is 3 here and tag 4. Reordering the names would still compile but change what
// each tag means.
enum class RecurrenceFrequency { daily, weekly, monthly, yearly };
enum class SearchKind { events, freeTime, count };
enum class SearchSort { ascending, descending };
// The same three cases, in the same order, as the alternatives of Intent, but without their
// payloads. ModelSegments uses this bare form.
enum class IntentKind { add, search, unknown };
// free has the value 2 here and goes over the wire as tag 3. A case inserted in the middle shifts
// every later number, so the core has to change in step.
enum class EventAvailability { notSupported, busy, free, tentative, unavailable };
enum class AttendeeStatus {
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
// Collected in lists by ParseResult and DateField. The numbers run from meridiemGuessed, 0, to
// unsupportedLanguage, 26; a case added here also changes caseCount<Assumption>, and its place
// must be the one the core gives it.
enum class Assumption {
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

// These counts are kept by hand, because the language cannot ask an enum class how many cases it
// has, and the compiler does not notice a stale figure. Monday to sunday are 0 to 6, which makes
// 7.
template <>
inline constexpr int32_t caseCount<Weekday> = 7;
template <>
inline constexpr int32_t caseCount<RecurrenceFrequency> = 4;
template <>
inline constexpr int32_t caseCount<SearchKind> = 3;
template <>
inline constexpr int32_t caseCount<SearchSort> = 2;
template <>
inline constexpr int32_t caseCount<IntentKind> = 3;
template <>
inline constexpr int32_t caseCount<EventAvailability> = 5;
template <>
inline constexpr int32_t caseCount<AttendeeStatus> = 9;
// The last case, unsupportedLanguage, is number 26, so the count, and with it the highest wire
// tag, is 27.
template <>
inline constexpr int32_t caseCount<Assumption> = 27;

// ---- dates and times -----------------------------------------------------------------

struct LocalDate {
    // Signed and four bytes wide, while month and day are one unsigned byte each. Brace
    // initialisation rejects narrowing, so an int variable needs a cast before it can fill month
    // or day. No field has a default of its own: LocalDate{} gives month 0 and day 0, which is no
    // calendar date.
    int32_t year;
    uint8_t month;
    uint8_t day;
};
// Member pointers in declaration order, so that generic code can walk a record without knowing its
// type. A field added to the struct but left out here still compiles, yet whatever works from the
// list passes over it.
template <>
struct Fields<LocalDate> {
    static constexpr auto list = std::tuple{&LocalDate::year, &LocalDate::month, &LocalDate::day};
};

// Wall-clock time to the minute, with no seconds and no zone. The type sets no limits beyond the
// byte: an hour of 24 or a minute of 60 can be stored, so the ranges are up to whoever fills it.
struct LocalTime {
    uint8_t hour;
    uint8_t minute;
};
template <>
struct Fields<LocalTime> {
    static constexpr auto list = std::tuple{&LocalTime::hour, &LocalTime::minute};
};

// Carries no UTC offset, so when clocks go back an hour the same value can name two different
// instants. Records that must tell them apart, such as FoundEvent and FreeSlot, hold offsets in
// minutes beside it.
struct LocalDateTime {
    LocalDate date;
    LocalTime time;
};
template <>
struct Fields<LocalDateTime> {
    static constexpr auto list = std::tuple{&LocalDateTime::date, &LocalDateTime::time};
};

// Both ends have the same type, so swapping them in a positional initialiser compiles without a
// word. Nothing here requires startMinute to be below endMinute.
struct TimeWindow {
    uint16_t startMinute;
    uint16_t endMinute;
};
template <>
struct Fields<TimeWindow> {
    static constexpr auto list = std::tuple{&TimeWindow::startMinute, &TimeWindow::endMinute};
};

// The size of the clock step is the after value minus the before value: from 60 to 120 the clock
// jumps forward by 60 minutes. The offsets are signed, so a negative offset such as -300 fits too.
struct OffsetChange {
    LocalDateTime at;
    int32_t offsetBeforeMinutes;
    int32_t offsetAfterMinutes;
};
template <>
struct Fields<OffsetChange> {
    static constexpr auto list = std::tuple{&OffsetChange::at, &OffsetChange::offsetBeforeMinutes,
                                            &OffsetChange::offsetAfterMinutes};
};

// Describes a zone by its offsets instead of by name. runSearch takes it next to the ParseContext,
// whose timeZone is only a text. A zone without clock changes has nothing to list in changes.
struct ZoneOffsets {
    int32_t initialOffsetMinutes;
    int32_t nowOffsetMinutes;
    std::vector<OffsetChange> changes;
};
template <>
struct Fields<ZoneOffsets> {
    static constexpr auto list = std::tuple{&ZoneOffsets::initialOffsetMinutes,
                                            &ZoneOffsets::nowOffsetMinutes, &ZoneOffsets::changes};
};

// ---- enumerations with payloads --------------------------------------------------------

struct EventTiming {
    // Whole days from start up to, not including, end.
    struct AllDay {
        // Because end is excluded, an event on 3 May alone has start 3 May and end 4 May; equal
        // dates would cover no day at all.
        LocalDate start;
        LocalDate end;
    };
    // Whole date-times at both ends, so an event may cross midnight, from 23:00 on one day to
    // 01:00 on the next.
    struct Timed {
        LocalDateTime start;
        LocalDateTime end;
    };
    // Holds exactly one of the two. Asking std::get for the other throws std::bad_variant_access,
    // so look at the index first or use std::visit. A default-constructed value holds AllDay, the
    // first alternative.
    std::variant<AllDay, Timed> value;
};
// The field lists are given for the two cases, not for EventTiming itself, whose only member is
// the variant.
template <>
struct Fields<EventTiming::AllDay> {
    static constexpr auto list = std::tuple{&EventTiming::AllDay::start, &EventTiming::AllDay::end};
};
template <>
struct Fields<EventTiming::Timed> {
    static constexpr auto list = std::tuple{&EventTiming::Timed::start, &EventTiming::Timed::end};
};

// Only FixedDate and HashtagOnly carry data. The other three cases are empty structs, and being
// distinct types is what lets the variant tell them apart.
struct InputScope {
    struct Full {};
    struct FixedDate {
        LocalDate date;
    };
    struct HashtagOnly {
        EventTiming timing;
    };
    struct AddOnly {};
    struct SearchOnly {};
    std::variant<Full, FixedDate, HashtagOnly, AddOnly, SearchOnly> value;
};
// An empty list rather than none: code that walks the fields of whichever case is held then works
// for the cases without data too.
template <>
struct Fields<InputScope::Full> {
    static constexpr auto list = std::tuple{};
};
template <>
struct Fields<InputScope::FixedDate> {
    static constexpr auto list = std::tuple{&InputScope::FixedDate::date};
};
template <>
struct Fields<InputScope::HashtagOnly> {
    static constexpr auto list = std::tuple{&InputScope::HashtagOnly::timing};
};
template <>
struct Fields<InputScope::AddOnly> {
    static constexpr auto list = std::tuple{};
};
template <>
struct Fields<InputScope::SearchOnly> {
    static constexpr auto list = std::tuple{};
};

// ---- the parse context ------------------------------------------------------------------

struct CalendarRef {
    // ParseContext::defaultCalendarId, FoundEvent::calendarId and the hidden ids given to
    // runSearch are plain strings as well; no type ties them to the id of an existing CalendarRef.
    std::string id;
    std::string name;
    std::string source;
    bool writable;
};
template <>
struct Fields<CalendarRef> {
    static constexpr auto list = std::tuple{&CalendarRef::id, &CalendarRef::name,
                                            &CalendarRef::source, &CalendarRef::writable};
};

// Goes along with parseInput, readDateField, resolveInput and runSearch, and is lowered afresh on
// each call, so no call depends on the context of an earlier one. A change to its fields touches
// all four.
struct ParseContext {
    LocalDateTime now;
    std::string timeZone;
    std::vector<CalendarRef> calendars;
    std::optional<std::string> defaultCalendarId;
    Weekday weekStart;
    InputScope scope;
    // An empty optional is not the same as 0: the first says that no default was given, the second
    // is a given value of zero. The same holds for defaultFreeMinutes.
    std::optional<uint32_t> defaultDurationMinutes;
    std::optional<uint32_t> defaultFreeMinutes;
};
template <>
struct Fields<ParseContext> {
    static constexpr auto list = std::tuple{&ParseContext::now,
                                            &ParseContext::timeZone,
                                            &ParseContext::calendars,
                                            &ParseContext::defaultCalendarId,
                                            &ParseContext::weekStart,
                                            &ParseContext::scope,
                                            &ParseContext::defaultDurationMinutes,
                                            &ParseContext::defaultFreeMinutes};
};

// ---- what a line reads as ----------------------------------------------------------------

struct RecurrenceWeekday {
    Weekday weekday;
    // Signed, so it can hold negative numbers, and empty when the weekday has no ordinal. An empty
    // ordinal and an ordinal of 0 are different values.
    std::optional<int32_t> ordinal;
};
template <>
struct Fields<RecurrenceWeekday> {
    static constexpr auto list =
        std::tuple{&RecurrenceWeekday::weekday, &RecurrenceWeekday::ordinal};
};

// endDate and count are separate optionals, so the type allows either, both or neither. It does
// not rule out an interval of 0 or lists that do not suit the frequency.
struct Recurrence {
    RecurrenceFrequency frequency;
    uint32_t interval;
    std::vector<RecurrenceWeekday> byWeekday;
    std::vector<int32_t> byMonthDay;
    std::optional<LocalDate> endDate;
    std::optional<uint32_t> count;
};
template <>
struct Fields<Recurrence> {
    static constexpr auto list =
        std::tuple{&Recurrence::frequency,  &Recurrence::interval, &Recurrence::byWeekday,
                   &Recurrence::byMonthDay, &Recurrence::endDate,  &Recurrence::count};
};

// timing is not optional and so always holds some value. Whether the time and the duration were
// stated can only be told from the two flags after it, not from timing.
struct AddFields {
    std::string title;
    EventTiming timing;
    bool timeSpecified;
    bool durationSpecified;
    // The tag as text and the calendar as a record are independent: a tag can be present while
    // calendar is empty, so test the one you are about to read.
    std::optional<std::string> calendarTag;
    std::optional<CalendarRef> calendar;
    std::optional<std::string> location;
    std::optional<Recurrence> recurrence;
    std::vector<uint32_t> alarmMinutesBefore;
    std::optional<std::string> notes;
};
template <>
struct Fields<AddFields> {
    static constexpr auto list = std::tuple{&AddFields::title,
                                            &AddFields::timing,
                                            &AddFields::timeSpecified,
                                            &AddFields::durationSpecified,
                                            &AddFields::calendarTag,
                                            &AddFields::calendar,
                                            &AddFields::location,
                                            &AddFields::recurrence,
                                            &AddFields::alarmMinutesBefore,
                                            &AddFields::notes};
};

// rangeStart and rangeEnd are always filled in, and rangeSpecified is the separate note on whether
// a range was given.
struct SearchFields {
    LocalDateTime rangeStart;
    LocalDateTime rangeEnd;
    bool rangeSpecified;
    std::vector<std::string> keywords;
    std::optional<std::string> calendarTag;
    std::optional<CalendarRef> calendar;
    SearchKind searchKind;
    // Optional independently of searchKind: the type does not stop a search for events from
    // carrying a free window, nor a search for free time from lacking one.
    std::optional<TimeWindow> freeWindow;
    std::optional<uint32_t> freeMinMinutes;
    SearchSort sort;
};
template <>
struct Fields<SearchFields> {
    static constexpr auto list = std::tuple{
        &SearchFields::rangeStart, &SearchFields::rangeEnd,    &SearchFields::rangeSpecified,
        &SearchFields::keywords,   &SearchFields::calendarTag, &SearchFields::calendar,
        &SearchFields::searchKind, &SearchFields::freeWindow,  &SearchFields::freeMinMinutes,
        &SearchFields::sort};
};

// Each case wraps its fields in a struct of its own, in the order of IntentKind: Add has index 0,
// Search 1 and Unknown 2. Unknown has no payload, so there is nothing to read for it.
struct Intent {
    struct Add {
        AddFields fields;
    };
    struct Search {
        SearchFields fields;
    };
    struct Unknown {};
    std::variant<Add, Search, Unknown> value;
};
template <>
struct Fields<Intent::Add> {
    static constexpr auto list = std::tuple{&Intent::Add::fields};
};
template <>
struct Fields<Intent::Search> {
    static constexpr auto list = std::tuple{&Intent::Search::fields};
};
template <>
struct Fields<Intent::Unknown> {
    static constexpr auto list = std::tuple{};
};

struct ParseResult {
    Intent intent;
    // A plain vector: it keeps the order of its entries and may be empty or hold the same
    // assumption twice.
    std::vector<Assumption> assumptions;
    std::string modelText;
};
template <>
struct Fields<ParseResult> {
    static constexpr auto list =
        std::tuple{&ParseResult::intent, &ParseResult::assumptions, &ParseResult::modelText};
};

// What readDateField returns, inside an optional, so the absence of a result is expressed outside
// this record. Compared with AddFields it has a flag for the date too.
struct DateField {
    EventTiming timing;
    bool dateSpecified;
    bool timeSpecified;
    bool durationSpecified;
    std::vector<Assumption> assumptions;
};
template <>
struct Fields<DateField> {
    static constexpr auto list =
        std::tuple{&DateField::timing, &DateField::dateSpecified, &DateField::timeSpecified,
                   &DateField::durationSpecified, &DateField::assumptions};
};

// Input to resolveInput, which takes it together with the text and the context. title and dateText
// are always present, though possibly empty; only location can be absent.
struct ModelSegments {
    IntentKind intent;
    std::string title;
    std::string dateText;
    std::optional<std::string> location;
};
template <>
struct Fields<ModelSegments> {
    static constexpr auto list = std::tuple{&ModelSegments::intent, &ModelSegments::title,
                                            &ModelSegments::dateText, &ModelSegments::location};
};

// ---- searches ---------------------------------------------------------------------------

struct FoundEvent {
    // The link between a search and its answer: hits and free days name events by this key alone,
    // so the caller has to keep the events it passed in to get at their titles and timings.
    std::string eventKey;
    std::string calendarId;
    uint32_t tieRank;
    std::string title;
    EventTiming timing;
    EventAvailability availability;
    AttendeeStatus myAttendance;
    // Two offsets, because a clock change may fall inside the event: from 01:30 at offset 60 to
    // 03:30 at offset 120 the clock faces are 120 minutes apart, but only 60 minutes pass.
    int32_t startUtcOffsetMinutes;
    int32_t endUtcOffsetMinutes;
};
template <>
struct Fields<FoundEvent> {
    static constexpr auto list = std::tuple{&FoundEvent::eventKey,
                                            &FoundEvent::calendarId,
                                            &FoundEvent::tieRank,
                                            &FoundEvent::title,
                                            &FoundEvent::timing,
                                            &FoundEvent::availability,
                                            &FoundEvent::myAttendance,
                                            &FoundEvent::startUtcOffsetMinutes,
                                            &FoundEvent::endUtcOffsetMinutes};
};

struct SearchHit {
    std::string eventKey;
    // A date of its own next to the key, so the day is read from the hit and need not be worked
    // out from the event's timing.
    LocalDate displayDay;
};
template <>
struct Fields<SearchHit> {
    static constexpr auto list = std::tuple{&SearchHit::eventKey, &SearchHit::displayDay};
};

// As in FoundEvent, each end has its own offset. The real length is the clock difference minus the
// rise in offset, so subtracting start from end is right only when the two offsets are equal.
struct FreeSlot {
    LocalDateTime start;
    LocalDateTime end;
    int32_t startUtcOffsetMinutes;
    int32_t endUtcOffsetMinutes;
};
template <>
struct Fields<FreeSlot> {
    static constexpr auto list =
        std::tuple{&FreeSlot::start, &FreeSlot::end, &FreeSlot::startUtcOffsetMinutes,
                   &FreeSlot::endUtcOffsetMinutes};
};

struct FreeDay {
    LocalDate date;
    TimeWindow window;
    std::vector<FreeSlot> slots;
    std::vector<std::string> shownEventKeys;
    std::vector<std::string> overlappingEventKeys;
    // A bare number, unlike the two key lists before it: the events it counts cannot be looked up
    // from this record.
    uint32_t hiddenOverlapCount;
};
template <>
struct Fields<FreeDay> {
    static constexpr auto list = std::tuple{&FreeDay::date,
                                            &FreeDay::window,
                                            &FreeDay::slots,
                                            &FreeDay::shownEventKeys,
                                            &FreeDay::overlappingEventKeys,
                                            &FreeDay::hiddenOverlapCount};
};

struct SearchOutcome {
    struct Events {
        std::vector<SearchHit> hits;
    };
    // Holds the hits themselves, not a number. It has the same content as Events but is a type of
    // its own, which std::get and std::visit need to keep the two cases apart.
    struct Count {
        std::vector<SearchHit> hits;
    };
    struct FreeTime {
        std::vector<FreeDay> days;
        bool truncated;  // the search stopped before the end of the range
    };
    std::variant<Events, Count, FreeTime> value;
};
template <>
struct Fields<SearchOutcome::Events> {
    static constexpr auto list = std::tuple{&SearchOutcome::Events::hits};
};
template <>
struct Fields<SearchOutcome::Count> {
    static constexpr auto list = std::tuple{&SearchOutcome::Count::hits};
};
template <>
struct Fields<SearchOutcome::FreeTime> {
    static constexpr auto list =
        std::tuple{&SearchOutcome::FreeTime::days, &SearchOutcome::FreeTime::truncated};
};

}  // namespace velmoran_core

// Must be used outside the namespace, since a std::hash specialisation may not be defined inside
// velmoran_core. The macro ends with its own semicolon, which is why the uses below have none.
// VELMORAN_CORE_HASH(LocalDate) defines std::hash<velmoran_core::LocalDate>.
#define VELMORAN_CORE_HASH(Type)                                     \
    template <>                                                      \
    struct std::hash<velmoran_core::Type> {                          \
        std::size_t operator()(const velmoran_core::Type& v) const { \
            return velmoran_core::hashValue(v);                      \
        }                                                            \
    };

// A record needs a line here before it can be the key of an unordered container. The plain
// enumerations need none, because the standard library hashes enums itself.
VELMORAN_CORE_HASH(LocalDate)
VELMORAN_CORE_HASH(LocalTime)
VELMORAN_CORE_HASH(LocalDateTime)
VELMORAN_CORE_HASH(TimeWindow)
VELMORAN_CORE_HASH(OffsetChange)
VELMORAN_CORE_HASH(ZoneOffsets)
VELMORAN_CORE_HASH(EventTiming)
VELMORAN_CORE_HASH(InputScope)
VELMORAN_CORE_HASH(CalendarRef)
VELMORAN_CORE_HASH(ParseContext)
VELMORAN_CORE_HASH(RecurrenceWeekday)
VELMORAN_CORE_HASH(Recurrence)
VELMORAN_CORE_HASH(AddFields)
VELMORAN_CORE_HASH(SearchFields)
VELMORAN_CORE_HASH(Intent)
VELMORAN_CORE_HASH(ParseResult)
VELMORAN_CORE_HASH(DateField)
VELMORAN_CORE_HASH(ModelSegments)
VELMORAN_CORE_HASH(FoundEvent)
VELMORAN_CORE_HASH(SearchHit)
VELMORAN_CORE_HASH(FreeSlot)
VELMORAN_CORE_HASH(FreeDay)
VELMORAN_CORE_HASH(SearchOutcome)
#undef VELMORAN_CORE_HASH
