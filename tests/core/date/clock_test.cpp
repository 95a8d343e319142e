// Clock times and the meridiem: the hour of a clock phrase and the placing of the start.
#include "date/clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "date_reading_text.h"

namespace core {
namespace {

using namespace testing_text;
using date::clock_hour;
using date::ClockHour;

constexpr date::Meridiem am = date::Meridiem::am;
constexpr date::Meridiem pm = date::Meridiem::pm;
constexpr date::Meridiem unsaid = date::Meridiem::not_said;
using Period = date::Period;

// One row of the decision table: what a phrase says about its hour, and the hour expected from it.
// In expected, the three values are the hour, whether it falls on the following day, and whether
// the half of the day had to be guessed.
struct HourCase {
    // Kept as int so that the trace prints a number; a uint8_t would be streamed as a character.
    // It is narrowed at the call.
    int hour;
    date::Meridiem meridiem;
    // With this set the hour is taken on the 24-hour scale: 15 stays 15 and 0 stays 0, with no
    // guess.
    bool exact;
    // Empty when the phrase names no part of the day, which differs from naming one that leaves
    // the hour alone.
    std::optional<Period> period;
    ClockHour expected;
};

// Rows where several inputs compete fix their rank. Hour 24 wins over everything, giving 0 on the
// following day even beside pm and night. Then comes am/pm, then an exact hour, then the period,
// and a bare hour is guessed last.
TEST(ClockHour, FirstMatchingRowWins) {
    // The pairs around a limit matter most. Lunch turns 5 into 17 but leaves 6 alone; night keeps
    // 4 and moves it to the following day, while 5 becomes 17 on the same day; a bare 6 is guessed
    // as 18 and a bare 7 as 7. Changing a limit in clock_hour must change both rows of its pair.
    const HourCase cases[] = {
        {24, unsaid, true, std::nullopt, {0, true, false}},
        {24, pm, false, Period::night, {0, true, false}},
        {12, pm, false, std::nullopt, {12, false, false}},
        {3, pm, false, Period::forenoon, {15, false, false}},  // am/pm beats the period
        {12, am, false, std::nullopt, {0, false, false}},
        {3, am, false, Period::afternoon, {3, false, false}},
        {0, unsaid, true, std::nullopt, {0, false, false}},
        {15, unsaid, true, Period::forenoon, {15, false, false}},  // exact beats the period
        {12, unsaid, false, Period::forenoon, {0, false, false}},
        {9, unsaid, false, Period::dawn, {9, false, false}},
        {7, unsaid, false, Period::morning, {7, false, false}},
        {12, unsaid, false, Period::afternoon, {12, false, false}},
        {3, unsaid, false, Period::evening, {15, false, false}},
        {1, unsaid, false, Period::lunch, {13, false, false}},
        {5, unsaid, false, Period::lunch, {17, false, false}},
        {6, unsaid, false, Period::lunch, {6, false, false}},
        {12, unsaid, false, Period::lunch, {12, false, false}},
        {1, unsaid, false, Period::night, {1, true, false}},
        {4, unsaid, false, Period::night, {4, true, false}},
        {5, unsaid, false, Period::night, {17, false, false}},
        {11, unsaid, false, Period::night, {23, false, false}},
        {12, unsaid, false, Period::night, {0, true, false}},
        {1, unsaid, false, std::nullopt, {13, false, true}},
        {6, unsaid, false, std::nullopt, {18, false, true}},
        {7, unsaid, false, std::nullopt, {7, false, true}},
        {12, unsaid, false, std::nullopt, {12, false, true}},
    };
    for (const HourCase& c : cases) {
        // The rows share the same checks below, so the trace carries the inputs that tell which
        // row failed. A period of -1 stands for none.
        SCOPED_TRACE(testing::Message()
                     << c.hour << " meridiem " << static_cast<int>(c.meridiem) << " exact "
                     << c.exact << " period " << (c.period ? static_cast<int>(*c.period) : -1));
        const ClockHour got =
            clock_hour(static_cast<uint8_t>(c.hour), c.meridiem, c.exact, c.period);
        // EXPECT rather than ASSERT, so a wrong hour does not hide the other two fields or the
        // rows after it.
        EXPECT_EQ(got.hour, c.expected.hour);
        EXPECT_EQ(got.next_day, c.expected.next_day);
        EXPECT_EQ(got.guessed, c.expected.guessed);
    }
}

// These are the hours for a period said without a clock number. Evening gives 19 here, and the
// bare evening phrase in the Friday test below accordingly starts at 19:00.
TEST(ClockHour, BarePeriodHours) {
    const std::pair<Period, uint8_t> hours[] = {
        {Period::forenoon, 10}, {Period::afternoon, 14}, {Period::dawn, 5},   {Period::morning, 8},
        {Period::lunch, 12},    {Period::evening, 19},   {Period::night, 21},
    };
    for (const auto& [period, hour] : hours) EXPECT_EQ(date::period_hour(period), hour);
}

// Each row holds the phrase, start..end and the flags set. A guessed hour already past moves 12
// hours on: 9 becomes 21:00. A stated morning 9 cannot flip, so it rolls to the next day, unless
// today is named, which leaves it in the past. An hour equal to now is not past. Hours 0 and 24
// reach the same midnight, but 0 gets there by rolling and carries the flag, while 24 already
// means the following day.
TEST(StartPlacement, FridayTenOClock) {
    // now: Friday 2026-12-11 10:00, default duration 60
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"3시", "2026-12-11 15:00..2026-12-11 16:00", "meridiemGuessed defaultDuration"},
            {"11시", "2026-12-11 11:00..2026-12-11 12:00", "meridiemGuessed defaultDuration"},
            {"12시", "2026-12-11 12:00..2026-12-11 13:00", "meridiemGuessed defaultDuration"},
            {"10시", "2026-12-11 10:00..2026-12-11 11:00", "meridiemGuessed defaultDuration"},
            {"9시", "2026-12-11 21:00..2026-12-11 22:00",
             "meridiemGuessed meridiemFlippedPast defaultDuration"},
            {"오늘 9시", "2026-12-11 21:00..2026-12-11 22:00",
             "meridiemGuessed meridiemFlippedPast defaultDuration"},
            {"내일 9시", "2026-12-12 09:00..2026-12-12 10:00", "meridiemGuessed defaultDuration"},
            {"오전 9시", "2026-12-12 09:00..2026-12-12 10:00",
             "pastDateRolledForward defaultDuration"},
            {"오늘 오전 9시", "2026-12-11 09:00..2026-12-11 10:00", "defaultDuration"},
            {"0시", "2026-12-12 00:00..2026-12-12 01:00", "pastDateRolledForward defaultDuration"},
            {"24시", "2026-12-12 00:00..2026-12-12 01:00", "defaultDuration"},
            {"자정", "2026-12-12 00:00..2026-12-12 01:00", "defaultDuration"},
            {"밤 12시", "2026-12-12 00:00..2026-12-12 01:00", "defaultDuration"},
            {"정오", "2026-12-11 12:00..2026-12-11 13:00", "defaultDuration"},
            {"밤 1시", "2026-12-12 01:00..2026-12-12 02:00", "defaultDuration"},
            {"내일 밤 1시", "2026-12-13 01:00..2026-12-13 02:00", "defaultDuration"},
            {"점심 1시", "2026-12-11 13:00..2026-12-11 14:00", "defaultDuration"},
            {"점심 6시", "2026-12-12 06:00..2026-12-12 07:00",
             "pastDateRolledForward defaultDuration"},
            {"8:00", "2026-12-11 20:00..2026-12-11 21:00",
             "meridiemGuessed meridiemFlippedPast defaultDuration"},
            {"08:00", "2026-12-12 08:00..2026-12-12 09:00",
             "pastDateRolledForward defaultDuration"},
            {"3pm", "2026-12-11 15:00..2026-12-11 16:00", "defaultDuration"},
            {"12am", "2026-12-12 00:00..2026-12-12 01:00", "pastDateRolledForward defaultDuration"},
            {"3시 오후", "2026-12-11 15:00..2026-12-11 16:00", "defaultDuration"},
            {"세 시 삼십 분", "2026-12-11 15:30..2026-12-11 16:30",
             "meridiemGuessed defaultDuration"},
            {"3시 반", "2026-12-11 15:30..2026-12-11 16:30", "meridiemGuessed defaultDuration"},
            {"3시 하루 종일", "2026-12-11 15:00..2026-12-11 16:00",
             "meridiemGuessed defaultDuration"},
            {"2월 30일 오전 9시", "2026-12-12 09:00..2026-12-12 10:00",
             "pastDateRolledForward defaultDuration"},
            // A bare period is placed at its hour and never moved.
            {"새벽", "2026-12-11 05:00..2026-12-11 06:00", "vagueTime defaultDuration"},
            {"저녁", "2026-12-11 19:00..2026-12-11 20:00", "vagueTime defaultDuration"},
            {"내일 아침", "2026-12-12 08:00..2026-12-12 09:00", "vagueTime defaultDuration"},
        });
}

// The flip is tried before the roll. A bare 11 is guessed as 11:00, flips to 23:00, is still
// behind 23:30 and so rolls to the 12th, collecting all three flags. With today named the flip
// still happens but the day stays. In the last row the start equals now, so nothing moves, and the
// 60 minutes end on the next date.
TEST(StartPlacement, LateEvening) {
    // now: Friday 2026-12-11 23:30
    expect_readings(
        context(dt(2026, 12, 11, 23, 30)),
        {
            {"11시", "2026-12-12 23:00..2026-12-13 00:00",
             "meridiemGuessed meridiemFlippedPast pastDateRolledForward defaultDuration"},
            {"오늘 11시", "2026-12-11 23:00..2026-12-12 00:00",
             "meridiemGuessed meridiemFlippedPast defaultDuration"},
            {"밤 11시 30분", "2026-12-11 23:30..2026-12-12 00:30", "defaultDuration"},
        });
}

// A guess that already lies after noon has no later half to flip to: 1 is read as 13:00, is past
// at 14:00, and rolls a day. A 7 is read as 07:00 and can still flip to 19:00. A 2 equals now and
// stays.
TEST(StartPlacement, AfternoonNoFlipAboveNoon) {
    // now: Friday 2026-12-11 14:00
    expect_readings(
        context(dt(2026, 12, 11, 14, 0)),
        {
            {"1시", "2026-12-12 13:00..2026-12-12 14:00",
             "meridiemGuessed pastDateRolledForward defaultDuration"},
            {"오늘 1시", "2026-12-11 13:00..2026-12-11 14:00", "meridiemGuessed defaultDuration"},
            {"7시", "2026-12-11 19:00..2026-12-11 20:00",
             "meridiemGuessed meridiemFlippedPast defaultDuration"},
            {"2시", "2026-12-11 14:00..2026-12-11 15:00", "meridiemGuessed defaultDuration"},
            // 12 is not below 12: no flip, so the implicit day rolls.
            {"12시", "2026-12-12 12:00..2026-12-12 13:00",
             "meridiemGuessed pastDateRolledForward defaultDuration"},
        });
}

}  // namespace
}  // namespace core
