// Free-time search: windows, slots, listed and counted events, the day walk and its budget.
#include "search/free_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "date/date.h"
#include "result_checks.h"
#include "test_values.h"

namespace core::search {
namespace {

using Kind = ParseError::Kind;
using result_checks::FailsWith;
using test_values::at;
using test_values::d;
using test_values::dt;
using test_values::join;
using test_values::show;

// "hh:mm" on `day`, "+1 hh:mm" on the next day, else the full reading.
std::string show(const LocalDateTime& v, const LocalDate& day) {
    // On the last day of the calendar add_days fails, so the result is tested with ok() before it
    // is dereferenced. Such a day still prints: a reading on another date simply falls through to
    // the full form.
    auto next = date::add_days(day, 1);
    if (v.date == day) return show(v.time);
    if (next.ok() && v.date == *next) return "+1 " + show(v.time);
    return show(v);
}

// One line per day, e.g.
// "2025-03-03 540-1080 | 09:00@540~10:00@540 | shown a | busy b,c | hidden 0".
std::string show(const FreeDay& day) {
    // The window prints as minutes since midnight, so 540-1080 is 09:00-18:00. An empty list
    // leaves its place blank, which is why the expected lines hold "|  |" or two spaces after
    // "shown" and "busy".
    std::string out = show(day.date) + " " + std::to_string(day.window.startMinute) + "-" +
                      std::to_string(day.window.endMinute) + " |";
    std::vector<std::string> slots;
    for (const FreeSlot& s : day.slots) {
        // Both ends are read against the day's own date, so a slot that runs to the next midnight
        // prints "+1 00:00" and cannot be mistaken for one ending at 00:00 the same day. The
        // offset follows each end because the two can differ within one slot.
        slots.push_back(show(s.start, day.date) + "@" + std::to_string(s.startUtcOffsetMinutes) +
                        "~" + show(s.end, day.date) + "@" + std::to_string(s.endUtcOffsetMinutes));
    }
    // Hidden overlaps appear as a number alone, while shown and busy events appear by key in the
    // order of the result. A change of order therefore fails a comparison as surely as a missing
    // key does.
    out += " " + join(slots) + " | shown " + join(day.shownEventKeys) + " | busy " +
           join(day.overlappingEventKeys) + " | hidden " + std::to_string(day.hiddenOverlapCount);
    return out;
}

// Only the days are turned into text. The truncated flag is not part of these lines, so a test
// that cares about it has to read the field itself.
std::vector<std::string> show(const SearchOutcome::FreeTime& free) {
    std::vector<std::string> out;
    for (const FreeDay& day : free.days) out.push_back(show(day));
    return out;
}

// The events here are accepted ones, in the calendar "work" unless named.
FoundEvent timed(std::string key, LocalDateTime start, LocalDateTime end,
                 EventAvailability availability = EventAvailability::busy,
                 std::string calendar = "work", int32_t offset = 540) {
    // The one offset serves both ends of the event. The default 540 is UTC+9, Seoul's own offset,
    // so an event made without it reads the same as the scenario's local time.
    FoundEvent e =
        test_values::timed_event(std::move(key), std::move(calendar), start, end, offset);
    e.availability = availability;
    // Attendance decides whether an event counts at all, since declined ones are dropped. Setting
    // it here keeps it out of the other cases; tests about declining overwrite it afterwards.
    e.myAttendance = AttendeeStatus::accepted;
    return e;
}

// The end date is exclusive: 3 March to 4 March covers one day, and equal dates cover none. The
// rank matters only among events that start on the same date.
FoundEvent all_day(std::string key, LocalDate start, LocalDate end, std::string calendar = "work",
                   uint32_t tieRank = 0) {
    FoundEvent e = test_values::all_day_event(std::move(key), std::move(calendar), start, end);
    e.myAttendance = AttendeeStatus::accepted;
    e.tieRank = tieRank;
    return e;
}

// Monday 2025-03-03 in Seoul: the range is the whole day, the window 09:00-18:00, now 08:00.
struct Scenario : test_values::MondayInSeoul {
    // Minutes since midnight again: 9 * 60 = 540 and 18 * 60 = 1080. With now at 08:00 the present
    // lies before the window and clips nothing unless a test moves it.
    Scenario() {
        search.searchKind = SearchKind::freeTime;
        search.freeWindow = TimeWindow{540, 1080};
        search.freeMinMinutes = 30;
    }

    // The search takes a normalized zone and a list of pointers, so both are built anew on each
    // call. A test may thus change any field between two calls. A zone that cannot be normalized
    // comes back as this call's own error, in the same form as a failure of the search.
    Result<SearchOutcome::FreeTime> run() const {
        auto normal = normalized(zone);
        if (!normal) return normal.error();
        EventList list;
        // The loop variable must stay a reference. The list stores addresses of the scenario's own
        // events, and a copy would leave each pointer dangling after its turn of the loop.
        for (const FoundEvent& e : events) list.push_back(&e);
        return run_free_search(search, list, hidden, *normal, context);
    }

    // A failure becomes a single line starting with "failed: ", so a comparison with expected days
    // fails and prints the reason instead of dereferencing an error.
    std::vector<std::string> days() const {
        auto r = run();
        if (!r.ok()) return {"failed: " + r.error().detail};
        return show(*r);
    }
};

using Lines = std::vector<std::string>;

// ---- Window and minimum ------------------------------------------------------------------

TEST(FreeTime, WindowAndMinimumAreChecked) {
    // One message covers either value being absent, and absence is reported before the bounds of
    // the window are considered.
    const std::string missing = "빈 시간 검색에 freeWindow·freeMinMinutes가 없다";
    const std::string invalid = "freeWindow가 하루 안의 올바른 구간이 아니다";
    struct Case {
        const char* name;
        std::optional<TimeWindow> window;
        std::optional<uint32_t> minimum;
        std::string message;
    };
    // The window must run forward and end within the day. 540-540 has no length and 600-540 runs
    // backwards. The next test accepts an end of 1440, so 1441 is the first end refused.
    const Case cases[] = {
        {"no window", std::nullopt, 30, missing},
        {"no minimum", TimeWindow{540, 1080}, std::nullopt, missing},
        {"neither, and a bad window would not matter", std::nullopt, std::nullopt, missing},
        {"empty", TimeWindow{540, 540}, 30, invalid},
        {"reversed", TimeWindow{600, 540}, 30, invalid},
        {"past midnight", TimeWindow{0, 1441}, 30, invalid},
        {"largest value", TimeWindow{0, 65535}, 30, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.search.freeWindow = c.window;
        s.search.freeMinMinutes = c.minimum;
        EXPECT_TRUE(FailsWith(s.run(), Kind::InvalidContext, c.message));
    }
}

TEST(FreeTime, WholeDayWindowEndsAtTheNextMidnight) {
    Scenario s;
    s.search.freeWindow = TimeWindow{0, 1440};
    // The scenario's usual 08:00 on the 3rd would cut this window to 480-1440. Noon on the day
    // before leaves all of it standing.
    s.context.now = dt(2025, 3, 2, 12, 0);
    EXPECT_EQ(s.days(),
              Lines{"2025-03-03 0-1440 | 00:00@540~+1 00:00@540 | shown  | busy  | hidden 0"});
}

// The length in force is the larger of freeMinMinutes and 30, and a gap of exactly that length
// counts. Minimums of 0 and 15 both refuse 29 minutes and accept 30, while 45 is kept as given and
// refuses 44.
TEST(FreeTime, MinimumIsNeverBelowThirtyMinutes) {
    struct Case {
        uint32_t minimum;
        int gap;  // minutes free between two busy events
        bool slot;
    };
    const Case cases[] = {
        {0, 29, false}, {0, 30, true},   {15, 29, false}, {15, 30, true},  {30, 29, false},
        {30, 30, true}, {45, 44, false}, {45, 45, true},  {45, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + " / " + std::to_string(c.gap));
        Scenario s;
        s.search.freeMinMinutes = c.minimum;
        // The two events fill the window except for the gap between them, so the day can have at
        // most one slot. For a gap of 45 the second event starts at 10:45. The division by 60
        // carries gaps of an hour or more into the hour.
        s.events = {timed("a", at(9, 0), at(10, 0)),
                    timed("b", at(10 + c.gap / 60, c.gap % 60), at(18, 0))};
        auto r = s.run();
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->days.size(), 1u);
        EXPECT_EQ(r->days[0].slots.size(), c.slot ? 1u : 0u);
    }
}

// ---- Slots -------------------------------------------------------------------------------

TEST(FreeTime, BusyEventsSplitTheWindow) {
    // Busy time is merged as a cursor moves through the window: a slot opens between the cursor
    // and the next busy start, and the cursor only moves forward. With 10:00-11:00 and 10:30-12:00
    // the cursor reaches 12:00, leaving 09:00-10:00 and 12:00-18:00.
    struct Case {
        const char* name;
        std::vector<FoundEvent> events;
        std::optional<TimeWindow> window;
        std::string day;
    };
    // A day without a slot still yields a line, as the 20-minute window 540-560 shows. Touching
    // the window is not overlapping it: an event ending at 09:00 or starting at 18:00 is not even
    // listed as busy. In the tie case 08:30 at +480 is 00:30 UTC, or 09:30 in Seoul, so that entry
    // comes second and both end at 01:00 UTC.
    const Case cases[] = {
        {"overlapping events, given late first",
         {timed("late", at(10, 30), at(12, 0)), timed("early", at(10, 0), at(11, 0))},
         std::nullopt,
         "2025-03-03 540-1080 | 09:00@540~10:00@540,12:00@540~18:00@540 | shown  | busy "
         "early,late | hidden 0"},
        {"no events",
         {},
         std::nullopt,
         "2025-03-03 540-1080 | 09:00@540~18:00@540 | shown  | busy  | hidden 0"},
        {"window shorter than the minimum",
         {},
         TimeWindow{540, 560},
         "2025-03-03 540-560 |  | shown  | busy  | hidden 0"},
        {"filled from start to end",
         {timed("morning", at(8, 0), at(13, 0)), timed("afternoon", at(13, 0), at(19, 0))},
         std::nullopt,
         "2025-03-03 540-1080 |  | shown  | busy morning,afternoon | hidden 0"},
        {"an event inside another keeps the cursor",
         {timed("long", at(9, 20), at(15, 0)), timed("short", at(10, 0), at(11, 0))},
         std::nullopt,
         "2025-03-03 540-1080 | 15:00@540~18:00@540 | shown  | busy long,short | hidden 0"},
        {"events outside the window or touching it",
         {timed("before", at(7, 0), at(9, 0)), timed("after", at(18, 0), at(19, 0)),
          timed("yesterday", dt(2025, 3, 2, 9, 0), dt(2025, 3, 2, 18, 0))},
         std::nullopt,
         "2025-03-03 540-1080 | 09:00@540~18:00@540 | shown  | busy  | hidden 0"},
        {"zero-length and reversed events are ignored",
         {timed("point", at(12, 0), at(12, 0)), timed("reversed", at(13, 0), at(12, 0))},
         std::nullopt,
         "2025-03-03 540-1080 | 09:00@540~18:00@540 | shown  | busy  | hidden 0"},
        // Clipped to 09:00-10:00 and 09:00-09:45, so the later-starting event sorts first.
        {"clipped starts order the busy entries",
         {timed("from 7", at(7, 0), at(10, 0)), timed("from 8:30", at(8, 30), at(9, 45))},
         std::nullopt,
         "2025-03-03 540-1080 | 10:00@540~18:00@540 | shown  | busy from 8:30,from 7 | hidden 0"},
        // London 01:30-02:00 is Seoul 10:30-11:00: an event lands at its true instant, and
        // the slot ends that it makes keep the event's own readings and offsets.
        {"an event recorded in another zone",
         {timed("london", at(1, 30), at(2, 0), EventAvailability::busy, "work", 0)},
         std::nullopt,
         "2025-03-03 540-1080 | 09:00@540~01:30@0,02:00@0~18:00@540 | shown  | busy london | "
         "hidden 0"},
        // Both end at 10:00 Seoul time; on the tie the cursor keeps its reading (10:00 at
        // +540), not the later entry's (09:00 at +480).
        {"cursor keeps its reading on a tie",
         {timed("seoul", at(9, 0), at(10, 0)),
          timed("manila", at(8, 30), at(9, 0), EventAvailability::tentative, "work", 480)},
         std::nullopt,
         "2025-03-03 540-1080 | 10:00@540~18:00@540 | shown  | busy seoul,manila | hidden 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.events = c.events;
        // Cases without a window keep the scenario's 540-1080; assigning the empty optional would
        // turn them into the missing-window failure.
        if (c.window) s.search.freeWindow = c.window;
        EXPECT_EQ(s.days(), Lines{c.day});
    }
}

// Each event tests one rule of listing. Tentative, unavailable and notSupported take time just as
// busy does. Free events and all-day events take none and are shown instead, provided they overlap
// the window.
TEST(FreeTime, ListedAndCountedEvents) {
    Scenario s;
    // Events of this calendar must not reveal their keys. The busy one from 13:00 to 14:00 still
    // removes its hour and raises the hidden count to 1; the free one and the all-day one leave no
    // trace.
    s.hidden = {"private"};
    s.events = {
        timed("busy", at(10, 0), at(11, 0)),
        timed("free late", at(16, 0), at(17, 0), EventAvailability::free),
        timed("free early", at(8, 0), at(12, 0), EventAvailability::free),
        timed("free same start", at(8, 0), at(9, 30), EventAvailability::free),
        timed("free outside", at(19, 0), at(20, 0), EventAvailability::free),
        timed("hidden busy", at(13, 0), at(14, 0), EventAvailability::unavailable, "private"),
        timed("hidden free", at(14, 0), at(15, 0), EventAvailability::free, "private"),
        all_day("hidden all day", d(2025, 3, 3), d(2025, 3, 4), "private"),
        timed("tentative", at(15, 0), at(15, 30), EventAvailability::tentative),
        timed("not supported", at(17, 30), at(18, 0), EventAvailability::notSupported),
        all_day("all day", d(2025, 3, 3), d(2025, 3, 4)),
    };
    // It spans the whole window, so if it were treated as busy no slot at all would remain.
    FoundEvent declined = timed("declined", at(9, 0), at(18, 0));
    declined.myAttendance = AttendeeStatus::declined;
    s.events.push_back(declined);

    // "free early" comes before "free same start" although it ends later: with equal starts the
    // shown events keep the order given. This differs from busy entries, where the earlier end
    // goes first. "free outside" starts at 19:00, after the window, and is absent.
    EXPECT_EQ(s.days(), Lines{"2025-03-03 540-1080 | "
                              "09:00@540~10:00@540,11:00@540~13:00@540,14:00@540~15:00@540,"
                              "15:30@540~17:30@540 | "
                              "shown all day,free early,free same start,free late | "
                              "busy busy,tentative,not supported | hidden 1"});
}

TEST(FreeTime, EqualEntriesKeepTheEventOrder) {
    // Enough equal entries that an unstable sort would reorder them.
    Scenario s;
    Lines busy, shown;
    // Counting down makes the given order differ from the order of the keys. A sort that fell back
    // on the key would put "busy 1" first and fail here. The two kinds alternate, so each list
    // must also keep its order while the other kind is filtered out.
    for (int k = 40; k > 0; --k) {
        const std::string key = std::to_string(k);
        s.events.push_back(timed("busy " + key, at(10, 0), at(11, 0)));
        s.events.push_back(timed("free " + key, at(12, 0), at(13, 0), EventAvailability::free));
        busy.push_back("busy " + key);
        shown.push_back("free " + key);
    }
    auto r = s.run();
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->days.size(), 1u);
    EXPECT_EQ(r->days[0].overlappingEventKeys, busy);
    EXPECT_EQ(r->days[0].shownEventKeys, shown);
}

TEST(FreeTime, AllDayEventsComeFirstOnEveryDayTheyCover) {
    Scenario s;
    // The end is exclusive, so the walk covers the four days from the 3rd to the 6th.
    s.search.rangeEnd = dt(2025, 3, 7, 0, 0);
    // Among all-day events the start date decides first, then the rank, then the key. "earlier
    // start" has rank 9 yet precedes "three days" with rank 5, because it began on the 1st. "b" is
    // given before "a" so that only the key can put them right. The empty and reversed ones cover
    // no day.
    s.events = {
        all_day("three days", d(2025, 3, 3), d(2025, 3, 6), "work", 5),
        all_day("earlier start", d(2025, 3, 1), d(2025, 3, 5), "work", 9),
        all_day("b", d(2025, 3, 4), d(2025, 3, 5), "work", 1),
        all_day("a", d(2025, 3, 4), d(2025, 3, 5), "work", 1),
        all_day("rank 0", d(2025, 3, 4), d(2025, 3, 5), "work", 0),
        all_day("rank max", d(2025, 3, 4), d(2025, 3, 5), "work", 0xFFFFFFFF),
        all_day("empty", d(2025, 3, 5), d(2025, 3, 5)),
        all_day("reversed", d(2025, 3, 6), d(2025, 3, 5)),
        timed("free", at(9, 0), at(10, 0), EventAvailability::free),
    };
    // The extra parentheses are needed: the commas inside the braces would otherwise split the
    // list into several macro arguments.
    EXPECT_EQ(s.days(),
              (Lines{"2025-03-03 540-1080 | 09:00@540~18:00@540 | shown earlier start,three "
                     "days,free | busy  | hidden 0",
                     "2025-03-04 540-1080 | 09:00@540~18:00@540 | shown earlier start,three "
                     "days,rank 0,a,b,rank max | busy  | hidden 0",
                     "2025-03-05 540-1080 | 09:00@540~18:00@540 | shown three days | busy  | "
                     "hidden 0",
                     "2025-03-06 540-1080 | 09:00@540~18:00@540 | shown  | busy  | hidden 0"}));
}

// ---- Days --------------------------------------------------------------------------------

TEST(FreeTime, NowAndTheRangeClipTheWindow) {
    // The window of a day is its overlap with the range and with the time from now on. 14:07 gives
    // a first start of 14 * 60 + 7 = 847, the 4th is untouched, and the range's end at 15:00 cuts
    // the last day to 900.
    Scenario s;
    s.search.rangeStart = dt(2025, 3, 1, 10, 30);  // before today: the walk starts today
    s.search.rangeEnd = dt(2025, 3, 5, 15, 0);
    s.context.now = at(14, 7);
    EXPECT_EQ(s.days(),
              (Lines{"2025-03-03 847-1080 | 14:07@540~18:00@540 | shown  | busy  | hidden 0",
                     "2025-03-04 540-1080 | 09:00@540~18:00@540 | shown  | busy  | hidden 0",
                     "2025-03-05 540-900 | 09:00@540~15:00@540 | shown  | busy  | hidden 0"}));

    // Here the present lies before the range, so the range alone cuts the first day: 10:30 is
    // minute 630. The end on the 5th is still in force from above.
    s.search.rangeStart = at(10, 30);
    s.context.now = dt(2025, 3, 1, 0, 0);
    EXPECT_EQ(s.days()[0], "2025-03-03 630-1080 | 10:30@540~18:00@540 | shown  | busy  | hidden 0");

    // After the window today gives no day.
    s.context.now = at(18, 0);
    // Now equals the window's end, so nothing of the 3rd remains and the day is left out rather
    // than returned empty. The 4th and 5th are the two that stay.
    EXPECT_EQ(s.days().size(), 2u);
}

// The walk starts at today or the start of the range, whichever is later, and stops after 62 days.
// Counting from 3 March there are 29 days in March, 30 in April and 3 in May, so a range ending at
// midnight on 4 May fits exactly.
TEST(FreeTime, AtMostSixtyTwoDaysAreExamined) {
    struct Case {
        const char* name;
        LocalDateTime rangeStart;
        LocalDateTime rangeEnd;
        LocalDateTime now;
        std::size_t days;
        bool truncated;
    };
    // The flag depends on the range reaching a further day, not on that day having usable time:
    // one minute into 4 May sets it although the window there would open at 09:00. Days before
    // today cost nothing, so a range begun in February still gets its full 62.
    const Case cases[] = {
        {"100 days", at(0, 0), dt(2025, 6, 11, 0, 0), at(14, 7), 62, true},
        {"exactly 62 days", at(0, 0), dt(2025, 5, 4, 0, 0), at(14, 7), 62, false},
        {"62 days and a minute", at(0, 0), dt(2025, 5, 4, 0, 1), at(14, 7), 62, true},
        {"63 days", at(0, 0), dt(2025, 5, 5, 0, 0), at(14, 7), 62, true},
        // Today still takes one day of the budget when its window has passed.
        {"63 days, today over", at(0, 0), dt(2025, 5, 5, 0, 0), at(19, 0), 61, true},
        {"62 days, today over", at(0, 0), dt(2025, 5, 4, 0, 0), at(19, 0), 61, false},
        {"62 days from today, range begun earlier", dt(2025, 2, 1, 0, 0), dt(2025, 5, 4, 0, 0),
         at(14, 7), 62, false},
        {"wholly in the past", dt(2025, 2, 1, 0, 0), dt(2025, 2, 10, 0, 0), at(14, 7), 0, false},
        {"ends at today's midnight", dt(2025, 2, 1, 0, 0), at(0, 0), at(14, 7), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.search.rangeStart = c.rangeStart;
        s.search.rangeEnd = c.rangeEnd;
        s.context.now = c.now;
        auto r = s.run();
        ASSERT_TRUE(r.ok()) << r.error().detail;
        EXPECT_EQ(r->days.size(), c.days);
        EXPECT_EQ(r->truncated, c.truncated);
        // Ranges wholly in the past give no days, and back() on an empty vector is undefined.
        // Otherwise the last day is 3 March plus 61, that is 3 May, even when only 61 days come
        // back: the one lost is today, at the front.
        if (!r->days.empty()) {
            auto last = date::add_days(d(2025, 3, 3), 61);
            ASSERT_TRUE(last.ok());
            EXPECT_TRUE(r->days.back().date == *last);
        }
    }
}

TEST(FreeTime, DaysWhenTheClocksChange) {
    struct Case {
        const char* name;
        ZoneOffsets zone;
        LocalDate day;
        int32_t startOffset;
        int32_t endOffset;
        int64_t minutes;
    };
    // Each change holds the local reading at which it happens, the offset before it and the offset
    // after it. The ordinary day follows the autumn change, so it must start with the new offset
    // of 60 already in force.
    const Case cases[] = {
        {"spring forward",
         {60, 60, {{dt(2025, 3, 30, 2, 0), 60, 120}}},
         d(2025, 3, 30),
         60,
         120,
         23 * 60},
        {"fall back",
         {120, 120, {{dt(2025, 10, 26, 3, 0), 120, 60}}},
         d(2025, 10, 26),
         120,
         60,
         25 * 60},
        {"ordinary day",
         {120, 120, {{dt(2025, 10, 26, 3, 0), 120, 60}}},
         d(2025, 10, 27),
         60,
         60,
         24 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.zone = c.zone;
        // New Year's Day precedes all three dates, so the present clips none of them.
        s.context.now = dt(2025, 1, 1, 0, 0);
        // Range and window both cover the whole local day, midnight to midnight, so a single slot
        // holds the change in its middle.
        s.search.rangeStart = {c.day, {0, 0}};
        auto next = date::add_days(c.day, 1);
        ASSERT_TRUE(next.ok());
        s.search.rangeEnd = {*next, {0, 0}};
        s.search.freeWindow = TimeWindow{0, 1440};
        auto r = s.run();
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->days.size(), 1u);
        ASSERT_EQ(r->days[0].slots.size(), 1u);
        const FreeSlot& slot = r->days[0].slots[0];
        EXPECT_TRUE(slot.start == s.search.rangeStart);
        EXPECT_TRUE(slot.end == s.search.rangeEnd);
        EXPECT_EQ(slot.startUtcOffsetMinutes, c.startOffset);
        EXPECT_EQ(slot.endUtcOffsetMinutes, c.endOffset);
        // A local count minus its offset gives minutes in UTC, and the difference of two such
        // values is the time that really passes. In spring that is 1440 - 120 + 60 = 1380 minutes,
        // in autumn 1440 - 60 + 120 = 1500.
        auto from = local_minute_count(slot.start);
        auto to = local_minute_count(slot.end);
        ASSERT_TRUE(from.ok() && to.ok());
        EXPECT_EQ((*to - slot.endUtcOffsetMinutes) - (*from - slot.startUtcOffsetMinutes),
                  c.minutes);
        // The window is measured on the wall clock and stays 0-1440 even when the day lasts 23 or
        // 25 hours.
        EXPECT_TRUE(r->days[0].window == (TimeWindow{0, 1440}));
    }
}

// ---- Failures ----------------------------------------------------------------------------

TEST(FreeTime, Failures) {
    // Pass only dates that do not exist: the error is read without asking whether there is one.
    // Taking the text from the date code keeps these tests in step with its wording.
    const auto date_error = [](LocalDate v) { return date::to_civil_date(v).error().detail; };
    {
        Scenario s;
        s.context.now = dt(2025, 13, 1, 0, 0);
        EXPECT_TRUE(FailsWith(s.run(), Kind::InvalidDateTime, date_error(d(2025, 13, 1))));
    }
    {
        Scenario s;
        // 2025 is no leap year, so 29 February cannot be read. One bad event fails the whole
        // search, even after a good one.
        s.events = {timed("ok", at(9, 0), at(10, 0)),
                    timed("bad", at(9, 0), dt(2025, 2, 29, 0, 0))};
        EXPECT_TRUE(FailsWith(s.run(), Kind::InvalidDateTime, date_error(d(2025, 2, 29))));
    }
    {
        // Declined events are dropped before they are looked at; all-day dates are only
        // compared.
        Scenario s;
        FoundEvent declined = timed("declined", at(9, 0), dt(2025, 2, 29, 0, 0));
        declined.myAttendance = AttendeeStatus::declined;
        // The end on "day 40" is simply greater than the 3rd, so the event covers that day and is
        // shown without its date being converted.
        s.events = {declined, all_day("odd", d(2025, 3, 3), d(2025, 3, 40))};
        EXPECT_EQ(
            s.days(),
            Lines{"2025-03-03 540-1080 | 09:00@540~18:00@540 | shown odd | busy  | hidden 0"});
    }
    {
        Scenario s;
        // Both offsets are ordinary, which leaves the date as the only fault. run() passes on
        // errors from the normalizing and from the search alike, so the test holds whichever of
        // them reads the date.
        s.zone.changes = {{dt(2025, 2, 30, 0, 0), 540, 600}};
        EXPECT_TRUE(FailsWith(s.run(), Kind::InvalidDateTime, date_error(d(2025, 2, 30))));
    }
    {
        // The last day of the calendar has no next day.
        Scenario s;
        s.search.rangeStart = dt(9999, 12, 31, 0, 0);
        // The next midnight would need a date that cannot be written, hence 23:59. The range
        // itself is valid, and the failure comes from the step to the following day. Only the kind
        // is compared.
        s.search.rangeEnd = dt(9999, 12, 31, 23, 59);
        auto r = s.run();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, Kind::DateOutOfRange);
    }
}

}  // namespace
}  // namespace core::search
