// The exported functions, called through the shared library as the app calls them.
#include <gtest/gtest.h>

#include <string>

#include "velmoran_core.h"

namespace {

// Copies the bytes out by length, so NULs survive and the text stays valid after the buffer is
// freed. Null data reads as an empty string.
std::string text_of(const CoreBuffer& b) {
    return b.data ? std::string(reinterpret_cast<const char*>(b.data), b.len) : std::string();
}

// Frees a buffer the core returned and expects success. The struct is passed by value, so the
// caller's copy keeps a dead pointer: read the text first, then free. An empty buffer with null
// data is accepted too.
void free_buffer(CoreBuffer b) {
    CallStatus status{};
    velmoran_core_buffer_free(b, &status);
    EXPECT_EQ(status.code, 0);
}

// The numbers are pinned exactly, so a change to one of them on the core's side has to be made
// here as well.
TEST(CInterface, ContractConstants) {
    EXPECT_EQ(velmoran_core_contract_version(), 30u);
    EXPECT_EQ(velmoran_core_checksum_core_version(), 26360);
    EXPECT_EQ(velmoran_core_checksum_parse_input(), 26513);
    EXPECT_EQ(velmoran_core_checksum_read_date_field(), 8081);
    EXPECT_EQ(velmoran_core_checksum_resolve_input(), 7521);
    EXPECT_EQ(velmoran_core_checksum_run_search(), 10888);
}

TEST(CInterface, CoreVersion) {
    CallStatus status{};
    CoreBuffer version = velmoran_core_core_version(&status);
    EXPECT_EQ(status.code, 0);
    // The length is that of "0.1.0" without a terminating NUL, and the capacity matches it
    // exactly.
    EXPECT_EQ(version.len, 5u);
    EXPECT_EQ(version.capacity, 5u);
    EXPECT_EQ(text_of(version), "0.1.0");
    free_buffer(version);
}

TEST(CInterface, BufferFromBytes) {
    const uint8_t bytes[] = {1, 2, 3};
    struct Case {
        const char* name;
        ByteView view;
        int8_t code;
        uint64_t len;
    };
    // A view is a signed length and a pointer. Zero length is valid with or without data; a
    // negative length, or a length without data, gives status 2.
    const Case cases[] = {
        {"empty, null data", {0, nullptr}, 0, 0},
        {"empty, non-null data", {0, bytes}, 0, 0},
        {"three bytes", {3, bytes}, 0, 3},
        {"negative length", {-1, bytes}, 2, 0},
        {"null data with a length", {3, nullptr}, 2, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        CallStatus status{};
        CoreBuffer b = velmoran_core_buffer_from_bytes(tc.view, &status);
        EXPECT_EQ(status.code, tc.code);
        EXPECT_EQ(b.len, tc.len);
        EXPECT_EQ(b.capacity, tc.len);
        if (tc.code == 0) {
            // Success leaves the zero-initialised error buffer alone, so there is nothing to free
            // on this branch.
            EXPECT_EQ(status.errorBuffer.data, nullptr);
            if (tc.len > 0) {
                EXPECT_NE(b.data, bytes);  // a copy
                EXPECT_EQ(text_of(b), std::string("\1\2\3", 3));
            }
        } else {
            // On failure the roles swap: the result is empty and the error buffer holds a message
            // that the caller must free.
            EXPECT_EQ(b.data, nullptr);
            EXPECT_FALSE(text_of(status.errorBuffer).empty());
            free_buffer(status.errorBuffer);
        }
        // Runs for failures as well, since the empty buffer they return is valid to free.
        free_buffer(b);
    }
}

TEST(CInterface, BufferFreeChecksTheBuffer) {
    free_buffer(CoreBuffer{0, 0, nullptr});

    // Stack memory that the core did not allocate, used to show that a buffer with mismatched
    // counts is refused before its data is released. The other two have a nonzero count but no
    // data.
    uint8_t local[4] = {};
    for (CoreBuffer bad :
         {CoreBuffer{2, 4, local}, CoreBuffer{1, 0, nullptr}, CoreBuffer{0, 1, nullptr}}) {
        CallStatus status{};
        velmoran_core_buffer_free(bad, &status);  // releasing `local` would crash
        EXPECT_EQ(status.code, 2);
        EXPECT_FALSE(text_of(status.errorBuffer).empty());
        free_buffer(status.errorBuffer);
    }
}

}  // namespace

// ---- velmoran_core_run_search -------------------------------------------------------------

namespace search_call {

// Just enough of the byte encoding to build the arguments: big-endian integers,
// length-prefixed texts and sequences, tagged optionals and enumerations.
struct Bytes {
    std::string b;

    Bytes& u8(uint8_t v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    // The high byte goes first: 540 is 0x021C and becomes 02 1C. The casts keep the low eight
    // bits, which is what splits the number.
    Bytes& u16(uint16_t v) { return u8(static_cast<uint8_t>(v >> 8)).u8(static_cast<uint8_t>(v)); }
    Bytes& u32(uint32_t v) {
        return u16(static_cast<uint16_t>(v >> 16)).u16(static_cast<uint16_t>(v));
    }
    // The cast keeps the two's complement bits, so -1 becomes four FF bytes.
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    // The prefix counts bytes, not characters: 회의 is written as the length 6 followed by six
    // bytes.
    Bytes& text(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        b += s;
        return *this;
    }
    // Six bytes: a four-byte year, then month and day. 2025-03-03 is 00 00 07 E9 03 03. No check
    // is made, so invalid dates can be encoded.
    Bytes& date(int32_t y, int m, int d) {
        return i32(y).u8(static_cast<uint8_t>(m)).u8(static_cast<uint8_t>(d));
    }
    Bytes& date_time(int32_t y, int m, int d, int hour, int minute) {
        return date(y, m, d).u8(static_cast<uint8_t>(hour)).u8(static_cast<uint8_t>(minute));
    }
    // Appends without a length prefix; a sequence writes its own count before the items.
    Bytes& raw(const Bytes& other) {
        b += other.b;
        return *this;
    }
};

// The core copies the bytes, so a temporary Bytes is fine as an argument. The returned buffer
// belongs to the call it is passed to and is not freed by the tests.
CoreBuffer buffer(const Bytes& bytes) {
    CallStatus status{};
    CoreBuffer out =
        velmoran_core_buffer_from_bytes(ByteView{static_cast<int32_t>(bytes.b.size()),
                                                 reinterpret_cast<const uint8_t*>(bytes.b.data())},
                                        &status);
    EXPECT_EQ(status.code, 0);
    return out;
}

// A SearchFields over 2025-03-03 09:00-18:00: tags 1 events, 2 freeTime, 3 count.
Bytes search(int32_t kind, bool freeFields = false) {
    Bytes s;
    s.date_time(2025, 3, 3, 9, 0).date_time(2025, 3, 3, 18, 0).u8(1);
    s.i32(0);       // keywords
    s.u8(0).u8(0);  // calendarTag, calendar
    s.i32(kind);
    // Each optional starts with a presence byte. With the free fields come a window of 540 to
    // 1080, which is 09:00 to 18:00 in minutes, and a minimum of 30; otherwise two zero bytes mark
    // both as absent. Nothing ties this flag to kind, so a free-time caller passes 2 and true
    // together.
    if (freeFields) {
        s.u8(1).u16(540).u16(1080).u8(1).u32(30);
    } else {
        s.u8(0).u8(0);
    }
    return s.i32(1);  // ascending
}

// A timed busy event at +540.
Bytes event(const std::string& key, int startHour, int endHour, int32_t attendance = 4) {
    Bytes e;
    e.text(key).text("cal").u32(0).text("회의");
    // Tag 2 introduces a timed timing, followed by two date-times; an all-day one has tag 1 and
    // two plain dates.
    e.i32(2).date_time(2025, 3, 3, startHour, 0).date_time(2025, 3, 3, endHour, 0);
    // Availability, attendance, then the two offsets. Attendance is a raw tag, so a test can pass
    // one that no enumerator has.
    return e.i32(2).i32(attendance).i32(540).i32(540);
}

// The count comes first and the items follow unseparated, so each item must be encoded completely
// or the next is misread. An empty list is four zero bytes.
Bytes events(const std::vector<Bytes>& items) {
    Bytes out;
    out.i32(static_cast<int32_t>(items.size()));
    for (const Bytes& item : items) out.raw(item);
    return out;
}

Bytes no_ids() { return Bytes{}.i32(0); }
// Two offsets of 540 minutes and an empty sequence, 12 bytes in total.
Bytes seoul() { return Bytes{}.i32(540).i32(540).i32(0); }

Bytes context() {
    Bytes c;
    c.date_time(2025, 3, 3, 8, 0).text("Asia/Seoul");
    // The id "cal" is the one event() uses, so the events belong to a calendar this context knows.
    c.i32(1).text("cal").text("업무").text("").u8(1);  // calendars
    c.u8(0);                                           // defaultCalendarId
    c.i32(1).i32(1);                                   // monday, full
    return c.u8(0).u8(0);
}

struct Outcome {
    int8_t code;
    std::string result;
    std::string error;
};

// One call from encoding to clean-up. The result and error texts are copied out before both
// buffers are freed, and that happens for success and failure alike, as an unused buffer is empty.
Outcome run(const Bytes& s, const Bytes& e, const Bytes& ids, const Bytes& zone, const Bytes& ctx) {
    CallStatus status{};
    CoreBuffer result = velmoran_core_run_search(buffer(s), buffer(e), buffer(ids), buffer(zone),
                                                 buffer(ctx), &status);
    Outcome out{status.code, text_of(result), text_of(status.errorBuffer)};
    free_buffer(result);
    free_buffer(status.errorBuffer);
    return out;
}

}  // namespace search_call

TEST(CInterfaceRunSearch, CountWithNoHits) {
    using namespace search_call;
    const Outcome o = run(search(3), events({}), no_ids(), seoul(), context());
    EXPECT_EQ(o.code, 0);
    // Tag 2 for the count, then a sequence of zero hits. The explicit length of 8 is needed
    // because the literal is full of NULs.
    EXPECT_EQ(o.result, std::string("\0\0\0\2\0\0\0\0", 8));
    EXPECT_EQ(o.error, "");
}

TEST(CInterfaceRunSearch, HitsAndFreeDaysAreLowered) {
    using namespace search_call;
    // The later event is passed first; the expected bytes list a before b, so the core sorts by
    // start for the ascending order.
    const Outcome listed = run(search(1), events({event("b", 12, 13), event("a", 10, 11)}),
                               no_ids(), seoul(), context());
    EXPECT_EQ(listed.code, 0);
    Bytes hits;
    hits.i32(1).i32(2).text("a").date(2025, 3, 3).text("b").date(2025, 3, 3);
    EXPECT_EQ(listed.result, hits.b);

    // The hidden id matches no event's calendar, so the event from 10 to 17 still blocks time. Out
    // of the window 9 to 18 that leaves 9 to 10 and 17 to 18, both longer than the 30-minute
    // minimum.
    const Outcome free = run(search(2, true), events({event("a", 10, 17)}),
                             Bytes{}.i32(1).text("other"), seoul(), context());
    EXPECT_EQ(free.code, 0);
    Bytes days;
    days.i32(3).i32(1);                               // freeTime, one day
    days.date(2025, 3, 3).u16(540).u16(1080).i32(2);  // date, window, two slots
    // A slot is its start, its end and the offset at each, 8 + 8 + 4 + 4 = 24 bytes.
    days.date_time(2025, 3, 3, 9, 0).date_time(2025, 3, 3, 10, 0).i32(540).i32(540);
    days.date_time(2025, 3, 3, 17, 0).date_time(2025, 3, 3, 18, 0).i32(540).i32(540);
    days.i32(0).i32(1).text("a").u32(0);  // shown, overlapping, hidden count
    days.u8(0);                           // not truncated
    EXPECT_EQ(free.result, days.b);
}

TEST(CInterfaceRunSearch, ParseErrorIsStatusOne) {
    using namespace search_call;
    Bytes reversed;
    // Start and end are both 09:00, so an empty range is refused as well as a reversed one. It is
    // written out by hand because search() fixes its range.
    reversed.date_time(2025, 3, 3, 9, 0).date_time(2025, 3, 3, 9, 0).u8(1).i32(0).u8(0).u8(0);
    reversed.i32(1).u8(0).u8(0).i32(1);
    const Outcome o = run(reversed, events({}), no_ids(), seoul(), context());
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.result, "");
    const std::string detail = "검색 구간의 끝이 시작보다 뒤가 아니다";
    // The error buffer holds an encoded ParseError here, a kind tag and the detail, whereas status
    // 2 comes with a plain message.
    EXPECT_EQ(o.error, Bytes{}.i32(2).text(detail).b);
}

TEST(CInterfaceRunSearch, TheFirstArgumentThatFailsToLiftIsNamed) {
    using namespace search_call;
    // One byte more than a valid zone: lifting must use up an argument to its end, and the excess
    // is an error.
    Bytes junk = seoul();
    junk.u8(0);
    struct Case {
        const char* name;
        Bytes search, events, ids, zone, context;
        std::string message;
    };
    // In the first case search and zone are both broken and search is named, as it is lifted
    // first. Its single byte is too short for the four-byte year, hence 1 < 4; the empty context
    // fails on the same field with 0 < 4.
    const Case cases[] = {
        {"search and zone malformed", Bytes{}.u8(1), events({}), no_ids(), Bytes{}.u8(1), context(),
         "Failed to convert arg 'search':\nnot enough bytes remaining in buffer (1 < 4)"},
        {"attendance tag 10", search(1), events({event("a", 10, 11, 10)}), no_ids(), seoul(),
         context(), "Failed to convert arg 'events':\nInvalid AttendeeStatus enum value: 10"},
        {"availability tag 6", search(1),
         Bytes{}
             .i32(1)
             .text("a")
             .text("c")
             .u32(0)
             .text("t")
             .i32(1)
             .date(2025, 3, 3)
             .date(2025, 3, 4)
             .i32(6),
         no_ids(), seoul(), context(),
         "Failed to convert arg 'events':\nInvalid EventAvailability enum value: 6"},
        {"ids with a byte left", search(1), events({}), Bytes{}.i32(0).u8(7), seoul(), context(),
         "Failed to convert arg 'hidden_calendar_ids':\njunk data left in buffer after lifting "
         "(count: 1)"},
        {"zone with a byte left", search(1), events({}), no_ids(), junk, context(),
         "Failed to convert arg 'zone':\njunk data left in buffer after lifting (count: 1)"},
        {"empty context", search(1), events({}), no_ids(), seoul(), Bytes{},
         "Failed to convert arg 'context':\nnot enough bytes remaining in buffer (0 < 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.search, c.events, c.ids, c.zone, c.context);
        EXPECT_EQ(o.code, 2);
        // A failed lift returns no partial result, and the message is compared in full, line break
        // included.
        EXPECT_EQ(o.result, "");
        EXPECT_EQ(o.error, c.message);
    }
}

// ---- velmoran_core_parse_input, velmoran_core_read_date_field, velmoran_core_resolve_input --

namespace parse_call {

// Big-endian integers, length-prefixed texts: the little of the byte encoding these calls need.
struct Bytes {
    std::string b;

    // Takes an int to spare callers the casts; the low eight bits are kept.
    Bytes& u8(int v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    // Works on the unsigned value so that the shifts are well defined for negatives, and emits the
    // highest byte first: 27 becomes 00 00 00 1B.
    Bytes& i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (const int shift : {24, 16, 8, 0}) u8(static_cast<int>((u >> shift) & 0xFF));
        return *this;
    }
    Bytes& text(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        b += s;
        return *this;
    }
    Bytes& date_time(int32_t y, int m, int d, int hour, int minute) {
        return i32(y).u8(m).u8(d).u8(hour).u8(minute);
    }
};

// Accepts plain strings as well as encoded bytes. A text that is itself an argument travels raw,
// while a text inside a record carries a length prefix.
CoreBuffer buffer(const std::string& bytes) {
    CallStatus status{};
    CoreBuffer out =
        velmoran_core_buffer_from_bytes(ByteView{static_cast<int32_t>(bytes.size()),
                                                 reinterpret_cast<const uint8_t*>(bytes.data())},
                                        &status);
    EXPECT_EQ(status.code, 0);
    return out;
}

// now: Wednesday 2025-03-05 10:00, weeks from Monday, scope full, no default lengths; one
// writable calendar 업무 (id work).
Bytes context(const char* defaultCalendarId = nullptr) {
    Bytes c;
    c.date_time(2025, 3, 5, 10, 0).text("Asia/Seoul");
    c.i32(1).text("work").text("업무").text("local").u8(1);
    // A null pointer means the optional is absent, which differs from a present but empty id.
    if (defaultCalendarId) {
        c.u8(1).text(defaultCalendarId);
    } else {
        c.u8(0);
    }
    c.i32(1).i32(1);  // monday, full
    return c.u8(0).u8(0);
}

// Tag 1 is the add intent, and the closing zero byte leaves the last optional absent.
Bytes segments(const std::string& title, const std::string& dateText) {
    return Bytes{}.i32(1).text(title).text(dateText).u8(0);
}

struct Outcome {
    int8_t code;
    std::string result;
    std::string error;
};

// The status comes by reference because callers make the C call in the same argument list. The
// order of evaluating arguments is unspecified, so a copy could be taken before the call filled it
// in.
Outcome finish(CoreBuffer result, CallStatus& status) {
    Outcome out{status.code, text_of(result), text_of(status.errorBuffer)};
    free_buffer(result);
    free_buffer(status.errorBuffer);
    return out;
}

Outcome parse(const std::string& line, const Bytes& ctx) {
    CallStatus status{};
    return finish(velmoran_core_parse_input(buffer(line), buffer(ctx.b), &status), status);
}

Outcome date_field(const std::string& text, const Bytes& ctx) {
    CallStatus status{};
    return finish(velmoran_core_read_date_field(buffer(text), buffer(ctx.b), &status), status);
}

Outcome resolve(const std::string& line, const Bytes& segs, const Bytes& ctx) {
    CallStatus status{};
    return finish(velmoran_core_resolve_input(buffer(line), buffer(segs.b), buffer(ctx.b), &status),
                  status);
}

}  // namespace parse_call

TEST(CInterfaceParseInput, AddIsLoweredAsAParseResult) {
    using namespace parse_call;
    // Now is Wednesday 5 March, so the Friday is 7 March. The bare hour 3 is read as 15:00 and
    // marked as guessed, and with no length given or configured the event lasts two hours, to
    // 17:00.
    const Outcome o = parse("금요일 3시 스프린트 리뷰", context());
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.error, "");
    Bytes expected;
    // An add: its title, a timed timing, the time said but not the duration.
    expected.i32(1).text("스프린트 리뷰");
    expected.i32(2).date_time(2025, 3, 7, 15, 0).date_time(2025, 3, 7, 17, 0);
    expected.u8(1).u8(0);
    // No tag, calendar, place, rule, alarms or notes.
    expected.u8(0).u8(0).u8(0).u8(0).i32(0).u8(0);
    // A sequence of two tags, its count first.
    expected.i32(2).i32(1).i32(3);              // meridiemGuessed, defaultDuration
    expected.text("금요일 3시 스프린트 리뷰");  // modelText
    EXPECT_EQ(o.result, expected.b);
}

TEST(CInterfaceParseInput, SearchAndUnknownAreLowered) {
    using namespace parse_call;
    const Outcome search = parse("이번 주 일정 뭐 있어?", context());
    EXPECT_EQ(search.code, 0);
    Bytes expected;
    // The week containing Wednesday 5 March runs from Monday 3 March to midnight on Monday 10
    // March, seven days from the configured week start.
    expected.i32(2).date_time(2025, 3, 3, 0, 0).date_time(2025, 3, 10, 0, 0).u8(1);
    expected.i32(0).u8(0).u8(0);  // no keywords, tag or calendar
    expected.i32(1).u8(0).u8(0);  // events, no free window or minimum
    expected.i32(1);              // ascending
    expected.i32(0).text("이번 주 일정 뭐 있어?");
    EXPECT_EQ(search.result, expected.b);

    // Text is taken without a UTF-8 check; ill-formed bytes read as U+FFFD.
    const Outcome latin = parse("meeting \xFF", context());
    EXPECT_EQ(latin.code, 0);
    EXPECT_EQ(latin.result, Bytes{}.i32(3).i32(1).i32(27).text("").b);
}

TEST(CInterfaceParseInput, ArgumentAndContextFailures) {
    using namespace parse_call;
    Bytes junk = context();
    // The added byte spoils the encoding, not the content, so the failure is a lift error with
    // status 2.
    junk.u8(0);
    const Outcome lifted = parse("내일 회의", junk);
    EXPECT_EQ(lifted.code, 2);
    EXPECT_EQ(lifted.result, "");
    EXPECT_EQ(
        lifted.error,
        "Failed to convert arg 'context':\njunk data left in buffer after lifting (count: 1)");

    // Here the context lifts well, but its default id "home" is not among its calendars. That is
    // the core's own ParseError, with status 1.
    const Outcome unknown_default = parse("내일 회의", context("home"));
    EXPECT_EQ(unknown_default.code, 1);
    EXPECT_EQ(unknown_default.result, "");
    EXPECT_EQ(unknown_default.error,
              Bytes{}.i32(2).text("defaultCalendarId가 calendars에 없다").b);  // InvalidContext

    // The same line with a listed id succeeds, so the failure above comes from the unknown id and
    // not from a default being present.
    EXPECT_EQ(parse("내일 회의", context("work")).code, 0);
}

TEST(CInterfaceReadDateField, OptionalDateField) {
    using namespace parse_call;
    const Outcome blank = date_field("   ", context());
    EXPECT_EQ(blank.code, 0);
    // An absent optional is a single zero byte and still a success, not an error.
    EXPECT_EQ(blank.result, std::string(1, '\0'));

    const Outcome field = date_field("내일 3시", context());
    EXPECT_EQ(field.code, 0);
    Bytes expected;
    // The presence byte, then a timed timing: tomorrow is 6 March, with 3 read as 15:00 and two
    // hours added.
    expected.u8(1).i32(2).date_time(2025, 3, 6, 15, 0).date_time(2025, 3, 6, 17, 0);
    expected.u8(1).u8(1).u8(0);     // date and time said, duration not
    expected.i32(2).i32(1).i32(3);  // meridiemGuessed, defaultDuration
    EXPECT_EQ(field.result, expected.b);

    Bytes junk = context();
    // Two extra bytes, so that the reported count must be the real remainder and not a fixed 1.
    junk.u8(9).u8(9);
    const Outcome lifted = date_field("내일", junk);
    EXPECT_EQ(lifted.code, 2);
    EXPECT_EQ(
        lifted.error,
        "Failed to convert arg 'context':\njunk data left in buffer after lifting (count: 2)");
}

TEST(CInterfaceResolveInput, SegmentsCompleteTheAdd) {
    using namespace parse_call;
    // The line alone names no date. Title and date both come from the segments, giving 팀 회의 on 6
    // March from 15:00 to 17:00.
    const Outcome o = resolve("회의", segments("팀 회의", "내일 3시"), context());
    EXPECT_EQ(o.code, 0);
    Bytes expected;
    expected.i32(1).text("팀 회의");
    expected.i32(2).date_time(2025, 3, 6, 15, 0).date_time(2025, 3, 6, 17, 0).u8(1).u8(0);
    expected.u8(0).u8(0).u8(0).u8(0).i32(0).u8(0);
    expected.i32(0).text("회의");  // dateMissing removed; the parse's model text
    EXPECT_EQ(o.result, expected.b);

    // The segments are lifted before the context, and named.
    const Outcome bad = resolve("회의", Bytes{}.i32(4), context("home"));
    // The tag 4 is refused as soon as it is read; otherwise the absent fields after it would give
    // a message about too few bytes. The context's unknown default id is not reached.
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.error, "Failed to convert arg 'segments':\nInvalid IntentKind enum value: 4");

    // Empty title and date texts are valid segments, so lifting succeeds and the context's own
    // error comes through with status 1.
    const Outcome context_error = resolve("회의", segments("", ""), context("home"));
    EXPECT_EQ(context_error.code, 1);
    EXPECT_EQ(context_error.error, Bytes{}.i32(2).text("defaultCalendarId가 calendars에 없다").b);
}
