// The converters against the core's own encoding: every mirror record and enumeration is
// written by the bindings, read by the core's reader, written back by the core's writer to
// the same bytes, and read back by the bindings to an equal value. Then the malformed
// bytes the converters must refuse, and the buffer lift and lower.
#include "VelmoranCore/Converter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "VelmoranCore/Records.h"
#include "records.h"  // the core's own records and encoder
#include "samples.h"
#include "wire.h"

namespace velmoran_core {
namespace {

using namespace testing_samples;
using Kind = BindingInternalError::Kind;

// The extremes show a field read or written with the wrong width or signedness, which small sample
// values could hide.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kMaxU = std::numeric_limits<uint32_t>::max();

// The bindings' bytes of `value` are one CoreT to the core, which writes them back
// unchanged; the bindings read them back to an equal value.
template <class CoreT, class T>
void expectSameBytesAsCore(const T& value) {
    // The core type is named by the caller and T is deduced. A failed ASSERT returns from this
    // helper only, so the remaining round trips still run.
    const std::vector<uint8_t> bytes = bytesOf(value);
    CoreT coreValue{};
    std::string error;
    ASSERT_TRUE(core::wire::lift(asText(bytes), coreValue, error)) << error;
    const auto coreBytes = core::wire::encode(coreValue);
    ASSERT_TRUE(coreBytes.has_value());
    EXPECT_EQ(*coreBytes, bytes);

    // The bindings read their own bytes, which the comparison above ties to the core's. The check
    // for remaining bytes is separate because read, unlike lift, accepts a value that ends early
    // in the buffer.
    ByteReader reader(bytes);
    const T back = Converter<T>::read(reader);
    EXPECT_FALSE(reader.hasRemaining());
    EXPECT_TRUE(back == value);
}

// Erases the pair of types, so that checks for unrelated records fit in one vector. The name is
// there for the failure trace, as the function itself cannot say what it compares.
struct RoundTrip {
    std::string name;
    std::function<void()> check;
};

template <class CoreT, class T>
RoundTrip roundTrip(std::string name, T value) {
    // The value is captured by copy: the check runs long after this function's parameter is gone.
    return {std::move(name), [value] { expectSameBytesAsCore<CoreT>(value); }};
}

// Counts from 0 up to caseCount and casts, so it relies on the enumerators being numbered from 0
// without gaps. A gap would produce a value that is no case, and a case numbered beyond the count
// would be left out.
template <class E>
std::vector<E> allCases() {
    std::vector<E> out;
    for (int32_t i = 0; i < caseCount<E>; ++i) out.push_back(static_cast<E>(i));
    return out;
}

CalendarRef calendar(std::string id) { return CalendarRef{std::move(id), "업무", "계정", false}; }

// Sets both optional limits and puts a weekday without an ordinal between two that have one. The
// absent one takes a single tag byte and no number, so a reader that misjudges it goes astray on
// the Friday entry.
Recurrence fullRecurrence() {
    return Recurrence{
        RecurrenceFrequency::yearly,
        kMaxU,
        {RecurrenceWeekday{Weekday::sunday, kMin}, RecurrenceWeekday{Weekday::monday, std::nullopt},
         RecurrenceWeekday{Weekday::friday, -1}},
        {-1, 31, kMin, kMax},
        date(-9999, 12, 31),
        kMaxU};
}

// Every optional is present and every list filled. The end, with 255 as month, day, hour and
// minute, is no real moment: converters carry the field values as they are and do not check the
// calendar.
AddFields fullAdd() {
    return AddFields{"팀 회의 \"분기\"",
                     timed(at(9999, 12, 31, 23, 59), at(kMax, 255, 255, 255, 255)),
                     true,
                     true,
                     "업무",
                     calendar("work"),
                     "회의실 A",
                     fullRecurrence(),
                     {0, 15, kMaxU},
                     "줄 하나\n줄 둘"};
}

// The counterpart of fullAdd: the optionals are absent and the list is empty, so those fields
// shrink to one tag byte each and a count of 0.
AddFields minimalAdd() {
    return AddFields{"새 일정",    allDay(date(2025, 5, 5), date(2025, 5, 6)),
                     false,        false,
                     std::nullopt, std::nullopt,
                     std::nullopt, std::nullopt,
                     {},           std::nullopt};
}

// The empty text between two others must survive as an element of its own and not be dropped or
// merged. The window spans the whole range of a 16-bit unsigned field.
SearchFields fullSearch() {
    return SearchFields{at(kMin, 0, 0, 0, 0),
                        at(kMax, 12, 31, 23, 59),
                        true,
                        {"회의", "", "점심"},
                        "개인",
                        calendar("home"),
                        SearchKind::freeTime,
                        TimeWindow{0, 65535},
                        kMaxU,
                        SearchSort::descending};
}

// The search with its optionals absent and its terms empty. It also takes the other value of the
// flag, the kind and the sort order than fullSearch, so that neither record passes on a constant.
SearchFields minimalSearch() {
    return SearchFields{at(2025, 3, 3, 0, 0),
                        at(2025, 3, 4, 0, 0),
                        false,
                        {},
                        std::nullopt,
                        std::nullopt,
                        SearchKind::events,
                        std::nullopt,
                        std::nullopt,
                        SearchSort::ascending};
}

// Holds lists of differing lengths next to each other, two slots, one text and two texts, so that
// swapping them changes the bytes. The slots mix the extremes with an ordinary positive and
// negative number to cover the sign.
FreeDay freeDay() {
    return FreeDay{date(2025, 3, 3),
                   TimeWindow{540, 1440},
                   {FreeSlot{at(2025, 3, 3, 9, 0), at(2025, 3, 3, 12, 0), kMin, kMax},
                    FreeSlot{at(2025, 3, 3, 13, 0), at(2025, 3, 4, 0, 0), 540, -720}},
                   {"종일"},
                   {"a", "b"},
                   kMaxU};
}

// Only the two enumerations vary; the other fields are fixed so that a difference between two
// events comes from those alone.
FoundEvent event(EventAvailability availability, AttendeeStatus attendance) {
    return FoundEvent{
        "key-1",      "work",     kMaxU, "회의", timed(at(2025, 3, 3, 9, 0), at(2025, 3, 3, 10, 0)),
        availability, attendance, kMin,  kMax};
}

std::vector<RoundTrip> roundTrips() {
    // Nothing is checked while the list is built; each entry waits for its check to be called.
    // Values that make no sense, such as the reversed window 65535 to 1, belong here because the
    // converters must carry them unchanged. The text with a NUL is built with its length of 3,
    // since from the bare literal it would end after the a.
    std::vector<RoundTrip> cases{
        roundTrip<core::LocalDate>("LocalDate, lowest", LocalDate{kMin, 0, 0}),
        roundTrip<core::LocalDate>("LocalDate, highest", LocalDate{kMax, 255, 255}),
        roundTrip<core::LocalTime>("LocalTime", LocalTime{23, 59}),
        roundTrip<core::LocalDateTime>("LocalDateTime", at(-9999, 1, 1, 0, 0)),
        roundTrip<core::TimeWindow>("TimeWindow, widest", TimeWindow{0, 65535}),
        roundTrip<core::TimeWindow>("TimeWindow, reversed", TimeWindow{65535, 1}),
        roundTrip<core::OffsetChange>("OffsetChange",
                                      OffsetChange{at(2025, 10, 26, 3, 0), kMin, kMax}),
        roundTrip<core::ZoneOffsets>("ZoneOffsets, no changes", ZoneOffsets{-720, 840, {}}),
        roundTrip<core::ZoneOffsets>("ZoneOffsets, changes",
                                     ZoneOffsets{60,
                                                 120,
                                                 {OffsetChange{at(2025, 3, 30, 2, 0), 60, 120},
                                                  OffsetChange{at(2025, 10, 26, 3, 0), 120, 60}}}),
        roundTrip<core::CalendarRef>("CalendarRef, empty texts", CalendarRef{"", "", "", false}),
        roundTrip<core::CalendarRef>(
            "CalendarRef, NUL and Hangul",
            CalendarRef{std::string("a\0b", 3), "한국어 달력", "계정", true}),
        roundTrip<core::RecurrenceWeekday>("RecurrenceWeekday, last",
                                           RecurrenceWeekday{Weekday::sunday, -1}),
        roundTrip<core::RecurrenceWeekday>("RecurrenceWeekday, every",
                                           RecurrenceWeekday{Weekday::monday, std::nullopt}),
        roundTrip<core::Recurrence>("Recurrence, full", fullRecurrence()),
        roundTrip<core::Recurrence>(
            "Recurrence, bare",
            Recurrence{RecurrenceFrequency::daily, 0, {}, {}, std::nullopt, std::nullopt}),
        roundTrip<core::AddFields>("AddFields, full", fullAdd()),
        roundTrip<core::AddFields>("AddFields, minimal", minimalAdd()),
        roundTrip<core::SearchFields>("SearchFields, full", fullSearch()),
        roundTrip<core::SearchFields>("SearchFields, minimal", minimalSearch()),
        roundTrip<core::ParseResult>(
            "ParseResult, add",
            ParseResult{Intent{Intent::Add{fullAdd()}}, allCases<Assumption>(), "내일 3시 회의"}),
        roundTrip<core::ParseResult>(
            "ParseResult, search",
            ParseResult{Intent{Intent::Search{fullSearch()}}, {Assumption::ambiguousWeek}, ""}),
        roundTrip<core::ParseResult>("ParseResult, unknown",
                                     ParseResult{Intent{Intent::Unknown{}}, {}, ""}),
        roundTrip<core::DateField>(
            "DateField", DateField{allDay(date(2025, 3, 3), date(2025, 3, 4)),
                                   true,
                                   false,
                                   true,
                                   {Assumption::unsupportedLanguage, Assumption::meridiemGuessed}}),
        roundTrip<std::optional<core::DateField>>("optional DateField, absent",
                                                  std::optional<DateField>{}),
        roundTrip<std::optional<core::DateField>>(
            "optional DateField, present",
            std::optional<DateField>{DateField{
                timed(at(2025, 3, 4, 15, 0), at(2025, 3, 4, 16, 0)), true, true, false, {}}}),
        roundTrip<core::ModelSegments>("ModelSegments",
                                       ModelSegments{IntentKind::search, "회의", "내일", "강남역"}),
        roundTrip<core::ModelSegments>("ModelSegments, no location",
                                       ModelSegments{IntentKind::unknown, "", "", std::nullopt}),
        roundTrip<core::SearchHit>("SearchHit", SearchHit{"event-7", date(kMin, 1, 1)}),
        roundTrip<core::FreeSlot>("FreeSlot",
                                  FreeSlot{at(2025, 1, 1, 0, 0), at(2025, 1, 1, 1, 0), 0, -1}),
        roundTrip<core::FreeDay>("FreeDay", freeDay()),
        roundTrip<core::FreeDay>("FreeDay, empty",
                                 FreeDay{date(2025, 3, 3), TimeWindow{0, 0}, {}, {}, {}, 0}),
        roundTrip<core::EventTiming>("EventTiming, allDay",
                                     allDay(date(2025, 5, 5), date(2025, 5, 6))),
        roundTrip<core::EventTiming>("EventTiming, timed",
                                     timed(at(2024, 3, 5, 14, 30), at(2024, 3, 5, 15, 30))),
        roundTrip<core::InputScope>("InputScope, full", InputScope{InputScope::Full{}}),
        roundTrip<core::InputScope>("InputScope, fixedDate",
                                    InputScope{InputScope::FixedDate{date(2025, 1, 2)}}),
        roundTrip<core::InputScope>("InputScope, hashtagOnly",
                                    InputScope{InputScope::HashtagOnly{
                                        timed(at(2025, 1, 2, 9, 0), at(2025, 1, 2, 10, 0))}}),
        roundTrip<core::InputScope>("InputScope, addOnly", InputScope{InputScope::AddOnly{}}),
        roundTrip<core::InputScope>("InputScope, searchOnly", InputScope{InputScope::SearchOnly{}}),
        roundTrip<core::SearchOutcome>(
            "SearchOutcome, events",
            SearchOutcome{SearchOutcome::Events{
                {SearchHit{"a", date(2025, 3, 3)}, SearchHit{"b", date(2025, 3, 4)}}}}),
        roundTrip<core::SearchOutcome>("SearchOutcome, count",
                                       SearchOutcome{SearchOutcome::Count{{}}}),
        roundTrip<core::SearchOutcome>(
            "SearchOutcome, freeTime",
            SearchOutcome{SearchOutcome::FreeTime{{freeDay(), freeDay()}, true}}),
        roundTrip<core::ParseError>(
            "ParseError, InvalidDateTime",
            ParseError(ParseError::Kind::InvalidDateTime, "날짜가 올바르지 않습니다")),
        roundTrip<core::ParseError>("ParseError, InvalidContext",
                                    ParseError(ParseError::Kind::InvalidContext, "")),
        roundTrip<core::ParseError>("ParseError, DateOutOfRange",
                                    ParseError(ParseError::Kind::DateOutOfRange, "범위\n밖")),
        roundTrip<std::vector<std::string>>("sequence of text",
                                            std::vector<std::string>{"work", "", "개인"}),
        roundTrip<std::vector<core::FoundEvent>>("sequence of FoundEvent, empty",
                                                 std::vector<FoundEvent>{}),
    };

    // Pairs each availability with each attendance and puts all the events in one sequence. An
    // element read one byte too short or too long then shifts the ones after it and cannot pass
    // unnoticed.
    std::vector<FoundEvent> events;
    for (const auto availability : allCases<EventAvailability>()) {
        for (const auto attendance : allCases<AttendeeStatus>())
            events.push_back(event(availability, attendance));
    }
    cases.push_back(roundTrip<std::vector<core::FoundEvent>>(
        "FoundEvent, every availability and attendance", events));

    // Adds one check per enumerator. E and CoreE appear in no parameter, so they cannot be
    // deduced, which is why the calls below spell out operator(). Each check copies its value and
    // holds no reference to this function's locals, since it runs after they are gone.
    const auto eachCase = [&cases]<class E, class CoreE>(const char* name) {
        for (const E value : allCases<E>()) {
            cases.push_back(
                {std::string(name) + " " + std::to_string(static_cast<int>(value) + 1), [value] {
                     // The core and the bindings could agree on a wrong number, so the bytes are
                     // also compared with a fixed rule: enumerator 0 is written as 0, 0, 0, 1,
                     // enumerator 6 as 0, 0, 0, 7.
                     expectSameBytesAsCore<CoreE>(value);
                     // The tag is the case's position counted from 1.
                     const auto tag = static_cast<uint8_t>(static_cast<int>(value) + 1);
                     EXPECT_EQ(bytesOf(value), (std::vector<uint8_t>{0, 0, 0, tag}));
                 }});
        }
    };
    eachCase.operator()<Weekday, core::Weekday>("Weekday");
    eachCase.operator()<RecurrenceFrequency, core::RecurrenceFrequency>("RecurrenceFrequency");
    eachCase.operator()<SearchKind, core::SearchKind>("SearchKind");
    eachCase.operator()<SearchSort, core::SearchSort>("SearchSort");
    eachCase.operator()<IntentKind, core::IntentKind>("IntentKind");
    eachCase.operator()<EventAvailability, core::EventAvailability>("EventAvailability");
    eachCase.operator()<AttendeeStatus, core::AttendeeStatus>("AttendeeStatus");
    eachCase.operator()<Assumption, core::Assumption>("Assumption");

    // One context per weekday, so the week start is tested inside its record and not only alone.
    for (const Weekday weekStart : allCases<Weekday>()) {
        ParseContext c = context(InputScope{InputScope::FixedDate{date(2025, 1, 2)}}, std::nullopt);
        c.weekStart = weekStart;
        // Monday leaves the duration absent and the other six days set it to the maximum, so both
        // forms of the optional are covered. The empty optional also gives the conditional its
        // type, turning kMaxU into a present value.
        c.defaultDurationMinutes = weekStart == Weekday::monday ? std::optional<uint32_t>{} : kMaxU;
        // A present 0 must stay distinct from an absent value if the field is optional, and a
        // plain 0 must be written in full if it is not.
        c.defaultFreeMinutes = 0;
        cases.push_back(roundTrip<core::ParseContext>(
            "ParseContext, week from " + std::to_string(static_cast<int>(weekStart) + 1), c));
    }
    cases.push_back(roundTrip<core::ParseContext>("ParseContext, sample", context()));
    return cases;
}

TEST(Converter, EveryTypeHasTheCoresBytes) {
    for (const RoundTrip& c : roundTrips()) {
        // Names the entry in each failure reported during its check; without it, the failing line
        // in the shared helper would not tell which type was at fault.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// Bytes written out by hand, independent of the core's encoder. The round trips would still pass
// if both sides changed the layout together; this test would not.
TEST(Converter, KnownLayouts) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> expected;
    };
    // 2024 is 0x07E8 in four bytes, followed by one byte each for 3, 5, 14 and 30. Text lengths
    // count UTF-8 bytes, not characters: two syllables give 6, three give 9. A sequence starts
    // with its count, so two assumptions are 2, then the tags 4 and 9. A variant writes its tag
    // before its payload, so a count without hits is tag 2 and then an element count of 0.
    const Case cases[] = {
        {"2024-03-05 14:30", bytesOf(at(2024, 3, 5, 14, 30)), {0, 0, 0x07, 0xE8, 3, 5, 0x0E, 0x1E}},
        {"fixedDate 2025-01-02",
         bytesOf(InputScope{InputScope::FixedDate{date(2025, 1, 2)}}),
         {0, 0, 0, 2, 0, 0, 0x07, 0xE9, 1, 2}},
        {"titleMissing, dateMissing",
         bytesOf(std::vector<Assumption>{Assumption::titleMissing, Assumption::dateMissing}),
         {0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 9}},
        {"absent optional", bytesOf(std::optional<std::string>{}), {0}},
        {"empty sequence", bytesOf(std::vector<FoundEvent>{}), {0, 0, 0, 0}},
        {"empty text", bytesOf(std::string()), {0, 0, 0, 0}},
        {"회의", bytesOf(std::string("회의")), {0, 0, 0, 6, 0xED, 0x9A, 0x8C, 0xEC, 0x9D, 0x98}},
        {"three syllables",
         bytesOf(std::string("한국어")),
         {0, 0, 0, 9, 0xED, 0x95, 0x9C, 0xEA, 0xB5, 0xAD, 0xEC, 0x96, 0xB4}},
        {"count with no hits",
         bytesOf(SearchOutcome{SearchOutcome::Count{{}}}),
         {0, 0, 0, 2, 0, 0, 0, 0}},
        {"true", bytesOf(true), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, c.expected);
    }
}

TEST(Converter, LenientReads) {
    const std::vector<uint8_t> two{2};
    ByteReader boolean(two);
    EXPECT_TRUE(Converter<bool>::read(boolean));  // any byte but 0 is true

    // The tag 0 ends the value, so the reader stops at offset 1 and leaves the 7 for whatever
    // comes next. Consuming more would break an optional in the middle of a record.
    const std::vector<uint8_t> absentThenMore{0, 7};
    ByteReader optional(absentThenMore);
    EXPECT_EQ(Converter<std::optional<LocalDate>>::read(optional), std::nullopt);
    EXPECT_EQ(optional.offset(), 1u);

    // The length 2 covers 0x41 and 0xFF. The second can occur nowhere in UTF-8 and becomes U+FFFD,
    // three bytes, so the resulting string has four. Text like this does not come back to the same
    // bytes when written again.
    const std::vector<uint8_t> illFormed{0, 0, 0, 2, 0x41, 0xFF};
    ByteReader text(illFormed);
    EXPECT_EQ(Converter<std::string>::read(text), "A\xEF\xBF\xBD");
}

TEST(Converter, RefusesMalformedBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<void(ByteReader&)> read;
        Kind failure;
    };
    // The pointer argument only carries the type, so that T is deduced and the table needs no
    // explicit operator(); it is not dereferenced, and null will do. The value read is dropped, as
    // only the failure matters.
    const auto as = []<class T>(T*) {
        return std::function<void(ByteReader&)>([](ByteReader& r) { Converter<T>::read(r); });
    };
    // Each entry is built to fail for one reason. The optional with tag 2 and ParseError 4 carry
    // enough bytes to complete a value, so they fail on the tag and not by running out. Tags count
    // from 1, so 0 and 8 lie just outside the weekdays on either side. Negative lengths and counts
    // are reported as overflow. In the last entry the tag 3, the count 1 and the empty text are
    // well formed, and only the nested 28 is wrong.
    const Case cases[] = {
        {"optional tag 2",
         {2, 0, 0, 0, 0},
         as(static_cast<std::optional<int32_t>*>(nullptr)),
         Kind::unexpectedOptionalTag},
        {"Weekday 0", {0, 0, 0, 0}, as(static_cast<Weekday*>(nullptr)), Kind::unexpectedEnumCase},
        {"Weekday 8", {0, 0, 0, 8}, as(static_cast<Weekday*>(nullptr)), Kind::unexpectedEnumCase},
        {"Weekday -1",
         {0xFF, 0xFF, 0xFF, 0xFF},
         as(static_cast<Weekday*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"SearchSort 3",
         {0, 0, 0, 3},
         as(static_cast<SearchSort*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"Assumption 28",
         {0, 0, 0, 28},
         as(static_cast<Assumption*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"SearchOutcome 4",
         {0, 0, 0, 4},
         as(static_cast<SearchOutcome*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"ParseError 4",
         {0, 0, 0, 4, 0, 0, 0, 0},
         as(static_cast<ParseError*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"EventTiming 0",
         {0, 0, 0, 0},
         as(static_cast<EventTiming*>(nullptr)),
         Kind::unexpectedEnumCase},
        {"text of 10 with 4 left",
         {0, 0, 0, 10, 1, 2, 3, 4},
         as(static_cast<std::string*>(nullptr)),
         Kind::bufferOverflow},
        {"negative text length",
         {0xFF, 0xFF, 0xFF, 0xFF},
         as(static_cast<std::string*>(nullptr)),
         Kind::bufferOverflow},
        {"negative count",
         {0x80, 0, 0, 0},
         as(static_cast<std::vector<int32_t>*>(nullptr)),
         Kind::bufferOverflow},
        // Would ask for hundreds of gigabytes if the count were trusted before reading.
        {"huge count, few bytes",
         {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1},
         as(static_cast<std::vector<FoundEvent>*>(nullptr)),
         Kind::bufferOverflow},
        {"record cut short",
         {0, 0, 0x07, 0xE9, 1},
         as(static_cast<LocalDate*>(nullptr)),
         Kind::bufferOverflow},
        {"payload cut short",
         {0, 0, 0, 2, 0, 0, 0x07, 0xE9},
         as(static_cast<InputScope*>(nullptr)),
         Kind::bufferOverflow},
        {"assumption 28 inside a result",
         {0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 28, 0, 0, 0, 0},
         as(static_cast<ParseResult*>(nullptr)),
         Kind::unexpectedEnumCase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader reader(c.bytes);
        // Only BindingInternalError is caught. Something else, such as std::bad_alloc from
        // reserving room for a huge count, would escape the loop and fail the test.
        try {
            c.read(reader);
            ADD_FAILURE() << "read succeeded";
        } catch (const BindingInternalError& e) {
            EXPECT_EQ(e.kind(), c.failure);
        }
    }
}

// ---- buffer lift and lower --------------------------------------------------------------

TEST(BufferLift, TakesExactlyOneValue) {
    EXPECT_EQ(Converter<LocalDate>::lift(fromBytes(bytesOf(date(2025, 3, 3)))), date(2025, 3, 3));

    // The date is complete and readable, so read alone would accept these bytes. lift has the
    // whole buffer to itself and treats a single byte left over as an error, which shows that the
    // two sides disagree about the type.
    std::vector<uint8_t> extra = bytesOf(date(2025, 3, 3));
    extra.push_back(0);
    try {
        Converter<LocalDate>::lift(fromBytes(extra));
        ADD_FAILURE() << "lifted a buffer with a byte left over";
    } catch (const BindingInternalError& e) {
        EXPECT_EQ(e.kind(), Kind::incompleteData);
    }
}

// A record takes at least some bytes, so a null buffer cannot hold one and gets its own kind,
// distinct from an overflow. Text differs: the next test lifts the same null buffer to an empty
// string.
TEST(BufferLift, RefusesANullBuffer) {
    try {
        Converter<ParseResult>::lift(OwnedBuffer(CoreBuffer{}));
        ADD_FAILURE() << "lifted a null buffer";
    } catch (const BindingInternalError& e) {
        EXPECT_EQ(e.kind(), Kind::unexpectedNullPointer);
    }
}

TEST(BufferLift, TextIsTheRawBytes) {
    EXPECT_EQ(Converter<std::string>::lift(OwnedBuffer(CoreBuffer{})), "");
    // At the top level the buffer's own length delimits the text, and no four-byte length stands
    // in front as it does inside a record. Reading one here would take the first four characters
    // for a number.
    EXPECT_EQ(Converter<std::string>::lift(fromBytes(asBytes("0.1.0"))), "0.1.0");
    // Ill-formed text is repaired on this path exactly as in a nested read.
    EXPECT_EQ(Converter<std::string>::lift(fromBytes(asBytes("\x41\xFF"))), "A\xEF\xBF\xBD");
}

TEST(BufferLower, HoldsTheEncodingOrTheRawText) {
    const OwnedBuffer record = Converter<ParseContext>::lower(context());
    const std::vector<uint8_t> recordBytes(record.bytes().begin(), record.bytes().end());
    EXPECT_EQ(recordBytes, bytesOf(context()));
    // The buffer is made to measure: no spare room beyond the encoding.
    EXPECT_EQ(record.get().capacity, record.get().len);

    // Two syllables, the NUL and two syllables are 6 + 1 + 6 = 13 bytes. The length must be given,
    // and the comparison must use the buffer's size, because either would otherwise stop at the
    // NUL.
    const std::string withNul("회의\0메모", 13);
    const OwnedBuffer text = Converter<std::string>::lower(withNul);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes().data()), text.bytes().size()),
              withNul);

    // Empty text lowers to no bytes at all, while an empty sequence still needs its four-byte
    // count of 0. A text in a record would have that prefix too; only the top level drops it.
    EXPECT_EQ(Converter<std::string>::lower("").get().len, 0u);
    EXPECT_EQ(Converter<std::vector<std::string>>::lower({}).get().len, 4u);
}

TEST(BufferLower, CountsBeyondTheEncodingAreRefused) {
    EXPECT_EQ(wireCount(static_cast<std::size_t>(INT32_MAX)), INT32_MAX);
    // The cast comes before the addition, so the sum is formed in size_t and does not overflow
    // int. The largest count that fits passes unchanged; one more throws std::length_error, not a
    // BindingInternalError, and is not wrapped to a negative count.
    EXPECT_THROW(wireCount(static_cast<std::size_t>(INT32_MAX) + 1), std::length_error);
}

}  // namespace
}  // namespace velmoran_core
