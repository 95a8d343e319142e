// The timeline minute of an instant follows the wall clock.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "layout/WeekRange.h"

namespace velmoran {
namespace {

TEST(MinuteOfDay, WallClockWithSeconds) {
    const Calendar berlin{QTimeZone("Europe/Berlin"), 2, 4, QLocale::c()};
    // 10:00:30 Berlin (UTC+1 in January).
    EXPECT_DOUBLE_EQ(minuteOfDay(QDateTime(QDate(2025, 1, 6), QTime(9, 0, 30), Qt::UTC), berlin),
                     600.5);
    // 30 March 2025: 04:00 CEST is 02:00 UTC; the clock reads 240, not 180 minutes of elapsed
    // time.
    EXPECT_DOUBLE_EQ(minuteOfDay(QDateTime(QDate(2025, 3, 30), QTime(2, 0), Qt::UTC), berlin), 240);
}

TEST(WeekRange, EqualityComparesDaysAndEnd) {
    const QDateTime a(QDate(2025, 3, 3), QTime(0, 0), Qt::UTC);
    const WeekRange week{{a}, a.addDays(7)};
    EXPECT_EQ(week, (WeekRange{{a}, a.addDays(7)}));
    EXPECT_NE(week, (WeekRange{{a}, a.addDays(8)}));
    EXPECT_NE(week, (WeekRange{{a.addDays(1)}, a.addDays(7)}));
}

}  // namespace
}  // namespace velmoran
