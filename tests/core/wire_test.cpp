/*
 * Checks the binary form in which records are exchanged, from both ends: encode turns a value into
 * bytes, and lift reads bytes back into a value or returns false with an error text. Round trips
 * show that the two directions agree with each other, but both could change together unnoticed, so
 * a second group pins exact bytes. A third group feeds broken buffers to lift and compares the
 * messages. The last tests drive Reader and Writer directly, for their behaviour after a failure
 * and at the size limit.
 */
#include "wire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace core::wire {
namespace {

using Bytes = std::vector<uint8_t>;

// Lets a long buffer be written as one piece per field, or a good buffer be extended with stray
// bytes.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The view does not own the bytes, so the vector must outlive every use of it.
std::string_view view(const Bytes& b) {
    return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
}

// A failed encode marks the test as failed but doesn't stop it: the caller gets an empty buffer
// and carries on.
template <class T>
Bytes encoded(const T& v) {
    auto bytes = encode(v);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes{});
}

// Encodes, lifts back and re-encodes: the value and its bytes must both survive.
template <class T>
void expect_round_trip(const char* name, const T& value) {
    SCOPED_TRACE(name);
    const Bytes bytes = encoded(value);
    T back{};
    std::string error;
    // A fatal assertion returns from this helper only, so the remaining records of the calling
    // test are still tried.
    ASSERT_TRUE(lift(view(bytes), back, error)) << error;
    EXPECT_TRUE(back == value);
    EXPECT_EQ(encoded(back), bytes);
}

// The type must be named at the call, since bytes alone don't tell what to read. If lift
// unexpectedly succeeds, the expectation here fails and the caller compares whatever text is in
// error.
template <class T>
std::string lift_error(const Bytes& bytes) {
    T value{};
    std::string error;
    EXPECT_FALSE(lift(view(bytes), value, error));
    return error;
}

// Not a real date: the year is the lowest int32_t, with month 0 and day 255. It must survive
// unchanged, because the wire form carries the numbers without judging them.
const LocalDate min_date{std::numeric_limits<int32_t>::min(), 0, 255};
const LocalDateTime now{{2025, 1, 2}, {23, 59}};
const EventTiming timed{EventTiming::Timed{{{2024, 3, 5}, {14, 30}}, {{2024, 3, 5}, {15, 30}}}};
const EventTiming all_day{EventTiming::AllDay{{-9999, 1, 1}, {9999, 12, 31}}};
const CalendarRef work{"id-1", "업무", "iCloud 계정", true};

// Includes an empty string between two others and the largest uint32_t, so a lost empty element or
// a narrowed number would break the round trip.
SearchFields search_fields() {
    return {{{2025, 1, 1}, {0, 0}},
            {{2025, 1, 8}, {0, 0}},
            true,
            {"회의", "", "리뷰"},
            "업무",
            work,
            SearchKind::count,
            TimeWindow{0, 1440},
            std::numeric_limits<uint32_t>::max(),
            SearchSort::descending};
}

// Mixes set and absent optionals, also inside the list of weekdays, where one ordinal is -1 and
// the other is missing. Negative numbers check that the sign is kept.
AddFields add_fields() {
    return {"스프린트 리뷰",
            timed,
            true,
            false,
            std::nullopt,
            work,
            "회의실 A",
            Recurrence{RecurrenceFrequency::yearly,
                       std::numeric_limits<uint32_t>::max(),
                       {{Weekday::sunday, -1}, {Weekday::monday, std::nullopt}},
                       {-1, 31},
                       LocalDate{2026, 2, 28},
                       0},
            {},
            ""};
}

TEST(Wire, EveryRecordAndEnumerationRoundTrips) {
    expect_round_trip("LocalDate", min_date);
    expect_round_trip("LocalTime", LocalTime{255, 255});
    expect_round_trip("LocalDateTime", now);
    expect_round_trip("OffsetChange", OffsetChange{now, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()});
    expect_round_trip("ZoneOffsets", ZoneOffsets{540, -300, {{now, 60, 120}, {now, 120, 60}}});
    expect_round_trip("CalendarRef", work);
    // Runs the whole context once per kind of scope, because each kind writes a different payload
    // after its tag and the fields that follow must still be read from the right position.
    for (const auto& scope :
         {InputScope{InputScope::Full{}}, InputScope{InputScope::FixedDate{{2025, 1, 2}}},
          InputScope{InputScope::HashtagOnly{all_day}}, InputScope{InputScope::AddOnly{}},
          InputScope{InputScope::SearchOnly{}}}) {
        expect_round_trip("ParseContext", ParseContext{now,
                                                       "Asia/Seoul",
                                                       {work, {"b", "", "", false}},
                                                       "id-1",
                                                       Weekday::sunday,
                                                       scope,
                                                       0u,
                                                       std::numeric_limits<uint32_t>::max()});
    }
    expect_round_trip("EventTiming", all_day);
    expect_round_trip("RecurrenceWeekday", RecurrenceWeekday{Weekday::friday, 5});
    // The optional belongs to a temporary, which lives until the end of this statement, so the
    // reference passed on stays valid during the call.
    expect_round_trip("Recurrence", *add_fields().recurrence);
    expect_round_trip("AddFields", add_fields());
    expect_round_trip("TimeWindow", TimeWindow{65535, 0});
    expect_round_trip("SearchFields", search_fields());
    expect_round_trip("ParseResult add",
                      ParseResult{{Intent::Add{add_fields()}},
                                  {Assumption::meridiemGuessed, Assumption::unsupportedLanguage},
                                  "금요일 3시 스프린트 리뷰"});
    expect_round_trip("ParseResult search", ParseResult{{Intent::Search{search_fields()}}, {}, ""});
    expect_round_trip("ParseResult unknown", ParseResult{{Intent::Unknown{}}, {}, ""});
    expect_round_trip("DateField", DateField{timed, true, false, true, {Assumption::vagueTime}});
    // The type is spelled out because a bare nullopt would not tell the template which optional to
    // lift.
    expect_round_trip("optional DateField", std::optional<DateField>{});
    expect_round_trip("ModelSegments",
                      ModelSegments{IntentKind::search, "제목", "내일 3시", std::nullopt});
    expect_round_trip(
        "FoundEvent",
        std::vector<FoundEvent>{{"k1", "c1", 7, "회의", timed, EventAvailability::unavailable,
                                 AttendeeStatus::inProcess, 540, -600}});
    expect_round_trip("sequence of text", std::vector<std::string>{"", "a", "숨김"});
    const FreeDay day{
        {2025, 3, 30}, {540, 1080}, {{{{2025, 3, 30}, {9, 0}}, {{2025, 3, 30}, {10, 0}}, 60, 120}},
        {"all-day"},   {"a", "b"},  3};
    expect_round_trip("SearchOutcome events",
                      SearchOutcome{SearchOutcome::Events{{{"k", {2025, 1, 1}}}}});
    expect_round_trip("SearchOutcome count", SearchOutcome{SearchOutcome::Count{}});
    expect_round_trip("SearchOutcome freeTime",
                      SearchOutcome{SearchOutcome::FreeTime{{day, day}, true}});
    for (auto kind : {ParseError::Kind::InvalidDateTime, ParseError::Kind::InvalidContext,
                      ParseError::Kind::DateOutOfRange}) {
        expect_round_trip("ParseError", ParseError{kind, "날짜: 일 30"});
    }
    // The bound is a plain number, so it has to be raised by hand when an enumerator with a value
    // of 27 or more is added.
    for (int32_t k = 0; k < 27; ++k) {
        expect_round_trip("Assumption", static_cast<Assumption>(k));
    }
}

// Numbers are written with the high byte first and without padding. The year takes four bytes,
// 2024 being 0x07E8, and month, day, hour and minute take one byte each.
TEST(Wire, KnownByteLayouts) {
    EXPECT_EQ(encoded(LocalDateTime{{2024, 3, 5}, {14, 30}}),
              (Bytes{0x00, 0x00, 0x07, 0xE8, 0x03, 0x05, 0x0E, 0x1E}));
    // A variant starts with a four-byte tag, here 2, followed directly by the fields of the chosen
    // alternative. Full has no fields, so the tag is all there is.
    EXPECT_EQ(encoded(InputScope{InputScope::FixedDate{{2025, 1, 2}}}),
              (Bytes{0, 0, 0, 2, 0x00, 0x00, 0x07, 0xE9, 0x01, 0x02}));
    EXPECT_EQ(encoded(InputScope{InputScope::Full{}}), (Bytes{0, 0, 0, 1}));
    // A sequence is a four-byte count and then its elements; each enumerator takes four bytes.
    EXPECT_EQ(encoded(std::vector<Assumption>{Assumption::titleMissing, Assumption::dateMissing}),
              (Bytes{0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 9}));
    EXPECT_EQ(encoded(std::optional<std::string>{}), (Bytes{0}));
    EXPECT_EQ(encoded(std::vector<SearchHit>{}), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(encoded(std::string{}), (Bytes{0, 0, 0, 0}));
    // The length counts UTF-8 bytes, not characters: two Hangul syllables of three bytes each give
    // 6.
    EXPECT_EQ(encoded(std::string("회의")),
              (Bytes{0, 0, 0, 6, 0xED, 0x9A, 0x8C, 0xEC, 0x9D, 0x98}));
    EXPECT_EQ(encoded(SearchOutcome{SearchOutcome::Count{}}), (Bytes{0, 0, 0, 2, 0, 0, 0, 0}));
    // One byte says whether a value follows. -2 is then stored in two's complement as FF FF FF FE.
    EXPECT_EQ(encoded(std::optional<int32_t>{-2}), (Bytes{1, 0xFF, 0xFF, 0xFF, 0xFE}));
    // Both bounds are 16 bits wide: 1440 is 0x05A0.
    EXPECT_EQ(encoded(TimeWindow{0x0102, 1440}), (Bytes{0x01, 0x02, 0x05, 0xA0}));
    EXPECT_EQ(encoded(ParseError{ParseError::Kind::DateOutOfRange, "x"}),
              (Bytes{0, 0, 0, 3, 0, 0, 0, 1, 'x'}));
}

// A complete context with its lists empty and its optionals absent. The month byte is 0x0D, so the
// layout is correct while the date does not exist. The order of the pieces must match the order in
// which the fields are read.
const Bytes context_bytes = concat({{0x00, 0x00, 0x07, 0xE9, 0x0D, 0x01, 0x09, 0x00},  // 2025-13-01
                                    {0, 0, 0, 0},                                      // time zone
                                    {0, 0, 0, 0},                                      // calendars
                                    {0},                                               // default id
                                    {0, 0, 0, 1},                                      // monday
                                    {0, 0, 0, 1},                                      // full
                                    {0},
                                    {0}});

// lift checks the form of the buffer only, so month 13 comes through; a caller can't take a lifted
// date to be a real one.
TEST(Wire, ReadsLayoutWithoutCheckingValues) {
    ParseContext context;
    std::string error;
    ASSERT_TRUE(lift(view(context_bytes), context, error)) << error;
    EXPECT_EQ(context.now.date.month, 13);
}

TEST(Wire, MalformedBuffersFailWithTheirMessages) {
    // Writes a tag with the high byte first, as the reader expects it. The conversion to unsigned
    // comes before the shifts, so a negative tag would be split by its bit pattern.
    const auto enum_tag = [](int32_t tag) {
        return Bytes{static_cast<uint8_t>(static_cast<uint32_t>(tag) >> 24),
                     static_cast<uint8_t>(static_cast<uint32_t>(tag) >> 16),
                     static_cast<uint8_t>(static_cast<uint32_t>(tag) >> 8),
                     static_cast<uint8_t>(tag)};
    };
    EXPECT_EQ(lift_error<bool>({2}), "unexpected byte for Boolean");
    EXPECT_EQ(lift_error<std::optional<uint32_t>>({2}), "unexpected tag byte for Option");
    // Tags count from 1, so 0 is refused. The next line shows that the tag is read as signed: four
    // FF bytes are reported as -1.
    EXPECT_EQ(lift_error<Weekday>(enum_tag(0)), "Invalid Weekday enum value: 0");
    EXPECT_EQ(lift_error<Weekday>({0xFF, 0xFF, 0xFF, 0xFF}), "Invalid Weekday enum value: -1");
    EXPECT_EQ(lift_error<InputScope>(enum_tag(6)), "Invalid InputScope enum value: 6");
    EXPECT_EQ(lift_error<EventTiming>(enum_tag(3)), "Invalid EventTiming enum value: 3");
    EXPECT_EQ(lift_error<SearchSort>(enum_tag(3)), "Invalid SearchSort enum value: 3");
    EXPECT_EQ(lift_error<SearchKind>(enum_tag(4)), "Invalid SearchKind enum value: 4");
    EXPECT_EQ(lift_error<IntentKind>(enum_tag(4)), "Invalid IntentKind enum value: 4");
    EXPECT_EQ(lift_error<EventAvailability>(enum_tag(6)),
              "Invalid EventAvailability enum value: 6");
    EXPECT_EQ(lift_error<AttendeeStatus>(enum_tag(10)), "Invalid AttendeeStatus enum value: 10");

    // A buffer must be used up completely. The context itself reads correctly here, and the three
    // bytes after it make the call fail.
    EXPECT_EQ(lift_error<ParseContext>(concat({context_bytes, {1, 2, 3}})),
              "junk data left in buffer after lifting (count: 3)");
    // The message gives the bytes left and then the bytes wanted: the length says 10, but only 4
    // follow it.
    EXPECT_EQ(lift_error<std::string>({0, 0, 0, 10, 'a', 'b', 'c', 'd'}),
              "not enough bytes remaining in buffer (4 < 10)");
    EXPECT_EQ(lift_error<LocalDateTime>({0, 0, 7}), "not enough bytes remaining in buffer (3 < 4)");
    EXPECT_EQ(lift_error<ParseContext>({}), "not enough bytes remaining in buffer (0 < 4)");
    // These four only require some message, so its wording may change. The first two have the sign
    // bit set in their length or count; the last two have a correct length but ill-formed UTF-8,
    // where 0x28 can't follow 0xC3.
    EXPECT_FALSE(lift_error<std::string>({0xFF, 0xFF, 0xFF, 0xFF}).empty());
    EXPECT_FALSE(lift_error<std::vector<std::string>>({0x80, 0, 0, 0}).empty());
    EXPECT_FALSE(lift_error<std::string>({0, 0, 0, 2, 0xC3, 0x28}).empty());
    EXPECT_FALSE(lift_error<std::string>({0, 0, 0, 3, 0xED, 0xA0, 0x80}).empty());  // surrogate
}

// The count is 2,147,483,647 in both cases. The byte vector reads its two elements first and fails
// on the third, which is why the message asks for 1 byte, while the first event already lacks the
// 4 bytes of its first read.
TEST(Wire, HugeCountFailsOnTheBytesThatAreMissing) {
    // A count near the limit with nothing behind it must fail cleanly, not allocate.
    EXPECT_EQ(lift_error<std::vector<FoundEvent>>({0x7F, 0xFF, 0xFF, 0xFF}),
              "not enough bytes remaining in buffer (0 < 4)");
    EXPECT_EQ(lift_error<std::vector<uint8_t>>({0x7F, 0xFF, 0xFF, 0xFF, 1, 2}),
              "not enough bytes remaining in buffer (0 < 1)");
}

// The first read consumes the 2 and fails. The second then has one byte where it needs four, yet
// the error still names the Boolean, so the message points to the original cause and not to what
// followed from it.
TEST(Wire, FirstFailureIsKept) {
    const Bytes bytes{2, 0};
    Reader r(view(bytes));
    bool b;
    uint32_t u;
    EXPECT_FALSE(r.boolean(b));
    EXPECT_FALSE(r.u32(u));
    EXPECT_EQ(r.error(), "unexpected byte for Boolean");
}

// The largest int32_t is still accepted, and one more is refused. The refusal sets tooLong, which
// stays false until then. Only the count is written, so no huge container is needed to reach the
// limit.
TEST(Wire, CountsBeyondSigned32BitAreNotWritten) {
    Writer w;
    EXPECT_TRUE(w.count(static_cast<std::size_t>(std::numeric_limits<int32_t>::max())));
    EXPECT_FALSE(w.tooLong());
    EXPECT_FALSE(w.count(static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) + 1));
    EXPECT_TRUE(w.tooLong());
}

}  // namespace
}  // namespace core::wire
