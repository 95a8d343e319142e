// Search date ranges: the whole days a search looks at.
#include "date/search_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "date_reading_text.h"
#include "scan/scan.h"

namespace core {
namespace {

using namespace testing_text;

// Each row pairs a search phrase with the range and the assumptions expected from it. The tests
// hand tables of rows to expect_ranges together with a context that fixes the current time, the
// week start and, in one test, a fixed date. It passes each phrase through range_text, which scans
// it, resolves it and renders the outcome as text, so that a range, no range and an error can all
// be compared as plain strings.
struct RangeCase {
    const char* line;
    const char* range;  // "2026-12-07..2026-12-14" (dates at 00:00, end exclusive) or "none"
    // A row that leaves this out still checks something: the reading must then record no
    // assumption. Several names are separated by a space, in the order they were recorded.
    const char* assumptions = "";
};

// The result has three forms: "error: " plus the detail, "none", or "start..end". `assumptions` is
// overwritten before the outcome is examined, so it is filled in for errors and empty results too.
std::string range_text(std::string_view line, const date::DateContext& ctx,
                       std::string& assumptions) {
    std::vector<Assumption> list;
    const auto range = date::search_date_range(scan::scan_pieces(line).pieces, ctx, list);
    assumptions = text(list);
    // Two layers are unwrapped in order: first the failure, then the optional inside a success.
    // `*range` may only be read once the failure is ruled out.
    if (!range) return "error: " + range.error().detail;
    if (!*range) return "none";
    // The returned text holds only dates, so a bound that is not at midnight would go unseen
    // without these two checks. They are EXPECT because gtest's ASSERT macros need a function
    // returning void.
    EXPECT_EQ((*range)->start.time, (LocalTime{0, 0}));
    EXPECT_EQ((*range)->end.time, (LocalTime{0, 0}));
    return text((*range)->start.date) + ".." + text((*range)->end.date);
}

void expect_ranges(const date::DateContext& ctx, std::initializer_list<RangeCase> cases) {
    for (const RangeCase& c : cases) {
        // Puts the phrase into each failure message of this row, including those raised inside
        // range_text.
        SCOPED_TRACE(c.line);
        std::string assumptions;
        // This call must come before the assumptions check, since it fills the string compared
        // there.
        EXPECT_EQ(range_text(c.line, ctx, assumptions), c.range);
        EXPECT_EQ(assumptions, c.assumptions);
    }
}

// Spoken ends are inclusive and expected ends exclusive, so 「10일부터 15일까지」 ends at 12-16. A past
// month moves on a year (「3월」 gives 2027-03), yet 「11월부터 12월까지」 starts in 2026-11, because its end
// month is the current one. Clock times do not narrow a day. An end that is impossible or before
// the start is dropped, leaving the start day: 「모레부터 내일까지」 covers 12-13 alone.
TEST(SearchDateRange, FridayWeekStartMonday) {
    // now: Friday 2026-12-11 10:00, week start Monday
    expect_ranges(context(dt(2026, 12, 11, 10, 0)),
                  {
                      {"이번 주 일정 뭐 있어?", "2026-12-07..2026-12-14"},
                      {"다음 주", "2026-12-14..2026-12-21"},
                      {"지난 주", "2026-11-30..2026-12-07"},
                      {"주말", "2026-12-12..2026-12-14"},
                      {"이번 달", "2026-12-01..2027-01-01"},
                      {"다음 달", "2027-01-01..2027-02-01"},
                      {"3월", "2027-03-01..2027-04-01"},
                      {"11월", "2027-11-01..2027-12-01"},
                      {"12월", "2026-12-01..2027-01-01"},
                      {"오늘", "2026-12-11..2026-12-12"},
                      {"금요일", "2026-12-18..2026-12-19", "sameWeekdayNextWeek"},
                      {"이번 주 월요일", "2026-12-07..2026-12-08"},
                      {"12월 5일", "2027-12-05..2027-12-06"},
                      {"3월 5일 목요일", "2027-03-05..2027-03-06"},
                      {"월말", "2026-12-31..2027-01-01"},
                      {"다음 달 초", "2027-01-01..2027-01-02"},
                      {"12월부터 3월까지", "2026-12-01..2027-04-01"},
                      {"11월부터 12월까지", "2026-11-01..2027-01-01"},
                      {"3월부터 4월까지", "2027-03-01..2027-05-01"},
                      {"12월 ~ 2월", "2026-12-01..2027-03-01"},
                      {"10일부터 15일까지", "2026-12-10..2026-12-16"},
                      {"20일부터 5일까지", "2026-12-20..2027-01-06"},
                      {"5일부터 10일까지", "2027-01-05..2027-01-11"},
                      // Past days cover that day, and tell nothing.
                      {"어제", "2026-12-10..2026-12-11"},
                      {"그저께 일정", "2026-12-09..2026-12-10"},
                      {"3일 전", "2026-12-08..2026-12-09"},
                      {"지난 금요일", "2026-12-04..2026-12-05"},
                      {"저번 월요일부터 어제까지", "2026-12-07..2026-12-11"},
                      // Stated years.
                      {"2028년 3월 5일", "2028-03-05..2028-03-06"},
                      {"2025-03-05", "2025-03-05..2025-03-06"},
                      {"작년 3월", "2025-03-01..2025-04-01"},
                      {"내년 일정", "2027-01-01..2028-01-01"},
                      {"올해", "2026-01-01..2027-01-01"},
                      {"2027년 1월부터 3월까지", "2027-01-01..2027-04-01"},
                      // Particles set apart and 에서.
                      {"내일 부터 모레 까지", "2026-12-12..2026-12-14"},
                      {"월요일에서 수요일까지", "2026-12-14..2026-12-17"},
                      {"20일 - 22일", "2026-12-20..2026-12-23"},
                      // A weekday at the end follows the start.
                      {"월요일부터 수요일까지", "2026-12-14..2026-12-17"},
                      {"토요일 ~ 화요일", "2026-12-12..2026-12-16"},
                      {"다음 주 수요일부터 월요일까지", "2026-12-16..2026-12-22"},
                      {"모레부터 내일까지", "2026-12-13..2026-12-14"},
                      {"내일부터 다음 주까지", "2026-12-12..2026-12-21"},
                      {"이번 주부터 다음 달까지", "2026-12-07..2027-02-01"},
                      {"다섯째 주 금요일", "2026-12-01..2027-01-01", "vagueDate"},
                      {"첫째 주", "2026-12-28..2027-01-04", "pastDateRolledForward"},
                      {"둘째 주", "2026-12-07..2026-12-14"},
                      {"마지막 주 금요일", "2026-12-25..2026-12-26"},
                      {"3시", "none"},
                      {"매주 월요일", "none"},
                      {"~ 내일", "none"},
                      {"회의 언제였지", "none"},
                      {"2월 30일", "none"},
                      {"내일 3시부터 5시까지", "2026-12-12..2026-12-13"},
                      {"내일부터 2월 30일까지", "2026-12-12..2026-12-13"},
                      {"내일부터 3월까지", "2026-12-12..2027-04-01"},
                  });
}

// Sunday is where the week start matters most. With Monday weeks, today closes the week
// 12-07..12-14, so 「다음 주」 begins tomorrow and is reported as ambiguous.
TEST(SearchDateRange, OnSunday) {
    // now: Sunday 2026-12-13 10:00
    expect_ranges(context(dt(2026, 12, 13, 10, 0), Weekday::monday),
                  {
                      {"다음 주", "2026-12-14..2026-12-21", "ambiguousWeek"},
                      {"이번 주", "2026-12-07..2026-12-14"},
                      {"주말", "2026-12-12..2026-12-14"},
                      {"다음 주 월요일", "2026-12-14..2026-12-15", "ambiguousWeek"},
                      // The end is resolved before the start, so its guesses come first.
                      {"일요일부터 다음 주까지", "2026-12-20..2026-12-21",
                       "ambiguousWeek sameWeekdayNextWeek"},
                  });
    // With Sunday weeks the same day opens the week 12-13..12-20, and 「다음 주」 moves to 12-20. The
    // first week of January is the one holding Friday 2027-01-01, hence its start on 12-27.
    expect_ranges(context(dt(2026, 12, 13, 10, 0), Weekday::sunday),
                  {
                      {"다음 주", "2026-12-20..2026-12-27", "ambiguousWeek"},
                      {"이번 주", "2026-12-13..2026-12-20"},
                      {"첫째 주", "2026-12-27..2027-01-03", "pastDateRolledForward"},
                  });
}

// 「내일」 counts from now and gives 12-12, not 12-21, and a phrase without a date yields no range
// instead of falling back to the fixed date.
TEST(SearchDateRange, FixedDateIsNotUsed) {
    // now: Friday 2026-12-11 10:00, fixed date 2026-12-20
    expect_ranges(context(dt(2026, 12, 11, 10, 0), Weekday::monday, d(2026, 12, 20)),
                  {
                      {"내일", "2026-12-12..2026-12-13"},
                      {"일정", "none"},
                  });
}

TEST(SearchDateRange, ImpossibleSlotsFail) {
    const auto ctx = context(dt(2026, 12, 11, 10, 0));
    // The piece is built by hand, bypassing the scanner, to bring month 13 straight to the
    // resolver.
    const std::vector<scan::Piece> month{{0, 3, scan::Month{13}, scan::Particle::none, false}};
    std::vector<Assumption> list;
    const auto r = date::search_date_range(month, ctx, list);
    // ASSERT ends the test here on an unexpected success, before the error is read.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), invalid_date_time("달"));

    // The exclusive end of December 9999 would be 10000-01-01, so 「이번 달」 fails although each day
    // in it is valid, and 「다음 달」 fails from its start.
    const auto far = context(dt(9999, 12, 11, 10, 0));
    std::string assumptions;
    // `rfind(prefix, 0) == 0` is a starts-with test, so the wording of the detail is left open.
    EXPECT_EQ(range_text("이번 달", far, assumptions).rfind("error: ", 0), 0u);
    EXPECT_EQ(range_text("다음 달", far, assumptions).rfind("error: ", 0), 0u);
    // The same context still succeeds when both bounds stay within 9999, which ties the failures
    // above to the range's bounds and not to the current date.
    EXPECT_EQ(range_text("이번 주", far, assumptions), "9999-12-06..9999-12-13");
}

}  // namespace
}  // namespace core
