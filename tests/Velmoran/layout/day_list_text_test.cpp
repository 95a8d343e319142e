// The texts of a day's event list: the header date and a stretch's span.
#include <gtest/gtest.h>

#include "WeekFixtures.h"
#include "layout/DayListText.h"

namespace velmoran {
namespace {

using testsupport::calendarIn;

// Wall times in March 2025 in Seoul.
QDateTime seoul(int d, int h, int m = 0) {
    // The wall time is read in Seoul, but the instant comes back in UTC.
    return testsupport::wall(calendarIn("Asia/Seoul"), QDate(2025, 3, d), h, m);
}
Calendar seoulCalendar(int firstWeekday = 1) { return calendarIn("Asia/Seoul", firstWeekday); }

TEST(DayListTimeRange, Texts) {
    struct Case {
        bool uses24Hour;
        double start;
        double end;
        const char* text;
    };
    // Bounds are minutes from midnight, rounded to whole ones: 540.4 is 09:00 and 600.5 is 10:01.
    // A start of -30 is raised to 0, an end before the start is moved up to it, and 1440 wraps to
    // 00:00 rather than 24:00.
    const Case cases[] = {
        {false, 540, 630, "오전 9:00 – 10:30"},         {false, 660, 780, "오전 11:00 – 오후 1:00"},
        {false, 720, 810, "오후 12:00 – 오후 1:30"},    {false, 780, 870, "오후 1:00 – 2:30"},
        {false, 0, 90, "오전 12:00 – 오전 1:30"},       {true, 1380, 1440, "23:00 – 00:00"},
        {false, 1380, 1440, "오후 11:00 – 오전 12:00"}, {true, -30, 60, "00:00 – 01:00"},
        {true, 540.4, 600.5, "09:00 – 10:01"},          {true, 600, 540, "10:00 – 10:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayListTimeRange(c.uses24Hour, c.start, c.end), QString::fromUtf8(c.text))
            << c.start << "–" << c.end;
    }
}

TEST(DayListHeader, NamesTheWeekdayByNumber) {
    EXPECT_EQ(dayListHeader(seoul(5, 9), seoulCalendar()), QStringLiteral("3월 5일 수요일"));
    // 9 March 2025 is a Sunday, also when weeks begin on Monday: the first weekday must not shift
    // the name.
    EXPECT_EQ(dayListHeader(seoul(9, 9), seoulCalendar(2)), QStringLiteral("3월 9일 일요일"));
}

TEST(DayListHeader, ADateTheCalendarCannotReadIsMonthAndDayZeroOnASunday) {
    // A default QDateTime is invalid, yet still yields a text.
    EXPECT_EQ(dayListHeader(QDateTime(), seoulCalendar()), QStringLiteral("0월 0일 일요일"));
}

}  // namespace
}  // namespace velmoran
