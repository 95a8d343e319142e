// The part of the day is read in the calendar's own zone, and each part has its sentence.
#include "input/Greeting.h"

#include <gtest/gtest.h>

#include "SearchFixtures.h"
#include "TestEvents.h"

namespace velmoran {
namespace {

TEST(GreetingTest, TheBucketFollowsTheHourInTheCalendarsZone) {
    const Calendar seoul = testsupport::seoulCalendar();
    const struct {
        int hour, minute, bucket;
    } cases[] = {{4, 59, 3}, {5, 0, 0},   {10, 59, 0}, {11, 0, 1},  {16, 59, 1},
                 {17, 0, 2}, {21, 59, 2}, {22, 0, 3},  {23, 59, 3}, {0, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(hourBucket(testsupport::at(2026, 3, 2, c.hour, c.minute), seoul), c.bucket)
            << c.hour << ':' << c.minute;
    }
    // 22:00 UTC is 07:00 the next morning in Seoul.
    const QDateTime utcNight(QDate(2026, 3, 2), QTime(22, 0), QTimeZone::utc());
    EXPECT_EQ(hourBucket(utcNight, seoul), 0);
}

TEST(GreetingTest, EachBucketHasItsSentence) {
    EXPECT_EQ(greetingForBucket(0), QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?"));
    EXPECT_EQ(greetingForBucket(1),
              QStringLiteral("낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?"));
    EXPECT_EQ(greetingForBucket(2), QStringLiteral("저녁이에요. 내일은 무슨 일이 있어요?"));
    EXPECT_EQ(greetingForBucket(3), QStringLiteral("달이 떴어요. 내일 일은 적어 두고 쉬어요."));
}

}  // namespace
}  // namespace velmoran
