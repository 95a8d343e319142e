// The five core functions against the core itself: for each call the bindings' answer,
// written back into bytes, must equal what the exported C function returns for the same
// argument bytes (its result, or its ParseError when it reports one).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VelmoranCore/Converter.h"
#include "VelmoranCore/CoreCall.h"
#include "VelmoranCore/CoreFunctions.h"
#include "records.h"  // the core's own records and encoder
#include "samples.h"
#include "velmoran_core.h"
#include "wire.h"

namespace velmoran_core {
namespace {

using namespace testing_samples;
using Kind = BindingInternalError::Kind;

// A call's answer as bytes: status 0 with the result, or status 1 with the ParseError.
struct Answer {
    int8_t code = 0;
    std::vector<uint8_t> bytes;
    // Code and bytes both count, so a ParseError whose bytes happened to equal a result would
    // still compare unequal.
    friend bool operator==(const Answer&, const Answer&) = default;
};

// GoogleTest prints a failed comparison through this operator. The casts to int matter: a stream
// treats int8_t and uint8_t as characters and would print them raw.
std::ostream& operator<<(std::ostream& os, const Answer& a) {
    os << "status " << int{a.code} << ", " << a.bytes.size() << " bytes:";
    for (const uint8_t b : a.bytes) os << ' ' << int{b};
    return os;
}

// handOver gives the buffer up to the C function that receives it, and nothing here frees it
// afterwards, so one argument serves one call. Byte vectors pick this overload; strings and
// literals pick the one below.
CoreBuffer argument(std::span<const uint8_t> bytes) { return fromBytes(bytes).handOver(); }
CoreBuffer argument(std::string_view text) { return fromBytes(asBytes(text)).handOver(); }

// A copy is needed because the owners in direct end with that function, while the Answer lives on.
std::vector<uint8_t> copyOf(const OwnedBuffer& b) { return {b.bytes().begin(), b.bytes().end()}; }

// Calls a C function directly; `call` gets the status pointer.
Answer direct(const std::function<CoreBuffer(CallStatus*)>& call) {
    CallStatus status{};
    // The call has to come first, since it fills status.errorBuffer, which the next line takes
    // over. Both buffers get an owner before the status is looked at, whichever of them the answer
    // then uses.
    const OwnedBuffer result(call(&status));
    const OwnedBuffer error(status.errorBuffer);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. With a status
    // such as 2 the failure is recorded, and the code and error bytes still go into the caller's
    // comparison.
    EXPECT_TRUE(status.code == 0 || status.code == 1) << "status " << int{status.code};
    return {status.code, status.code == 0 ? copyOf(result) : copyOf(error)};
}

// Writes the returned C++ value back into bytes, so a field lost or altered on the way in from the
// core shows up as a difference. ParseError alone is caught: a BindingInternalError escapes and
// fails the test.
template <class Call>
Answer viaBindings(Call&& call) {
    try {
        return {0, bytesOf(call())};
    } catch (const ParseError& e) {
        return {1, bytesOf(e)};
    }
}

// Among these are empty and blank lines, an impossible date, a line with a NUL inside and one
// starting with bytes that UTF-8 never uses. The NUL line needs its length spelled out: two
// syllables of 3 bytes, the NUL and two more syllables make 6 + 1 + 6 = 13, where a plain literal
// would end after 6.
const std::vector<std::string> kLines{
    "내일 3시 회의",
    "다음 주 금요일 오후 2시부터 4시까지 팀 회의 #업무",
    "#개인 3월 5일 하루 종일 휴가",
    "#없는달력 점심 약속",
    "매주 월요일 9시 스탠드업",
    "이번 주 회의 일정",
    "지난달 병원 언제 갔지",
    "내일 오후 빈 시간",
    "이번 주 회의 몇 개",
    "2월 30일 회의",
    "모레 밤 11시부터 새벽 1시까지 배포",
    "",
    "   ",
    "hello world",
    std::string("회의\0메모", 13),
    "\xFF\xFE 회의",
};

// Five different scopes, plus a context whose default calendar id is not in its calendar list,
// which the core answers with a ParseError. The names go into the failure trace.
std::vector<std::pair<std::string, ParseContext>> contexts() {
    return {
        {"full", context()},
        {"fixedDate", context(InputScope{InputScope::FixedDate{date(2025, 3, 10)}})},
        {"hashtagOnly", context(InputScope{InputScope::HashtagOnly{
                            timed(at(2025, 3, 4, 9, 0), at(2025, 3, 4, 10, 0))}})},
        {"addOnly", context(InputScope{InputScope::AddOnly{}})},
        {"searchOnly", context(InputScope{InputScope::SearchOnly{}})},
        {"unknown default calendar", context(InputScope{InputScope::Full{}}, "없는 달력")},
    };
}

TEST(CoreFunctions, CoreVersion) { EXPECT_EQ(coreVersion(), "0.1.0"); }

TEST(CoreFunctions, ParseInputAnswersAsTheCoreDoes) {
    int errors = 0;
    // Six contexts times sixteen lines give 96 comparisons. The arguments are encoded afresh
    // inside the lambda because the call uses them up.
    for (const auto& [name, ctx] : contexts()) {
        for (const std::string& line : kLines) {
            SCOPED_TRACE(name + ": " + line);
            const Answer expected = direct([&](CallStatus* s) {
                return velmoran_core_parse_input(argument(line), argument(bytesOf(ctx)), s);
            });
            EXPECT_EQ(viaBindings([&] { return parseInput(line, ctx); }), expected);
            // A ParseError has code 1 and a result has 0, so the sum counts the errors.
            errors += expected.code;
        }
    }
    EXPECT_GT(errors, 0);  // the table reaches the error path too
}

TEST(CoreFunctions, ReadDateFieldAnswersAsTheCoreDoes) {
    // The last text is the lead byte of a two-byte UTF-8 sequence with nothing after it.
    const std::vector<std::string> texts{
        "내일 오후 3시", "다음 주 월요일부터 수요일까지", "3월 5일", "회의", "", "2월 30일",
        "\xC3"};
    for (const auto& [name, ctx] : contexts()) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(name + ": " + text);
            const Answer expected = direct([&](CallStatus* s) {
                return velmoran_core_read_date_field(argument(text), argument(bytesOf(ctx)), s);
            });
            EXPECT_EQ(viaBindings([&] { return readDateField(text, ctx); }), expected);
        }
    }
    // The loop shows merely that both sides agree. These two lines pin which answer it is: blank
    // text gives no field, a readable date gives one.
    EXPECT_EQ(readDateField("   ", context()), std::nullopt);
    EXPECT_NE(readDateField("내일 오후 3시", context()), std::nullopt);
}

TEST(CoreFunctions, ResolveInputAnswersAsTheCoreDoes) {
    // The segments need not repeat the line: the second case brings a date text that its line does
    // not contain.
    struct Case {
        std::string line;
        ModelSegments segments;
    };
    const Case cases[] = {
        {"강남역에서 친구 만나기 내일 저녁",
         {IntentKind::add, "친구 만나기", "내일 저녁", "강남역"}},
        {"치과 예약", {IntentKind::add, "치과 예약", "다음 주 화요일 10시", std::nullopt}},
        {"이번 주 회의 일정", {IntentKind::search, "", "이번 주", std::nullopt}},
        {"음", {IntentKind::unknown, "", "", std::nullopt}},
    };
    for (const auto& [name, ctx] : contexts()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(name + ": " + c.line);
            const Answer expected = direct([&](CallStatus* s) {
                return velmoran_core_resolve_input(argument(c.line), argument(bytesOf(c.segments)),
                                                   argument(bytesOf(ctx)), s);
            });
            EXPECT_EQ(viaBindings([&] { return resolveInput(c.line, c.segments, ctx); }), expected);
        }
    }
}

// The trailing 540s are offsets in minutes, 9 times 60 for UTC+9. The hours place the event on 3
// March 2025.
FoundEvent meeting(std::string key, int startHour, int endHour, EventAvailability availability) {
    return FoundEvent{std::move(key),
                      "work",
                      0,
                      "회의",
                      timed(at(2025, 3, 3, startHour, 0), at(2025, 3, 3, endHour, 0)),
                      availability,
                      AttendeeStatus::accepted,
                      540,
                      540};
}

// The 30 comes along just when a window is given, so a free-time search gets both and the other
// kinds neither. Spelling out the optional's type lets the conditional take std::nullopt as its
// other branch.
SearchFields search(SearchKind kind, std::optional<TimeWindow> window = std::nullopt) {
    return SearchFields{at(2025, 3, 3, 0, 0),
                        at(2025, 3, 5, 0, 0),
                        true,
                        {},
                        std::nullopt,
                        std::nullopt,
                        kind,
                        window,
                        window ? std::optional<uint32_t>{30} : std::nullopt,
                        SearchSort::ascending};
}

TEST(CoreFunctions, RunSearchAnswersAsTheCoreDoes) {
    // The starts run 9, 13, 11, so an answer in ascending order cannot be the input order handed
    // back.
    const std::vector<FoundEvent> events{meeting("a", 9, 10, EventAvailability::busy),
                                         meeting("b", 13, 15, EventAvailability::free),
                                         meeting("c", 11, 12, EventAvailability::tentative)};
    const ZoneOffsets seoul{540, 540, {}};
    SearchFields backwards = search(SearchKind::events);
    // After the swap the range starts on 5 March and ends on 3 March.
    std::swap(backwards.rangeStart, backwards.rangeEnd);
    struct Case {
        const char* name;
        SearchFields search;
        std::vector<FoundEvent> events;
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        {"events", search(SearchKind::events), events, {}},
        {"events, calendar hidden", search(SearchKind::events), events, {"work"}},
        {"count, no events", search(SearchKind::count), {}, {}},
        {"free time", search(SearchKind::freeTime, TimeWindow{540, 1080}), events, {}},
        {"range ends before it starts", backwards, events, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer expected = direct([&](CallStatus* s) {
            return velmoran_core_run_search(argument(bytesOf(c.search)),
                                            argument(bytesOf(c.events)),
                                            argument(bytesOf(c.hidden)), argument(bytesOf(seoul)),
                                            argument(bytesOf(context())), s);
        });
        EXPECT_EQ(
            viaBindings([&] { return runSearch(c.search, c.events, c.hidden, seoul, context()); }),
            expected);
    }
    // Pins the value itself, beyond agreement with the core: no events give a count with an empty
    // list of hits, not an error.
    EXPECT_EQ(runSearch(search(SearchKind::count), {}, {}, seoul, context()),
              SearchOutcome{SearchOutcome::Count{{}}});
}

TEST(CoreFunctions, TheCoresParseErrorIsThrown) {
    const ParseContext ctx = context(InputScope{InputScope::Full{}}, "없는 달력");
    const Answer raw = direct([&](CallStatus* s) {
        return velmoran_core_parse_input(argument("내일 3시 회의"), argument(bytesOf(ctx)), s);
    });
    // With another status the bytes would not be an encoded ParseError, and the lift below would
    // mean nothing.
    ASSERT_EQ(raw.code, 1);
    core::ParseError coreError;
    std::string liftError;
    // Decoded with the core's own reader instead of the bindings' converter, so a mistake in the
    // converter cannot hide on both sides of the comparison.
    ASSERT_TRUE(core::wire::lift(asText(raw.bytes), coreError, liftError)) << liftError;

    try {
        parseInput("내일 3시 회의", ctx);
        ADD_FAILURE() << "no error";
    } catch (const ParseError& e) {
        EXPECT_EQ(e.kind(), ParseError::Kind::InvalidContext);
        EXPECT_EQ(coreError.kind, core::ParseError::Kind::InvalidContext);
        EXPECT_EQ(e.detail(), coreError.detail);
        EXPECT_FALSE(e.detail().empty());
        // Plain concatenation matches as long as the core's detail holds nothing that
        // errorDescription escapes, such as quotes, backslashes or control characters.
        EXPECT_EQ(e.errorDescription(),
                  "VelmoranCore.ParseError.InvalidContext(detail: \"" + coreError.detail + "\")");
    }
}

TEST(CoreFunctions, AMalformedArgumentIsAnInternalError) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;  // the start of the core's message
    };
    std::vector<FoundEvent> badAttendance{meeting("a", 9, 10, EventAvailability::busy)};
    badAttendance[0].myAttendance = static_cast<AttendeeStatus>(9);  // tag 10 on the wire
    SearchFields badKind = search(SearchKind::events);
    // The wire tag is the enumerator's value plus one, so -1 becomes 0, just below the first valid
    // tag.
    badKind.searchKind = static_cast<SearchKind>(-1);
    ParseContext badZone = context();
    badZone.timeZone = "Asia/\xFF";  // record texts must be UTF-8; the core checks
    const ZoneOffsets seoul{540, 540, {}};

    // The second case is wrong in two arguments and expects the first to be named, which fixes the
    // order of lifting. For ill-formed text the expected message stops after the argument's name,
    // leaving the rest open.
    const Case cases[] = {
        {"attendance out of range",
         [&] { runSearch(search(SearchKind::events), badAttendance, {}, seoul, context()); },
         "Failed to convert arg 'events':\nInvalid AttendeeStatus enum value: 10"},
        {"search kind out of range, and a bad context after it",
         [&] { runSearch(badKind, {}, {}, seoul, badZone); },
         "Failed to convert arg 'search':\nInvalid SearchKind enum value: 0"},
        {"ill-formed text in the context", [&] { parseInput("회의", badZone); },
         "Failed to convert arg 'context':\n"},
        {"ill-formed text in the segments",
         [&] {
             // C0 AF is an overlong encoding of the slash, a form UTF-8 forbids.
             resolveInput("회의", ModelSegments{IntentKind::add, "\xC0\xAF", "", std::nullopt},
                          context());
         },
         "Failed to convert arg 'segments':\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const BindingInternalError& e) {
            EXPECT_EQ(e.kind(), Kind::corePanic);
            // Compares the start alone. A message shorter than expected simply differs, since
            // substr from 0 does not throw.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
}

TEST(CoreFunctions, TextReachesTheCoreByteForByte) {
    // Cut at the NUL, the line would read differently.
    const std::string withNul("회의\0내일 3시", 19);
    EXPECT_NE(parseInput(withNul, context()), parseInput("회의", context()));
}

TEST(CoreFunctions, ConcurrentCallsGetTheirOwnAnswers) {
    // In a fresh process this is also the first call: the threads race the library check.
    const std::vector<std::string> lines{"내일 3시 회의", "이번 주 회의 일정", "내일 오후 빈 시간",
                                         "매주 월요일 9시 스탠드업"};
    // Sized before a thread starts and not resized later, so each thread writes an element of its
    // own without a lock. An element still empty afterwards means its thread stored nothing.
    std::vector<std::optional<ParseResult>> answers(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // i is captured by value because the loop moves on while the thread runs. An exception
        // leaving this lambda would end the whole process, not just the test.
        threads.emplace_back(
            [&, i] { answers[i] = parseInput(lines[i % lines.size()], context()); });
    }
    for (std::thread& t : threads) t.join();
    // Reading is sound only after the joins above. The reference answers are computed on one
    // thread, so an answer that reached the wrong caller differs from them.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_TRUE(answers[i].has_value());
        EXPECT_EQ(*answers[i], parseInput(lines[i % lines.size()], context()));
    }
}

}  // namespace
}  // namespace velmoran_core
