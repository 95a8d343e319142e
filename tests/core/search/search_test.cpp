// The search entry: validation, duplicates, the event list's tests and order, and the
// lower-casing behind the keyword test.
#include "search/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "date/date.h"
#include "result_checks.h"
#include "search/lowercase.h"
#include "test_values.h"

namespace core::search {
namespace {

using Kind = ParseError::Kind;
using Lines = std::vector<std::string>;

using result_checks::date_error;
using result_checks::FailsWith;
using test_values::at;
using test_values::calendar;
using test_values::d;
using test_values::dt;
using test_values::show;

// The events here are in the calendar "h" (개인) unless named.
FoundEvent timed(std::string key, LocalDateTime start, LocalDateTime end,
                 std::string calendar = "h", int32_t offset = 540) {
    // The offset applies to both ends; a test that needs a different one at the end overwrites
    // endUtcOffsetMinutes afterwards.
    return test_values::timed_event(std::move(key), std::move(calendar), start, end, offset);
}

// The end date is exclusive, so a one-day event ends on the following date.
FoundEvent all_day(std::string key, LocalDate start, LocalDate end, std::string calendar = "h") {
    return test_values::all_day_event(std::move(key), std::move(calendar), start, end);
}

// Every titled event has the same hour, so time cannot separate them and the order of the hits
// falls to the keys.
FoundEvent titled(std::string key, std::string title) {
    FoundEvent e = timed(std::move(key), at(9, 0), at(10, 0));
    e.title = std::move(title);
    return e;
}

FoundEvent ranked(std::string key, LocalDateTime start, uint32_t tieRank) {
    // Start and end are the same instant. Such an event is listed as long as it lies inside the
    // range, so these can be placed by start, rank and key alone.
    FoundEvent e = timed(std::move(key), start, start);
    e.tieRank = tieRank;
    return e;
}

// An events search over Monday 2025-03-03 in Seoul, now 08:00.
struct Scenario : test_values::MondayInSeoul {
    Scenario() {
        // Two calendars share the name 팀 while the others have names of their own. The tag tests
        // rely on this, because a tag filters only when more than one calendar bears it.
        context.calendars = {calendar("w", "업무", ""), calendar("h", "개인", ""),
                             calendar("t1", "팀", ""), calendar("t2", "팀", ""),
                             calendar("s", "혼자", "")};
    }

    // The raw zone and the events themselves go in, so offsets, dates and duplicate keys are all
    // checked inside the call, and a test can spoil any of them.
    Result<SearchOutcome> run() const { return run_search(search, events, hidden, zone, context); }

    // "key@date" per hit, or the failure.
    Lines hits() const {
        // Each call runs the search afresh, so fields changed between two calls take effect. Both
        // a failure and an outcome of another kind become a line of text, which no list of
        // expected hits contains.
        auto r = run();
        if (!r.ok()) return {"failed: " + r.error().detail};
        const auto* list = std::get_if<SearchOutcome::Events>(&r->value);
        if (!list) return {"not an events outcome"};
        Lines out;
        for (const SearchHit& hit : list->hits)
            out.push_back(hit.eventKey + "@" + show(hit.displayDay));
        return out;
    }
};

// ---- Validation --------------------------------------------------------------------------

TEST(RunSearch, ReportsTheFirstFailureInOrder) {
    const std::string not_forward = "검색 구간의 끝이 시작보다 뒤가 아니다";
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas that capture nothing, so each change
        // writes its values out in full. It is applied to a fresh scenario, and no fault leaks
        // into the next case.
        void (*change)(Scenario&);
        Kind kind;
        std::string message;
    };
    // Several cases carry a second, later fault, and the expected message shows which check runs
    // first. The start of the range is read before its end and the zone, the direction of the
    // range before event times, the zone's offsets before event offsets, and the offsets of all
    // events before the time of any. The limit of 1080 is inclusive, so 1081 and -1081 are the
    // nearest values refused.
    const Case cases[] = {
        {"bad start before everything",
         [](Scenario& s) {
             // Month 13 and month 14 give different messages, so the result tells which end was
             // read first.
             s.search.rangeStart = dt(2025, 13, 1, 0, 0);
             s.search.rangeEnd = dt(2025, 14, 1, 0, 0);
             s.zone.initialOffsetMinutes = 5000;
         },
         Kind::InvalidDateTime, date_error(d(2025, 13, 1))},
        {"bad end time", [](Scenario& s) { s.search.rangeEnd = dt(2025, 3, 4, 0, 60); },
         Kind::InvalidDateTime, date::to_civil_time(0, 60).error().detail},
        {"end equals start, before any event",
         [](Scenario& s) {
             s.search.rangeEnd = s.search.rangeStart;
             s.events = {timed("bad", at(9, 0), dt(2025, 2, 30, 0, 0))};
         },
         Kind::InvalidContext, not_forward},
        {"end a minute before start",
         [](Scenario& s) { s.search.rangeEnd = dt(2025, 3, 2, 23, 59); }, Kind::InvalidContext,
         not_forward},
        {"zone before events",
         [](Scenario& s) {
             s.zone.changes = {{at(2, 0), 540, -1081}};
             s.events = {timed("bad", at(9, 0), at(10, 0), "h", 2000)};
         },
         Kind::InvalidContext, "UTC 오프셋이 ±1080분 밖이다: -1081"},
        {"start offset",
         [](Scenario& s) {
             s.events = {timed("ok", at(9, 0), at(10, 0)),
                         timed("bad", at(9, 0), at(10, 0), "h", 1081)};
         },
         Kind::InvalidContext, "UTC 오프셋이 ±1080분 밖이다: 1081"},
        {"end offset",
         [](Scenario& s) {
             FoundEvent e = timed("bad", at(9, 0), at(10, 0));
             // The smallest int32 has no positive counterpart. A check that took the absolute
             // value in the same type would overflow, so the bound has to be compared on both
             // sides.
             e.endUtcOffsetMinutes = std::numeric_limits<int32_t>::min();
             s.events = {e};
         },
         Kind::InvalidContext, "UTC 오프셋이 ±1080분 밖이다: -2147483648"},
        {"all event offsets before any event time",
         [](Scenario& s) {
             // The bad time stands first in the list and is still not what gets reported: offsets
             // are checked in a pass of their own over all events.
             s.events = {timed("bad time", at(9, 0), dt(2025, 2, 30, 0, 0)),
                         timed("bad offset", at(9, 0), at(10, 0), "h", -1100)};
         },
         Kind::InvalidContext, "UTC 오프셋이 ±1080분 밖이다: -1100"},
        {"event time in the list",
         [](Scenario& s) {
             s.events = {timed("outside", dt(2024, 1, 1, 0, 0), dt(2024, 1, 1, 1, 0)),
                         timed("bad time", at(9, 0), dt(2025, 2, 30, 0, 0))};
         },
         Kind::InvalidDateTime, date_error(d(2025, 2, 30))},
        {"range through the zone",
         [](Scenario& s) {
             // 540 and 600 are both within the bound, so only the date of the change, in a year
             // without 29 February, can fail.
             s.zone.changes = {{dt(2025, 2, 29, 0, 0), 540, 600}};
         },
         Kind::InvalidDateTime, date_error(d(2025, 2, 29))},
        {"free time without a window",
         [](Scenario& s) { s.search.searchKind = SearchKind::freeTime; }, Kind::InvalidContext,
         "빈 시간 검색에 freeWindow·freeMinMinutes가 없다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        c.change(s);
        EXPECT_TRUE(FailsWith(s.run(), c.kind, c.message));
    }
}

TEST(RunSearch, DispatchesByKind) {
    Scenario s;
    // "b" ends at 09:00, just where the free-time window used below opens. Both events are
    // therefore hits of the day, but only "a" overlaps the window.
    s.events = {timed("a", at(9, 0), at(10, 0)), timed("b", at(8, 0), at(9, 0))};
    auto events = s.run();
    s.search.searchKind = SearchKind::count;
    auto count = s.run();
    ASSERT_TRUE(events.ok() && count.ok());
    const auto* listed = std::get_if<SearchOutcome::Events>(&events->value);
    const auto* counted = std::get_if<SearchOutcome::Count>(&count->value);
    // get_if gives null when the outcome holds another kind, so the assertion must come before the
    // pointers are used.
    ASSERT_TRUE(listed && counted);
    ASSERT_EQ(listed->hits.size(), 2u);
    // Counting returns the same hits as listing, in the same order; only the kind of outcome
    // differs.
    EXPECT_EQ(listed->hits, counted->hits);

    // The free-time kind needs a window and a minimum, which the other two kinds ran without.
    s.search.searchKind = SearchKind::freeTime;
    s.search.freeWindow = TimeWindow{540, 1080};
    s.search.freeMinMinutes = 30;
    auto free = s.run();
    ASSERT_TRUE(free.ok());
    const auto* days = std::get_if<SearchOutcome::FreeTime>(&free->value);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->days.size(), 1u);
    EXPECT_EQ(days->days[0].overlappingEventKeys, (Lines{"a"}));

    // With no events the search still succeeds, and the outcome keeps the kind that was asked for
    // instead of falling back to a common empty one.
    for (SearchKind kind : {SearchKind::events, SearchKind::count}) {
        Scenario empty;
        empty.search.searchKind = kind;
        auto r = empty.run();
        ASSERT_TRUE(r.ok());
        // The index fixes the order of the alternatives in the variant: events first, count
        // second. Reordering them would break this line.
        EXPECT_EQ(r->value.index(), kind == SearchKind::events ? 0u : 1u);
        std::visit(
            [](const auto& v) {
                // The visitor is compiled for each alternative, including free time, which has no
                // hits member. Testing for the member at compile time drops the branch there; an
                // ordinary if would not compile.
                if constexpr (requires { v.hits; }) {
                    EXPECT_TRUE(v.hits.empty());
                }
            },
            r->value);
    }
}

TEST(RunSearch, OnlyTheFirstEventWithAKeyCounts) {
    Scenario s;
    // Duplicates go before any other test of an event. The first "x" lies in 2024 and is not
    // listed, yet it still shuts out the second, so "x" is missing altogether. The second "y"
    // would fail the whole search with its offset of 9999 if it were validated. "yy" stays,
    // because whole keys are compared and not their beginnings.
    s.events = {
        timed("x", dt(2024, 1, 1, 9, 0), dt(2024, 1, 1, 10, 0)),  // outside the range
        timed("x", at(9, 0), at(10, 0)),                          // same key, inside
        timed("y", at(11, 0), at(12, 0)),
        timed("y", at(11, 0), at(12, 0), "h", 9999),  // its bad offset goes unnoticed
        timed("yy", at(11, 0), at(12, 0)),
    };
    EXPECT_EQ(s.hits(), (Lines{"y@2025-03-03", "yy@2025-03-03"}));
}

// ---- The event list's tests -----------------------------------------------------------------

TEST(List, TimeTestOnTheHalfOpenRange) {
    struct Case {
        const char* name;
        FoundEvent event;
        bool listed;
    };
    // An event with a duration is listed if it starts before the range ends and ends after the
    // range starts, so touching either edge is not enough. One without duration counts at the
    // start of the range but not at its end. One that ends before it starts is left out even when
    // both readings lie inside.
    const Case cases[] = {
        {"ends at the start", timed("e", at(8, 0), at(9, 0)), false},
        {"starts at the end", timed("e", at(10, 0), at(11, 0)), false},
        {"overlaps by a minute", timed("e", at(8, 30), at(9, 1)), true},
        {"covers the range", timed("e", at(8, 0), at(11, 0)), true},
        {"without duration at the start", timed("e", at(9, 0), at(9, 0)), true},
        {"without duration at the end", timed("e", at(10, 0), at(10, 0)), false},
        {"without duration before", timed("e", at(8, 59), at(8, 59)), false},
        {"ends before it starts", timed("e", at(9, 30), at(9, 10)), false},
        // 00:30-01:30 UTC is 09:30-10:30 in Seoul.
        {"recorded in London", timed("e", at(0, 30), at(1, 30), "h", 0), true},
        {"all day", all_day("e", d(2025, 3, 3), d(2025, 3, 4)), true},
        {"all day, empty", all_day("e", d(2025, 3, 3), d(2025, 3, 3)), false},
        {"all day, the day before", all_day("e", d(2025, 3, 2), d(2025, 3, 3)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        // One hour is enough to put a case on each side of both edges. The all-day events show
        // that their day is set against this hour, not against a whole day.
        s.search.rangeStart = at(9, 0);
        s.search.rangeEnd = at(10, 0);
        s.events = {c.event};
        // The size is tested first so that an empty list is never indexed. A hit under the wrong
        // date counts as not listed, and so does a failure, which is also a single line; the
        // printed hits tell these apart.
        EXPECT_EQ(s.hits().size() == 1 && s.hits()[0] == "e@2025-03-03", c.listed)
            << ::testing::PrintToString(s.hits());
    }
}

TEST(List, CalendarFilterOrHiddenCalendars) {
    struct Case {
        const char* name;
        std::optional<CalendarRef> calendar;
        std::optional<std::string> tag;
        Lines hits;
    };
    // A filter in force replaces the hidden set instead of adding to it: naming "w" lists it
    // though it is hidden, and the shared tag brings back "t1". A tag that matches one calendar or
    // none is ignored, and then the hidden set applies again. The trailing space in "팀 " is enough
    // to make it match none.
    const Case cases[] = {
        {"no filter: all but the hidden", std::nullopt, std::nullopt, {"h", "t2", "s"}},
        {"named calendar, though hidden", calendar("w", "업무", ""), std::nullopt, {"w"}},
        {"named calendar wins over the tag", calendar("s", "혼자", ""), "팀", {"s"}},
        {"tag shared by two calendars", std::nullopt, "팀", {"t1", "t2"}},
        {"tag of one calendar filters nothing", std::nullopt, "혼자", {"h", "t2", "s"}},
        {"tag of no calendar filters nothing", std::nullopt, "없음", {"h", "t2", "s"}},
        {"tag compared byte for byte", std::nullopt, "팀 ", {"h", "t2", "s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        // One calendar with a name of its own and one of the pair sharing a name are hidden, so
        // both kinds of filter have something hidden to bring back.
        s.hidden = {"w", "t1"};
        s.search.calendar = c.calendar;
        s.search.calendarTag = c.tag;
        // Keys name their calendars; one minute apart so they list in this order.
        int minute = 0;
        // The identifier serves as both key and calendar, so each hit tells which calendar it came
        // from.
        for (const char* id : {"w", "h", "t1", "t2", "s"}) {
            s.events.push_back(timed(id, at(9, minute), at(10, minute), id));
            ++minute;
        }
        Lines expected;
        for (const std::string& key : c.hits) expected.push_back(key + "@2025-03-03");
        EXPECT_EQ(s.hits(), expected);
    }
}

TEST(List, EveryKeywordMustOccurInTheLowerCasedTitle) {
    struct Case {
        Lines keywords;
        Lines hits;
    };
    // Keywords are lower-cased as the title is and looked for as substrings, not as words: 회의 is
    // also found in 회의실. All of them must occur, so 회의 with sync finds nothing although each
    // matches some title. An empty keyword rules nothing out, so a list holding only "" behaves
    // like no list.
    const Case cases[] = {
        {{"주간", "회의"}, {"weekly"}},
        {{"회의"}, {"weekly", "room"}},
        {{"Sync"}, {"sync"}},
        {{"review"}, {"review"}},
        {{"REVIEW", "design"}, {"review"}},
        {{"οδος"}, {"greek"}},  // typed with the final sigma
        {{"ΟΔΟΣ"}, {"greek"}},
        {{"", "보고"}, {"report"}},
        {{""}, {"weekly", "report", "sync", "review", "greek", "room"}},
        {{}, {"weekly", "report", "sync", "review", "greek", "room"}},
        {{"회의", "sync"}, {}},
        {{"일정"}, {}},  // only the title is searched, and no title says it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keywords));
        Scenario s;
        s.search.keywords = c.keywords;
        s.events = {titled("weekly", "주간 회의"), titled("report", "주간 보고"),
                    titled("sync", "daily sync"),  titled("review", "Design Review"),
                    titled("greek", "ΟΔΟΣ"),       titled("room", "회의실 예약")};
        // The last case searches for this very text, so a search that also looked at the calendar
        // would find all six events. The context has no calendar of this name, and the events are
        // listed all the same.
        for (FoundEvent& e : s.events) e.calendarId = "일정";
        Lines expected;
        for (const std::string& key : c.hits) expected.push_back(key + "@2025-03-03");
        // Equal starts: the keys decide the order.
        std::sort(expected.begin(), expected.end());
        // The hits come back ordered by key, while the cases name them in the order of the titles
        // above; sorting the expected lines bridges the two.
        EXPECT_EQ(s.hits(), expected);
    }
}

// ---- Display day and order ---------------------------------------------------------------

TEST(List, DisplayDayAndOrder) {
    Scenario s;
    s.search.rangeStart = at(0, 0);
    s.search.rangeEnd = dt(2025, 3, 6, 0, 0);
    // Events are given out of order so that each rule has work to do. An event begun before the
    // range is listed under the range's first day, as the two that started on the 1st and 2nd
    // show. "abroad" sorts after "tuesday" within the 4th, the date of its own reading.
    s.events = {
        ranked("rank max", dt(2025, 3, 5, 12, 0), 0xFFFFFFFF),
        ranked("ab", dt(2025, 3, 5, 12, 0), 7),
        timed("nine", at(9, 0), at(10, 0)),
        ranked("a", dt(2025, 3, 5, 12, 0), 7),
        // 23:30 at -600 is 18:30 on the 5th in Seoul; it is listed under its own date.
        timed("abroad", dt(2025, 3, 4, 23, 30), dt(2025, 3, 5, 0, 30), "h", -600),
        all_day("one day", d(2025, 3, 3), d(2025, 3, 4)),
        timed("began two days ago", dt(2025, 3, 1, 10, 0), at(11, 0)),
        timed("tuesday", dt(2025, 3, 4, 8, 0), dt(2025, 3, 4, 9, 0)),
        ranked("rank 0", dt(2025, 3, 5, 12, 0), 0),
        all_day("began yesterday", d(2025, 3, 2), d(2025, 3, 5)),
        timed("early morning", at(0, 0), at(0, 30)),
    };
    // Within a day, all-day events come first, then timed ones by start; equal starts go by rank,
    // then by key, so "a" precedes "ab" at rank 7. The greatest rank, 0xFFFFFFFF, must come last;
    // read as a signed number it would be -1 and come first.
    const Lines ascending = {
        "began yesterday@2025-03-03",
        "one day@2025-03-03",
        "began two days ago@2025-03-03",
        "early morning@2025-03-03",
        "nine@2025-03-03",
        "tuesday@2025-03-04",
        "abroad@2025-03-04",
        "rank 0@2025-03-05",
        "a@2025-03-05",
        "ab@2025-03-05",
        "rank max@2025-03-05",
    };
    EXPECT_EQ(s.hits(), ascending);

    s.search.sort = SearchSort::descending;
    // Only the days are reversed. Inside each day the order is the same as before, with all-day
    // events first and ranks rising, so reversing the whole ascending list would be wrong.
    const Lines descending = {
        "rank 0@2025-03-05",          "a@2025-03-05",       "ab@2025-03-05",
        "rank max@2025-03-05",        "tuesday@2025-03-04", "abroad@2025-03-04",
        "began yesterday@2025-03-03", "one day@2025-03-03", "began two days ago@2025-03-03",
        "early morning@2025-03-03",   "nine@2025-03-03",
    };
    EXPECT_EQ(s.hits(), descending);
}

TEST(List, AllDayEventsFollowTheZonesMidnights) {
    // The clocks move forward on the 30th: the all-day event still covers that whole day.
    Scenario s;
    s.zone = {60, 60, {{dt(2025, 3, 30, 2, 0), 60, 120}}};
    // The range is one hour around the midnight after the change, 21:30 to 22:30 UTC at +120.
    // Monday begins at 22:00 UTC and is inside. Taken at the old +60 it would begin at 23:00 UTC
    // and be missed, so the offset must be the one in force at that midnight.
    s.search.rangeStart = dt(2025, 3, 30, 23, 30);
    s.search.rangeEnd = dt(2025, 3, 31, 0, 30);
    s.events = {all_day("sunday", d(2025, 3, 30), d(2025, 3, 31)),
                all_day("monday", d(2025, 3, 31), d(2025, 4, 1)),
                timed("late", dt(2025, 3, 30, 23, 40), dt(2025, 3, 30, 23, 50), "h", 120)};
    EXPECT_EQ(s.hits(), (Lines{"sunday@2025-03-30", "late@2025-03-30", "monday@2025-03-31"}));
}

// ---- Lower-casing ------------------------------------------------------------------------

TEST(LowerCase, UnicodeFullMappingWithFinalSigma) {
    // Both strings are UTF-8 and are compared byte for byte. Their lengths need not agree: the
    // Kelvin sign takes three bytes and its lower case one.
    struct Case {
        const char* in;
        const char* out;
    };
    // A capital sigma becomes ς when a cased letter comes before it and none follows, looking past
    // marks such as the apostrophe. So ΑΣ' ends in ς, while in ΑΣ'Α the later letter keeps σ, and
    // a digit before it does not count as a letter. The literal with \xFF is split in two because
    // a hex escape takes every hex digit that follows, and A is one.
    const Case cases[] = {
        {"Review", "review"},
        {"Design REVIEW 2025!", "design review 2025!"},
        {"주간 회의", "주간 회의"},                // Hangul has no case
        {"ÀÉÎÕÜ Ÿ", "àéîõü ÿ"},                    // Latin-1, and Ÿ outside it
        {"ĀāĂă ǅ", "āāăă ǆ"},                      // alternating pairs, title case
        {"İ", "i̇"},                                // one code point becomes two
        {"K Å", "k å"},                            // Kelvin and Ångström signs
        {"ＡＢＣ", "ａｂｃ"},                      // full width
        {"Ꭰ Ა", "ꭰ ა"},                    // Cherokee, Georgian Mtavruli
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // Deseret, four bytes
        {"ΟΔΟΣ", "οδος"},                          // final sigma at the end of a word
        {"ΟΔΟΣ ΟΔΟΣ", "οδος οδος"},
        {"ΣΑ", "σα"},      // not final
        {"Σ", "σ"},        // no cased letter before it
        {"ΑΣ'Α", "ασ'α"},  // case-ignorable between letters
        {"ΑΣ'", "ας'"},
        {"Α'Σ", "α'ς"},
        {"1Σ", "1σ"},
        {"\xFF"
         "A",
         "\xEF\xBF\xBD"
         "a"},  // ill-formed bytes become U+FFFD
        {"", ""},
    };
    for (const Case& c : cases) {
        // The input is printed on failure because the cases have no names.
        EXPECT_EQ(lower_case(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace core::search
