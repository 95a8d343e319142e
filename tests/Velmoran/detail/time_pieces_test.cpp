// Lengths of time in words.
#include <gtest/gtest.h>

#include "detail/TimePieces.h"

namespace velmoran {
namespace {

TEST(DurationText, MinutesHoursAndBoth) {
    struct Case {
        int minutes;
        const char* text;
    };
    const Case cases[] = {{0, "0분"},        {45, "45분"},         {59, "59분"},     {60, "1시간"},
                          {61, "1시간 1분"}, {90, "1시간 30분"},   {1440, "24시간"}, {-59, "-59분"},
                          {-60, "-1시간"},   {-90, "-1시간 -30분"}};
    for (const Case& c : cases) {
        EXPECT_EQ(durationText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
    }
}

}  // namespace
}  // namespace velmoran
