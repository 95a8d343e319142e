// Civil date arithmetic.
#include "date/date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "test_values.h"

namespace core {

// Readable failure output.
void PrintTo(const LocalDate& d, std::ostream* os) {
    *os << d.year << '-' << int{d.month} << '-' << int{d.day};
}
// The int{} matters: hour and minute are 8-bit and would otherwise be streamed as characters. The
// overloads stand outside the unnamed namespace because googletest finds PrintTo through the
// namespace of the argument's type.
void PrintTo(const LocalTime& t, std::ostream* os) { *os << int{t.hour} << ':' << int{t.minute}; }
// Nothing is zero-padded, so midnight on 1 January 2025 prints as 2025-1-1 0:0.
void PrintTo(const LocalDateTime& dt, std::ostream* os) {
    PrintTo(dt.date, os);
    *os << ' ';
    PrintTo(dt.time, os);
}
// Prints the enum's number, which counts from monday as 0 to sunday as 6.
void PrintTo(Weekday w, std::ostream* os) { *os << "weekday " << static_cast<int>(w); }

namespace {

using date::add_days;
using date::add_minutes;
using date::add_months;
using date::civil_from_days;
using date::days_from_civil;
using date::days_in_month;
using date::is_leap_year;
using date::month_day_on_or_after;
using date::next_weekday_on_or_after;
using date::nth_weekday_of_month;
using date::start_of_week;
using date::to_civil_date;
using date::to_civil_time;
using date::valid_date;
using date::weekday_of;

using Kind = ParseError::Kind;
constexpr auto InvalidDateTime = Kind::InvalidDateTime;
constexpr auto DateOutOfRange = Kind::DateOutOfRange;

// The extremes are used as offsets and years below, to show that the arithmetic reports a range
// error instead of wrapping.
constexpr int32_t i32max = std::numeric_limits<int32_t>::max();
constexpr int32_t i32min = std::numeric_limits<int32_t>::min();
constexpr int64_t i64max = std::numeric_limits<int64_t>::max();
constexpr int64_t i64min = std::numeric_limits<int64_t>::min();

using test_values::d;
using test_values::dt;

// Lets the loops below count weekdays as 0 (monday) to 6 (sunday).
Weekday wd(int i) { return static_cast<Weekday>(i); }

// The result is a value equal to `expected`.
template <class T>
::testing::AssertionResult Is(const Result<T>& r, const T& expected) {
    // Must come before value() is read; a failed result is reported with its own message.
    if (!r.ok())
        return ::testing::AssertionFailure() << "failed with \"" << r.error().detail << '"';
    // Written as a negated == so that T needs no != of its own. PrintToString reaches the PrintTo
    // overloads above.
    if (!(r.value() == expected)) {
        return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(r.value())
                                             << ", expected " << ::testing::PrintToString(expected);
    }
    return ::testing::AssertionSuccess();
}

// The result is a failure of `kind` whose message starts with `prefix`.
template <class T>
::testing::AssertionResult Fails(const Result<T>& r, Kind kind, std::string_view prefix) {
    // Success is the wrong outcome here, so the unexpected value is printed.
    if (r.ok())
        return ::testing::AssertionFailure()
               << "succeeded with " << ::testing::PrintToString(r.value());
    const ParseError& e = r.error();
    // The kind is compared before the text, and a mismatch prints both, so a wrong kind is not
    // mistaken for a wording change.
    if (e.kind != kind) {
        return ::testing::AssertionFailure()
               << "kind " << static_cast<int>(e.kind) << ", message \"" << e.detail << '"';
    }
    // substr shortens itself to the text it has, so a message shorter than the prefix compares
    // unequal rather than throwing. Text after the prefix is not checked; tests that need the
    // exact message compare the whole ParseError.
    if (std::string_view(e.detail).substr(0, prefix.size()) != prefix) {
        return ::testing::AssertionFailure()
               << "message \"" << e.detail << "\" does not start with \"" << prefix << '"';
    }
    return ::testing::AssertionSuccess();
}

// ---- Pure helpers ----------------------------------------------------------------------

TEST(DateHelpers, LeapYears) {
    // Years run through zero with no gap, so 0, -4 and -400 are leap years and -100 is not, by the
    // same rule as 2000, 2024 and 2100.
    struct Case {
        int32_t year;
        bool leap;
    };
    // The first element names Case so that the list's type can be deduced; the remaining braces
    // convert to it.
    for (const Case c : {Case{2024, true},
                         {2023, false},
                         {1900, false},
                         {2000, true},
                         {2100, false},
                         {1600, true},
                         {-4, true},
                         {0, true},
                         {-1, false},
                         {-100, false},
                         {-400, true},
                         {9996, true},
                         {-9999, false}}) {
        EXPECT_EQ(is_leap_year(c.year), c.leap) << c.year;
    }
}

TEST(DateHelpers, DaysInMonth) {
    // Lengths for a common year; the leap-year check below replaces February alone.
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(days_in_month(2023, static_cast<uint8_t>(m)), lengths[m - 1]) << m;
        EXPECT_EQ(days_in_month(2024, static_cast<uint8_t>(m)), m == 2 ? 29 : lengths[m - 1]) << m;
    }
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(0, 2), 29);
    // A month outside 1..12 has length 0 rather than an error, so a loop over its days does not
    // run. 255 is the largest value the parameter can hold.
    EXPECT_EQ(days_in_month(2024, 0), 0);
    EXPECT_EQ(days_in_month(2024, 13), 0);
    EXPECT_EQ(days_in_month(2024, 255), 0);
}

TEST(DateHelpers, DaysFromCivilAnchors) {
    // Checked while compiling, so both functions must stay constexpr and a wrong epoch breaks the
    // build.
    static_assert(days_from_civil(d(1970, 1, 1)) == 0);
    static_assert(civil_from_days(0) == d(1970, 1, 1));
    // Days before the epoch count down from -1.
    EXPECT_EQ(days_from_civil(d(1969, 12, 31)), -1);
    // 30 years of 365 days plus 7 leap days (1972 to 1996) make 10957 for 1 January 2000; 31 and
    // 29 more days reach 1 March.
    EXPECT_EQ(days_from_civil(d(2000, 3, 1)), 11017);
    EXPECT_EQ(days_from_civil(d(2025, 1, 1)), 20089);
    EXPECT_EQ(days_from_civil(d(0, 3, 1)), -719468);
    // The valid years hold 7,304,484 days, the span limit of the arithmetic.
    EXPECT_EQ(days_from_civil(d(9999, 12, 31)) - days_from_civil(d(-9999, 1, 1)) + 1, 7'304'484);
    EXPECT_EQ(civil_from_days(-719468), d(0, 3, 1));
    // One day before 1 March of year 0 is the 29th, since year 0 is a leap year. This pins the
    // inverse at a leap day far below zero.
    EXPECT_EQ(civil_from_days(-719469), d(0, 2, 29));
    EXPECT_EQ(civil_from_days(20089), d(2025, 1, 1));
}

// Every day of the valid years, walked one by one with an independent calendar: the day
// count, its inverse, the weekday and add_days(+1/-1) all agree, anchored at 1970-01-01.
TEST(DateHelpers, DayByDayWalkOverAllValidYears) {
    // The walk has its own leap rule and month lengths, so an error in the date helpers cannot
    // cancel itself out here.
    const auto leap = [](int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    LocalDate cur = d(-9999, 1, 1);
    const int64_t first = days_from_civil(cur);
    // Kept as a number so that day i must have weekday (firstWeekday + i) % 7.
    const int firstWeekday = static_cast<int>(weekday_of(cur).value());
    int64_t i = 0;
    int failures = 0;
    bool sawEpoch = false;
    // No condition here: the loop leaves by the break at 9999-12-31, before i is increased, so i
    // ends as the index of the last day.
    for (;; ++i) {
        const int64_t days = days_from_civil(cur);
        bool ok = days == first + i && civil_from_days(days) == cur &&
                  static_cast<int>(weekday_of(cur).value()) == (firstWeekday + i) % 7;
        // The other checks are relative to the first day, so a day count shifted by a constant
        // would still satisfy them. This date pins the absolute value.
        if (cur == d(1970, 1, 1)) {
            sawEpoch = true;
            ok = ok && days == 0 && weekday_of(cur).value() == Weekday::thursday;
        }
        // Counts every failing day but prints just the first four, as one mistake could fail
        // millions of them.
        if (!ok && ++failures < 5) ADD_FAILURE() << ::testing::PrintToString(cur);
        const int len = cur.month == 2 && leap(cur.year) ? 29 : lengths[cur.month - 1];
        LocalDate next = cur;
        if (cur.day < len) {
            ++next.day;
        } else if (cur.month < 12) {
            ++next.month;
            next.day = 1;
        } else {
            // Leaving here also keeps add_days below from being asked for a day past the last
            // valid year.
            if (cur.year == 9999) break;
            ++next.year;
            next.month = 1;
            next.day = 1;
        }
        // Day 0, 997, 1994 and so on, about 7,300 pairs. 997 is not a multiple of 7, so the
        // samples move through the weekdays.
        if (i % 997 == 0) {  // add_days is slower (it validates); sample it
            EXPECT_TRUE(Is(add_days(cur, 1), next));
            EXPECT_TRUE(Is(add_days(next, -1), cur));
        }
        cur = next;
    }
    EXPECT_EQ(failures, 0);
    // Without this the epoch check could be skipped unnoticed if the walk missed that date.
    EXPECT_TRUE(sawEpoch);
    // 400 years hold 146,097 days, so 20,000 years hold 7,304,850; taking off the 366 days of year
    // 10000 leaves 7,304,484 for -9999..9999.
    EXPECT_EQ(i + 1, 7'304'484);                                 // days walked
    // 146,097 is a multiple of 7, so weekdays repeat every 400 years and this date shares its
    // weekday with 0001-01-01.
    EXPECT_EQ(firstWeekday, static_cast<int>(Weekday::monday));  // -9999 ≡ 1 (mod 400)
}

// ---- Validation ------------------------------------------------------------------------

TEST(ToCivilDate, ValidDatesComeBackUnchanged) {
    // Covers both ends of the valid range and leap days in year 0 and a negative year.
    for (const LocalDate x : {d(2024, 2, 29), d(2025, 12, 31), d(-9999, 1, 1), d(9999, 12, 31),
                              d(0, 2, 29), d(-4, 2, 29), d(2000, 2, 29)}) {
        EXPECT_TRUE(Is(to_civil_date(x), x));
    }
}

// Two passes with different messages. The first asks whether each part fits a signed 16-bit year
// or a signed 8-bit month and day; the second applies the calendar limits. Rows with several bad
// parts show which is reported: for 10000-200-1 it is the month, because year 10000 passes the
// first pass and 200 does not.
TEST(ToCivilDate, MessagesInCheckOrder) {
    struct Case {
        LocalDate date;
        std::string message;
    };
    // In the second pass the day's upper limit follows from the year and month, so 29 February is
    // refused with 1..28 in 2025, and 30 February with 1..29 in 2024.
    const Case cases[] = {
        // unlabelled range checks first: year (16-bit), month, day (8-bit)
        {d(40000, 1, 1), "연도 범위 밖: 40000"},
        {d(40000, 200, 200), "연도 범위 밖: 40000"},
        {d(-40000, 1, 1), "연도 범위 밖: -40000"},
        {d(32768, 1, 1), "연도 범위 밖: 32768"},
        {d(-32769, 1, 1), "연도 범위 밖: -32769"},
        {d(i32min, 1, 1), "연도 범위 밖: -2147483648"},
        {d(2025, 200, 1), "월 범위 밖: 200"},
        {d(2025, 200, 200), "월 범위 밖: 200"},
        {d(10000, 200, 1), "월 범위 밖: 200"},
        {d(2025, 128, 1), "월 범위 밖: 128"},
        {d(2025, 1, 128), "일 범위 밖: 128"},
        {d(2025, 13, 255), "일 범위 밖: 255"},
        {d(10000, 13, 200), "일 범위 밖: 200"},
        // then the labelled ones: year, month, day
        {d(32767, 1, 1), "날짜: 연도 32767 (허용 범위 -9999..9999)"},
        {d(-32768, 1, 1), "날짜: 연도 -32768 (허용 범위 -9999..9999)"},
        {d(10000, 1, 1), "날짜: 연도 10000 (허용 범위 -9999..9999)"},
        {d(-10000, 13, 40), "날짜: 연도 -10000 (허용 범위 -9999..9999)"},
        {d(2025, 127, 1), "날짜: 월 127 (허용 범위 1..12)"},
        {d(2025, 0, 1), "날짜: 월 0 (허용 범위 1..12)"},
        {d(2025, 13, 0), "날짜: 월 13 (허용 범위 1..12)"},
        {d(2025, 2, 29), "날짜: 일 29 (허용 범위 1..28)"},
        {d(2024, 2, 30), "날짜: 일 30 (허용 범위 1..29)"},
        {d(1900, 2, 29), "날짜: 일 29 (허용 범위 1..28)"},
        {d(2025, 4, 31), "날짜: 일 31 (허용 범위 1..30)"},
        {d(2025, 1, 0), "날짜: 일 0 (허용 범위 1..31)"},
        {d(2025, 1, 127), "날짜: 일 127 (허용 범위 1..31)"},
    };
    for (const Case& c : cases) {
        const auto r = to_civil_date(c.date);
        // ASSERT, because the next line reads error(), which needs a failed result.
        ASSERT_FALSE(r.ok()) << ::testing::PrintToString(c.date);
        // Compares kind and full text, so the wording is part of what is fixed here.
        EXPECT_EQ(r.error(), (ParseError{InvalidDateTime, c.message}));
    }
}

// Failures from either pass become nullopt: year 40000 fails the first, 29 February 2025 the
// second.
TEST(ToCivilDate, ValidDateDropsTheText) {
    EXPECT_EQ(valid_date(2024, 2, 29), d(2024, 2, 29));
    EXPECT_EQ(valid_date(2025, 2, 29), std::nullopt);
    EXPECT_EQ(valid_date(40000, 1, 1), std::nullopt);
    EXPECT_EQ(valid_date(2025, 0, 1), std::nullopt);
    EXPECT_EQ(valid_date(-9999, 1, 1), d(-9999, 1, 1));
}

// Same two passes as for dates. With 24 and 200 the minute is reported, since 24 fits a signed
// 8-bit value and 200 does not; with 127 and 60 both reach the second pass and the hour comes
// first. Hour 24 is not a valid time here.
TEST(ToCivilTime, MessagesInCheckOrder) {
    EXPECT_TRUE(Is(to_civil_time(0, 0), LocalTime{0, 0}));
    EXPECT_TRUE(Is(to_civil_time(23, 59), LocalTime{23, 59}));
    struct Case {
        // Plain int prints as a number on failure; the values stay within 0..255, so the casts at
        // the call lose nothing.
        int hour;
        int minute;
        std::string message;
    };
    const Case cases[] = {
        {128, 0, "시 범위 밖: 128"},
        {200, 200, "시 범위 밖: 200"},
        {255, 0, "시 범위 밖: 255"},
        {0, 128, "분 범위 밖: 128"},
        {24, 200, "분 범위 밖: 200"},
        {24, 0, "시각: 시 24 (허용 범위 0..23)"},
        {127, 60, "시각: 시 127 (허용 범위 0..23)"},
        {0, 60, "시각: 분 60 (허용 범위 0..59)"},
        {23, 127, "시각: 분 127 (허용 범위 0..59)"},
    };
    for (const Case& c : cases) {
        const auto r = to_civil_time(static_cast<uint8_t>(c.hour), static_cast<uint8_t>(c.minute));
        ASSERT_FALSE(r.ok()) << c.hour << ':' << c.minute;
        EXPECT_EQ(r.error(), (ParseError{InvalidDateTime, c.message}));
    }
}

// Every operation passes the validation error of its argument on unchanged.
TEST(DateValidation, OperationsReturnTheCheckErrorUnchanged) {
    const LocalDate bad = d(2025, 2, 29);
    // The expected error is taken from to_civil_date itself, so this test compares for equality
    // without repeating the wording. Each function must hand the error on with no label of its
    // own.
    const ParseError expected = to_civil_date(bad).error();
    EXPECT_EQ(expected.kind, InvalidDateTime);
    EXPECT_EQ(weekday_of(bad).error(), expected);
    EXPECT_EQ(add_days(bad, 1).error(), expected);
    EXPECT_EQ(add_months(bad, 1).error(), expected);
    EXPECT_EQ(add_minutes({bad, {10, 0}}, 1).error(), expected);
    EXPECT_EQ(start_of_week(bad, Weekday::monday).error(), expected);
    EXPECT_EQ(next_weekday_on_or_after(bad, Weekday::monday).error(), expected);

    // The date is valid here, so the time's error comes through.
    EXPECT_EQ(add_minutes(dt(2025, 1, 1, 24, 0), 1).error(), to_civil_time(24, 0).error());
    // Both parts are bad, and the date is checked first.
    EXPECT_EQ(add_minutes({d(40000, 1, 1), {24, 0}}, 1).error().detail, "연도 범위 밖: 40000");
}

// ---- Weekdays --------------------------------------------------------------------------

TEST(WeekdayOf, KnownDates) {
    struct Case {
        LocalDate date;
        Weekday weekday;
    };
    // Dates before 1582 follow the same calendar rule without a break. Year 0 has 366 days, two
    // more than 52 weeks, which takes saturday on 0000-01-01 to monday on 0001-01-01.
    const Case cases[] = {
        {d(1970, 1, 1), Weekday::thursday},  {d(2000, 1, 1), Weekday::saturday},
        {d(2000, 2, 29), Weekday::tuesday},  {d(2024, 2, 29), Weekday::thursday},
        {d(2025, 1, 1), Weekday::wednesday}, {d(1582, 10, 15), Weekday::friday},
        {d(1, 1, 1), Weekday::monday},       {d(0, 1, 1), Weekday::saturday},
        {d(-4713, 11, 24), Weekday::monday},  // Julian day 0
        {d(-9999, 1, 1), Weekday::monday},   {d(9999, 12, 31), Weekday::friday},
        {d(2024, 12, 29), Weekday::sunday},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Is(weekday_of(c.date), c.weekday)) << ::testing::PrintToString(c.date);
}

TEST(StartOfWeek, SpecExamples) {
    // 2025-01-15 is a wednesday, 2024-12-29 a sunday, 2024-12-30 a monday.
    EXPECT_TRUE(Is(start_of_week(d(2025, 1, 15), Weekday::sunday), d(2025, 1, 12)));
    // A date already on the start weekday is its own week start.
    EXPECT_TRUE(Is(start_of_week(d(2024, 12, 30), Weekday::monday), d(2024, 12, 30)));
    EXPECT_TRUE(Is(start_of_week(d(2024, 12, 29), Weekday::sunday), d(2024, 12, 29)));
    // The longest step back: a sunday in a week starting on monday goes back six days.
    EXPECT_TRUE(Is(start_of_week(d(2024, 12, 29), Weekday::monday), d(2024, 12, 23)));
}

TEST(StartOfWeek, EveryWeekdayAndWeekStart) {
    for (int k = 0; k < 14; ++k) {  // two weeks across a year end, 2024-12-23 .. 2025-01-05
        const LocalDate date = add_days(d(2024, 12, 23), k).value();
        const int w = static_cast<int>(weekday_of(date).value());
        // 2024-12-23 is a monday, so the weekday is k % 7. The next test uses that formula without
        // asking weekday_of.
        ASSERT_EQ(w, k % 7);
        for (int s = 0; s < 7; ++s) {
            // C++ remainders keep the sign of the left side, so 7 is added before the second %.
            // For a monday (0) with the week starting on sunday (6): -6, then 1, so one day back.
            // The result stays in 0..6.
            const int back = ((w - s) % 7 + 7) % 7;
            EXPECT_TRUE(Is(start_of_week(date, wd(s)), add_days(date, -back).value()))
                << "date " << k << " start " << s;
            const auto r = start_of_week(date, wd(s));
            ASSERT_TRUE(r.ok());
            // Checks the weekday itself, apart from the comparison with add_days above. The ASSERT
            // before it makes the dereference valid.
            EXPECT_EQ(weekday_of(*r).value(), wd(s));
        }
    }
}

TEST(NextWeekdayOnOrAfter, EveryWeekdayAndTarget) {
    for (int k = 0; k < 14; ++k) {
        const LocalDate date = add_days(d(2024, 12, 23), k).value();
        const int w = k % 7;
        for (int t = 0; t < 7; ++t) {
            // The mirror of the step back above: from sunday (6) to monday (0) gives -6, then 1
            // day ahead.
            const int ahead = ((t - w) % 7 + 7) % 7;
            const auto r = next_weekday_on_or_after(date, wd(t));
            EXPECT_TRUE(Is(r, add_days(date, ahead).value())) << "date " << k << " target " << t;
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(weekday_of(*r).value(), wd(t));
            // A date that already matches must come back itself, not the one a week later.
            if (t == w) {
                EXPECT_EQ(*r, date);
            }
        }
    }
}

TEST(WeekMoves, FailAtTheEdgesOfTheValidYears) {
    // -9999-01-01 is a monday, 9999-12-31 a friday.
    EXPECT_TRUE(Is(start_of_week(d(-9999, 1, 1), Weekday::monday), d(-9999, 1, 1)));
    // The week would start one day earlier, in year -10000. The message is the one for adding
    // days, as the step runs into the same year limit.
    EXPECT_TRUE(Fails(start_of_week(d(-9999, 1, 1), Weekday::sunday), DateOutOfRange,
                      "날짜 더하기: 연도 -10000"));
    // Zero days ahead, so the last valid day still works; the saturday after it does not.
    EXPECT_TRUE(Is(next_weekday_on_or_after(d(9999, 12, 31), Weekday::friday), d(9999, 12, 31)));
    EXPECT_TRUE(Fails(next_weekday_on_or_after(d(9999, 12, 31), Weekday::saturday), DateOutOfRange,
                      "날짜 더하기: 연도 10000"));
}

TEST(NthWeekdayOfMonth, SpecExamples) {
    // February 2025 has four fridays (7, 14, 21, 28); May 2025 has five (2 .. 30).
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 2, 1, Weekday::friday), d(2025, 2, 7)));
    // Negative ranks count from the month's end, so in a month with four fridays 4 and -1 name the
    // same day, as do 1 and -4.
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 2, 4, Weekday::friday), d(2025, 2, 28)));
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 2, -1, Weekday::friday), d(2025, 2, 28)));
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 2, -4, Weekday::friday), d(2025, 2, 7)));
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 5, 5, Weekday::friday), d(2025, 5, 30)));
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 5, -5, Weekday::friday), d(2025, 5, 2)));
    EXPECT_TRUE(Is(nth_weekday_of_month(2025, 5, -1, Weekday::friday), d(2025, 5, 30)));

    // February 2025 has 28 days and so exactly four of each weekday. Rank 5 is therefore refused,
    // and the message states the ranks this month allows.
    struct Case {
        // -128 and 127 are the ends of the type; -128 has no positive counterpart in int8_t, so
        // negating it in that type would not work.
        int8_t n;
        std::string message;
    };
    for (const Case& c : {Case{5, "n번째 요일: 순번 5 (허용 범위 -4..-1, 1..4)"},
                          {-5, "n번째 요일: 순번 -5 (허용 범위 -4..-1, 1..4)"},
                          {0, "n번째 요일: 순번 0 (허용 범위 -4..-1, 1..4)"},
                          {6, "n번째 요일: 순번 6 (허용 범위 -4..-1, 1..4)"},
                          {-6, "n번째 요일: 순번 -6 (허용 범위 -4..-1, 1..4)"},
                          {127, "n번째 요일: 순번 127 (허용 범위 -4..-1, 1..4)"},
                          {-128, "n번째 요일: 순번 -128 (허용 범위 -4..-1, 1..4)"}}) {
        const auto r = nth_weekday_of_month(2025, 2, c.n, Weekday::friday);
        ASSERT_FALSE(r.ok()) << int{c.n};
        EXPECT_EQ(r.error(), (ParseError{DateOutOfRange, c.message}));
    }
    // In a month with five fridays 5 and -5 are accepted above, while 0 and 6 in either direction
    // still fail.
    for (const int8_t n : {int8_t{0}, int8_t{6}, int8_t{-6}}) {
        EXPECT_TRUE(Fails(nth_weekday_of_month(2025, 5, n, Weekday::friday), DateOutOfRange,
                          "n번째 요일: 순번 "))
            << int{n};
    }
}

// A bad year or month gives InvalidDateTime with the date check's own message, even when the rank
// is bad too, as with month 0 and rank 0. DateOutOfRange is left for a rank the month does not
// have.
TEST(NthWeekdayOfMonth, ValidatesTheMonthFirst) {
    EXPECT_TRUE(
        Fails(nth_weekday_of_month(2025, 13, 1, Weekday::friday), InvalidDateTime, "날짜: 월 13"));
    EXPECT_TRUE(
        Fails(nth_weekday_of_month(2025, 0, 0, Weekday::friday), InvalidDateTime, "날짜: 월 0"));
    EXPECT_TRUE(Fails(nth_weekday_of_month(2025, 200, 1, Weekday::friday), InvalidDateTime,
                      "월 범위 밖: 200"));
    EXPECT_TRUE(Fails(nth_weekday_of_month(40000, 1, 1, Weekday::friday), InvalidDateTime,
                      "연도 범위 밖: 40000"));
    EXPECT_TRUE(Fails(nth_weekday_of_month(10000, 1, 1, Weekday::friday), InvalidDateTime,
                      "날짜: 연도 10000"));
    // The first and last valid days can both be reached, so the search must not need a date
    // outside the valid years.
    EXPECT_TRUE(Is(nth_weekday_of_month(-9999, 1, 1, Weekday::monday), d(-9999, 1, 1)));
    EXPECT_TRUE(Is(nth_weekday_of_month(9999, 12, -1, Weekday::friday), d(9999, 12, 31)));
}

// Against a brute-force scan of the month, for every month of a leap and a common year.
TEST(NthWeekdayOfMonth, MatchesBruteForce) {
    // -1 adds a common year below zero, where remainders turn negative.
    for (const int32_t year : {2024, 2025, -1}) {
        for (int m = 1; m <= 12; ++m) {
            const auto month = static_cast<uint8_t>(m);
            for (int w = 0; w < 7; ++w) {
                // Filled in ascending order, so the index matches the rank.
                std::vector<uint8_t> days;
                for (int day = 1; day <= days_in_month(year, month); ++day) {
                    if (weekday_of(d(year, m, day)).value() == wd(w))
                        days.push_back(static_cast<uint8_t>(day));
                }
                const int count = static_cast<int>(days.size());
                // Months have 28 to 31 days, so each weekday occurs four or five times. Any other
                // count means the scan itself is wrong.
                ASSERT_TRUE(count == 4 || count == 5);
                // Runs past both ends, so ranks too large, too small and zero reach the failure
                // branch.
                for (int n = -7; n <= 7; ++n) {
                    const auto r = nth_weekday_of_month(year, month, static_cast<int8_t>(n), wd(w));
                    if (n >= 1 && n <= count) {
                        EXPECT_TRUE(Is(r, d(year, m, days[static_cast<size_t>(n - 1)])));
                    } else if (n <= -1 && n >= -count) {
                        // Counts back from the end: with four days, -1 gives index 3 and -4 gives
                        // index 0.
                        EXPECT_TRUE(Is(r, d(year, m, days[static_cast<size_t>(count + n)])));
                    } else {
                        EXPECT_TRUE(Fails(r, DateOutOfRange, "n번째 요일: "));
                    }
                }
            }
        }
    }
}

// ---- Days, months, minutes -------------------------------------------------------------

TEST(AddDays, AcrossMonthsAndYears) {
    EXPECT_TRUE(Is(add_days(d(2024, 2, 28), 1), d(2024, 2, 29)));
    EXPECT_TRUE(Is(add_days(d(2025, 2, 28), 1), d(2025, 3, 1)));
    EXPECT_TRUE(Is(add_days(d(2024, 12, 31), 1), d(2025, 1, 1)));
    EXPECT_TRUE(Is(add_days(d(2025, 1, 1), -1), d(2024, 12, 31)));
    EXPECT_TRUE(Is(add_days(d(2025, 1, 1), 0), d(2025, 1, 1)));
    // 2024 is a leap year, so 366 days lead exactly to the next new year.
    EXPECT_TRUE(Is(add_days(d(2024, 1, 1), 366), d(2025, 1, 1)));
    EXPECT_TRUE(Is(add_days(d(1, 1, 1), -1), d(0, 12, 31)));
    // One less than the number of valid days, which is the largest step that can succeed.
    EXPECT_TRUE(Is(add_days(d(-9999, 1, 1), 7'304'483), d(9999, 12, 31)));
    EXPECT_TRUE(Is(add_days(d(9999, 12, 31), -7'304'483), d(-9999, 1, 1)));
}

TEST(AddDays, RangeLimits) {
    struct Case {
        LocalDate date;
        int32_t days;
        // Compared as a prefix: rows that end after the word for year leave the number open.
        std::string message;
    };
    // The exact years for i32max and i32min show that the sum must be formed in more than 32 bits:
    // 2025-01-01 is day 20089, and adding i32max to that no longer fits int32_t.
    const Case cases[] = {
        {d(9999, 12, 31), 1, "날짜 더하기: 연도 10000 (허용 범위 -9999..9999)"},
        {d(-9999, 1, 1), -1, "날짜 더하기: 연도 -10000 (허용 범위 -9999..9999)"},
        {d(-9999, 1, 1), 7'304'484, "날짜 더하기: 연도 10000 (허용 범위 -9999..9999)"},
        {d(2025, 1, 1), i32max, "날짜 더하기: 연도 5881635 (허용 범위 -9999..9999)"},
        {d(2025, 1, 1), i32min, "날짜 더하기: 연도 -5877586 (허용 범위 -9999..9999)"},
        {d(9999, 12, 31), i32max, "날짜 더하기: 연도 "},
        {d(-9999, 1, 1), i32min, "날짜 더하기: 연도 "},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Fails(add_days(c.date, c.days), DateOutOfRange, c.message)) << c.days;
    }
}

// When the target month is too short the day becomes its last one, judged in the target year: 29
// February 2024 plus 12 months gives the 28th, plus 48 months the 29th. A shortened day is not
// restored by stepping back.
TEST(AddMonths, ClampsToTheMonthEnd) {
    struct Case {
        LocalDate date;
        int32_t months;
        LocalDate expected;
    };
    // Negative steps must borrow from the year by rounding down: January 2025 minus 13 months is
    // December 2023. The last two rows span all 19,999 years, which is 239,988 months, less one.
    const Case cases[] = {
        {d(2024, 1, 31), 1, d(2024, 2, 29)},
        {d(2025, 1, 31), 1, d(2025, 2, 28)},
        {d(2024, 3, 31), -1, d(2024, 2, 29)},
        {d(2025, 3, 31), -1, d(2025, 2, 28)},
        {d(2024, 2, 29), 12, d(2025, 2, 28)},
        {d(2024, 2, 29), 48, d(2028, 2, 29)},
        {d(2025, 5, 31), -1, d(2025, 4, 30)},
        {d(2025, 8, 31), 1, d(2025, 9, 30)},
        {d(1900, 1, 31), 1, d(1900, 2, 28)},
        {d(2000, 1, 31), 1, d(2000, 2, 29)},
        {d(2024, 12, 15), 1, d(2025, 1, 15)},
        {d(2025, 1, 15), -1, d(2024, 12, 15)},
        {d(2025, 1, 15), -13, d(2023, 12, 15)},
        {d(2025, 1, 15), 0, d(2025, 1, 15)},
        {d(0, 1, 31), -1, d(-1, 12, 31)},
        {d(-1, 12, 31), 2, d(0, 2, 29)},
        {d(-9999, 1, 31), 239'987, d(9999, 12, 31)},
        {d(9999, 12, 31), -239'987, d(-9999, 1, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(add_months(c.date, c.months), c.expected))
            << ::testing::PrintToString(c.date) << " + " << c.months;
    }
}

TEST(AddMonths, RangeLimits) {
    struct Case {
        LocalDate date;
        int32_t months;
        std::string message;
    };
    // i32max is 178,956,970 years and 7 months, giving year 178958995 from 2025. Going down, the 7
    // left-over months reach into one more year, hence -178954946; i32min leaves 8 and ends in the
    // same year.
    const Case cases[] = {
        {d(9999, 12, 1), 1, "달 더하기: 연도 10000 (허용 범위 -9999..9999)"},
        {d(-9999, 1, 1), -1, "달 더하기: 연도 -10000 (허용 범위 -9999..9999)"},
        {d(2025, 1, 1), i32max, "달 더하기: 연도 178958995 (허용 범위 -9999..9999)"},
        {d(2025, 1, 1), -i32max, "달 더하기: 연도 -178954946 (허용 범위 -9999..9999)"},
        {d(2025, 1, 1), i32min, "달 더하기: 연도 -178954946 (허용 범위 -9999..9999)"},
        {d(9999, 12, 31), i32max, "달 더하기: 연도 "},
        {d(-9999, 1, 1), i32min, "달 더하기: 연도 "},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Fails(add_months(c.date, c.months), DateOutOfRange, c.message)) << c.months;
    }
}

TEST(AddMinutes, CarriesIntoDays) {
    struct Case {
        LocalDateTime from;
        int64_t minutes;
        LocalDateTime expected;
    };
    // Negative totals must round down to a whole day: 00:10 minus 20 minutes is minute -10, that
    // is minute 1430 of the day before, 23:50. The LL matters in the last rows, since 7,304,483 *
    // 1440 is over ten thousand million and does not fit 32 bits.
    const Case cases[] = {
        {dt(2025, 3, 10, 23, 30), 45, dt(2025, 3, 11, 0, 15)},
        {dt(2025, 3, 10, 0, 10), -20, dt(2025, 3, 9, 23, 50)},
        {dt(2025, 3, 10, 12, 0), 0, dt(2025, 3, 10, 12, 0)},
        {dt(2025, 3, 10, 12, 0), 1440, dt(2025, 3, 11, 12, 0)},
        {dt(2025, 3, 10, 12, 0), -1440, dt(2025, 3, 9, 12, 0)},
        {dt(2025, 3, 10, 12, 0), -1441, dt(2025, 3, 9, 11, 59)},
        {dt(2024, 12, 31, 23, 59), 1, dt(2025, 1, 1, 0, 0)},
        {dt(2024, 2, 28, 23, 0), 120, dt(2024, 2, 29, 1, 0)},
        {dt(2025, 1, 1, 0, 0), 365 * 1440, dt(2026, 1, 1, 0, 0)},
        {dt(-9999, 1, 1, 0, 0), 7'304'483LL * 1440 + 1439, dt(9999, 12, 31, 23, 59)},
        {dt(9999, 12, 31, 23, 59), -(7'304'483LL * 1440 + 1439), dt(-9999, 1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(add_minutes(c.from, c.minutes), c.expected))
            << ::testing::PrintToString(c.from) << " + " << c.minutes;
    }
}

TEST(AddMinutes, RangeLimits) {
    struct Case {
        LocalDateTime from;
        int64_t minutes;
        std::string message;
    };
    // Starting at 23:59 with i64max, adding the 1,439 minutes of the day directly would overflow.
    // The last row is about 8.6 thousand million days; cut to 32 bits that would be -4 and look
    // like a valid step, so the day count must stay 64-bit until its range is checked.
    const Case cases[] = {
        {dt(9999, 12, 31, 23, 59), 1, "분 더하기: 연도 10000 (허용 범위 -9999..9999)"},
        {dt(-9999, 1, 1, 0, 0), -1, "분 더하기: 연도 -10000 (허용 범위 -9999..9999)"},
        {dt(2025, 1, 1, 0, 0), i64max, "분 더하기: 연도 "},
        {dt(2025, 1, 1, 0, 0), i64min, "분 더하기: 연도 -"},
        {dt(9999, 12, 31, 23, 59), i64max, "분 더하기: 연도 "},
        {dt(-9999, 1, 1, 0, 0), i64min, "분 더하기: 연도 -"},
        {dt(2025, 1, 1, 0, 0), i64max / 2, "분 더하기: 연도 "},
        {dt(2025, 1, 1, 0, 0), static_cast<int64_t>(i32max) * 1440 * 4, "분 더하기: 연도 "},
    };
    for (const Case& c : cases) {
        const auto r = add_minutes(c.from, c.minutes);
        EXPECT_TRUE(Fails(r, DateOutOfRange, c.message)) << c.minutes;
        // Several rows give just a prefix, so the allowed range at the end is checked here. The
        // guard is needed because EXPECT does not stop a result that wrongly succeeded.
        if (!r.ok()) {
            EXPECT_TRUE(r.error().detail.ends_with(" (허용 범위 -9999..9999)")) << r.error().detail;
        }
    }
}

// ---- month_day_on_or_after -------------------------------------------------------------

TEST(MonthDayOnOrAfter, CandidateOrNextYear) {
    // The last argument is the candidate day. It is returned if it is not before the reference;
    // otherwise the month and day are tried in the following year.
    const LocalDate ref = d(2024, 12, 20);
    EXPECT_EQ(month_day_on_or_after(ref, 12, 20, d(2024, 12, 20)), d(2024, 12, 20));  // equal
    EXPECT_EQ(month_day_on_or_after(ref, 12, 25, d(2024, 12, 25)), d(2024, 12, 25));
    // One day too early, so a whole year is added.
    EXPECT_EQ(month_day_on_or_after(ref, 12, 19, d(2024, 12, 19)), d(2025, 12, 19));
    EXPECT_EQ(month_day_on_or_after(ref, 1, 5, d(2024, 1, 5)), d(2025, 1, 5));
    // Compared by year, then month, then day.
    EXPECT_EQ(month_day_on_or_after(d(2024, 3, 1), 2, 28, d(2024, 2, 28)), d(2025, 2, 28));
    // The day number 1 is below 28, yet the later month decides.
    EXPECT_EQ(month_day_on_or_after(d(2024, 2, 28), 3, 1, d(2024, 3, 1)), d(2024, 3, 1));
    // 29 February before a non-leap year: nothing; before a leap year: that day.
    EXPECT_EQ(month_day_on_or_after(d(2024, 3, 1), 2, 29, d(2024, 2, 29)), std::nullopt);
    // The candidate is the 28th, but the result is built from the month and day passed in, so the
    // 29th appears once the year allows it.
    EXPECT_EQ(month_day_on_or_after(d(2023, 3, 1), 2, 29, d(2023, 2, 28)), d(2024, 2, 29));
    // No year after the last valid one.
    EXPECT_EQ(month_day_on_or_after(d(9999, 12, 31), 1, 1, d(9999, 1, 1)), std::nullopt);
    // One year more does not fit int32_t, so the empty result must not depend on a wrapped sum.
    EXPECT_EQ(month_day_on_or_after(d(i32max, 12, 31), 1, 1, d(i32max, 1, 1)), std::nullopt);
}

}  // namespace
}  // namespace core
