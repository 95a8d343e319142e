// When the app's recurrence rules repeat: the enumeration, its two uses, the month positions
// and the counting of a series.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <string>
#include <vector>

#include "ZoneCalendars.h"
#include "calendar/RecurrenceOccurrences.h"

namespace velmoran {
namespace {

using testsupport::at;
using Frequency = InputRecurrence::Frequency;

using testsupport::zoneCalendar;

const Calendar& seoul() { return testsupport::seoulZone(); }

// "2025-03-04 10:00" in the calendar's zone, for comparing lists.
std::vector<std::string> texts(const std::vector<QDateTime>& list,
                               const Calendar& calendar = seoul()) {
    std::vector<std::string> out;
    for (const QDateTime& t : list) {
        // Seconds and milliseconds are cut off, so a start at 10:00:00.500 also reads 10:00. A
        // test that cares about them must compare the instants themselves.
        out.push_back(t.toTimeZone(calendar.timeZone).toString("yyyy-MM-dd HH:mm").toStdString());
    }
    return out;
}

// Without a count or an end date the rule repeats endlessly; the caller's limit or maximum count
// has to stop the list.
InputRecurrence rule(Frequency frequency, int interval = 1) {
    InputRecurrence r;
    r.frequency = frequency;
    r.interval = interval;
    return r;
}

// Lies beyond the starts in this file except the one in 2300, which is there to fall after the
// limit.
const QDateTime farAway = QDateTime(QDate(2200, 1, 1), QTime(0, 0), QTimeZone::utc());

TEST(AlignStart, ListsFromTheStart) {
    InputRecurrence monWed = rule(Frequency::weekly);
    // Weekdays count from 1 for Sunday, so 2 and 4 are Monday and Wednesday.
    monWed.weekdays = {2, 4};
    // Months without a 31st are skipped and use up none of the count: January, March, May and July
    // make the four.
    InputRecurrence day31 = rule(Frequency::monthly);
    day31.monthDays = {31};
    day31.count = 4;
    // With no day given, the date comes from the start. From 29 February 2024 the next ones are
    // 2028 and 2032; common years are passed over, not moved to a neighbouring day.
    InputRecurrence leap = rule(Frequency::yearly);
    leap.count = 3;
    InputRecurrence lastFriday = rule(Frequency::monthly);
    lastFriday.nthWeekday = InputRecurrence::NthWeekday{6, -1};
    lastFriday.count = 3;
    // Weekday 2 in week 5. In 2025, after 31 March, the next months with five Mondays are June and
    // September.
    InputRecurrence fifthMonday = rule(Frequency::monthly);
    fifthMonday.nthWeekday = InputRecurrence::NthWeekday{2, 5};
    fifthMonday.count = 3;
    InputRecurrence everyOtherDay = rule(Frequency::daily, 2);
    everyOtherDay.count = 4;
    InputRecurrence untilTenth = rule(Frequency::daily);
    // The end lies at 15:30, yet the occurrence at 23:00 on that day is still listed, because the
    // end date counts as a whole day.
    untilTenth.endDate = at(2025, 5, 10, 15, 30);
    InputRecurrence biweeklySunday = rule(Frequency::weekly, 2);
    // Sunday and Tuesday. The start, Sunday 9 March, closes the week of Monday 3 March. Two weeks
    // on, the week of 17 March gives the 18th and the 23rd, and the week of 31 March gives 1
    // April. Weeks beginning on Sunday would give other dates.
    biweeklySunday.weekdays = {1, 3};
    biweeklySunday.count = 4;
    struct Case {
        const char* name;
        InputRecurrence rule;
        QDateTime start;
        // When true, the start leads the list even if the rule does not match it, as with the
        // Tuesday start of the Monday and Wednesday rule. When false, that start is left out and
        // the list begins on Wednesday the 5th.
        bool includeStart;
        // Caps the list in addition to the rule's own count; 0 gives an empty list.
        int maxCount;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"weekly Mon/Wed from a Tuesday",
         monWed,
         at(2025, 3, 4, 10),
         true,
         5,
         {"2025-03-04 10:00", "2025-03-05 10:00", "2025-03-10 10:00", "2025-03-12 10:00",
          "2025-03-17 10:00"}},
        {"its aligned start", monWed, at(2025, 3, 4, 10), false, 1, {"2025-03-05 10:00"}},
        {"day 31, count 4",
         day31,
         at(2025, 1, 31, 9),
         true,
         5000,
         {"2025-01-31 09:00", "2025-03-31 09:00", "2025-05-31 09:00", "2025-07-31 09:00"}},
        {"29 February",
         leap,
         at(2024, 2, 29, 9),
         true,
         5000,
         {"2024-02-29 09:00", "2028-02-29 09:00", "2032-02-29 09:00"}},
        {"last Friday",
         lastFriday,
         at(2025, 1, 31, 9),
         true,
         5000,
         {"2025-01-31 09:00", "2025-02-28 09:00", "2025-03-28 09:00"}},
        {"fifth Monday skips short months",
         fifthMonday,
         at(2025, 3, 31, 9),
         true,
         5000,
         {"2025-03-31 09:00", "2025-06-30 09:00", "2025-09-29 09:00"}},
        {"every other day",
         everyOtherDay,
         at(2025, 3, 3, 8),
         true,
         5000,
         {"2025-03-03 08:00", "2025-03-05 08:00", "2025-03-07 08:00", "2025-03-09 08:00"}},
        {"end date keeps its whole day",
         untilTenth,
         at(2025, 5, 9, 23),
         true,
         5000,
         {"2025-05-09 23:00", "2025-05-10 23:00"}},
        {"every two weeks from a Sunday: the week began the Monday before",
         biweeklySunday,
         at(2025, 3, 9, 10),
         true,
         5000,
         {"2025-03-09 10:00", "2025-03-18 10:00", "2025-03-23 10:00", "2025-04-01 10:00"}},
        {"a start after the limit", monWed, at(2300, 1, 1, 10), true, 5, {}},
        {"no room", monWed, at(2025, 3, 4, 10), true, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(alignStart(c.rule, c.start, seoul(), farAway, c.includeStart, c.maxCount)),
                  c.expected)
            << c.name;
    }
}

// The rule's candidate on the first day is 10:00:00, half a second before the start. It must not
// be listed beside the start as a second occurrence, nor be passed over as too early when the
// start is left out.
TEST(AlignStart, ACandidateWithinASecondIsTheStart) {
    const InputRecurrence daily = rule(Frequency::daily);
    const QDateTime start = at(2025, 3, 4, 10).addMSecs(500);
    const std::vector<QDateTime> listed = alignStart(daily, start, seoul(), farAway, true, 3);
    ASSERT_EQ(listed.size(), 3u);
    // The instant itself is compared here, because the start keeps its milliseconds while the
    // later occurrences are checked by their minutes.
    EXPECT_EQ(listed[0], start);
    EXPECT_EQ(texts({listed[1], listed[2]}),
              (std::vector<std::string>{"2025-03-05 10:00", "2025-03-06 10:00"}));
    const std::vector<QDateTime> aligned = alignStart(daily, start, seoul(), farAway, false, 1);
    // The aligned start stays on 4 March; it does not slip to the next day because of the half
    // second.
    EXPECT_EQ(texts(aligned), std::vector<std::string>{"2025-03-04 10:00"});
}

// Berlin's clocks jump from 02:00 to 03:00 on 30 March 2025. The 31st is back at 02:30, so an
// occurrence moved by the gap must not pass its shifted time on to the next one.
TEST(AlignStart, KeepsTheWallClockTimeAcrossAClockChange) {
    const Calendar berlin = zoneCalendar("Europe/Berlin");
    InputRecurrence daily = rule(Frequency::daily);
    daily.count = 3;
    const std::vector<QDateTime> listed = alignStart(
        daily, testsupport::wallAt(berlin, 2025, 3, 29, 2, 30), berlin, farAway, true, 5000);
    // 02:30 does not exist on the 30th: the first time after the gap.
    EXPECT_EQ(
        texts(listed, berlin),
        (std::vector<std::string>{"2025-03-29 02:30", "2025-03-30 03:00", "2025-03-31 02:30"}));
}

// Twelve months from April is April again, which has no 31st, so no candidate ever turns up. The
// maximum of 1 cannot end the search; the limit in 2100 has to.
TEST(AlignStart, ARuleWithoutCandidatesEndsAtItsLimit) {
    InputRecurrence day31 = rule(Frequency::monthly, 12);
    day31.monthDays = {31};
    EXPECT_TRUE(alignStart(day31, at(2025, 4, 10, 9), seoul(), at(2100, 1, 1), false, 1).empty());
}

TEST(NthWeekdayDate, PositionsInTheMonth) {
    struct Case {
        int weekday;
        int week;
        // Selects the month only: its day does not matter, so 30 September still gives the first
        // Monday, the 1st.
        QDate inMonth;
        std::optional<QDate> expected;
    };
    // 1 September 2025 is a Monday, so the fifth is 1 + 28 = 29. 1 February 2024 is a Thursday,
    // and the same sum gives the leap day. Of the positions outside 1 to 5, -1 is accepted, while
    // 0 and -2 yield no date.
    const Case cases[] = {
        {6, -1, QDate(2025, 1, 15), QDate(2025, 1, 31)},  // last Friday
        {2, 1, QDate(2025, 9, 30), QDate(2025, 9, 1)},    // first Monday
        {2, 5, QDate(2025, 9, 1), QDate(2025, 9, 29)},    // fifth Monday
        {2, 5, QDate(2025, 2, 1), std::nullopt},          // February has four
        {5, 5, QDate(2024, 2, 1), QDate(2024, 2, 29)},    // leap February's fifth Thursday
        {2, 0, QDate(2025, 9, 1), std::nullopt},         {2, -2, QDate(2025, 9, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nthWeekdayDate(c.weekday, c.week, c.inMonth), c.expected)
            << c.weekday << " " << c.week;
    }
}

TEST(OccurrenceCount, CountsSeries) {
    InputRecurrence counted = rule(Frequency::weekly);
    counted.count = 7;
    InputRecurrence thirtyYears = rule(Frequency::daily);
    thirtyYears.endDate = at(2055, 1, 1);
    InputRecurrence tenDays = rule(Frequency::daily);
    tenDays.endDate = at(2025, 1, 10, 8);
    EXPECT_EQ(occurrenceCount(counted, at(2025, 1, 1, 9), seoul()), 7);
    // Neither a count nor an end: no number is returned, as opposed to 0 or the cap.
    EXPECT_EQ(occurrenceCount(rule(Frequency::daily), at(2025, 1, 1, 9), seoul()), std::nullopt);
    // Thirty years of days are 10,958 occurrences, so the result is the counting cap of 5000.
    EXPECT_EQ(occurrenceCount(thirtyYears, at(2025, 1, 1, 9), seoul()), 5000);
    // The end at 08:00 comes before the 09:00 occurrence of that day, but the whole day counts,
    // which makes ten and not nine.
    EXPECT_EQ(occurrenceCount(tenDays, at(2025, 1, 1, 9), seoul()), 10);
}

// The count left for a series that begins at the given occurrence is the total minus the
// occurrences before it. For 10 and 3 January two lie before, leaving 8. The result does not drop
// below 1: with a total of 3 and nine before, it is still 1.
TEST(FollowingCount, CountsTheOccurrencesBefore) {
    const InputRecurrence daily = rule(Frequency::daily);
    const QDateTime start = at(2025, 1, 1, 9);
    struct Case {
        int count;
        QDateTime occurrence;
        int expected;
    };
    // In the last case 5500 days lie before, leaving 500; stopping at the cap of 5000 would have
    // given 1000.
    const Case cases[] = {
        {10, start, 10},
        {10, at(2025, 1, 3, 9), 8},
        {10, at(2025, 1, 4, 9), 7},
        {3, at(2025, 1, 10, 9), 1},
        // Longer than the counting cap: the occurrences before are all counted.
        {6000, at(2025, 1, 1, 9).addDays(5500), 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(followingCount(daily, c.count, start, c.occurrence, seoul()), c.expected)
            << c.count;
    }
}

}  // namespace
}  // namespace velmoran
