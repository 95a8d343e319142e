// Typed wall times read against a zone's clock changes.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "foundation/WallTime.h"

namespace velmoran {
namespace {

TEST(ReadTypedWallTime, GapsFoldsAndPlainTimes) {
    const QTimeZone berlin("Europe/Berlin");
    const auto utcAt = [](int m, int d, int h, int mi) {
        return QDateTime(QDate(2025, m, d), QTime(h, mi), QTimeZone::utc());
    };
    struct Case {
        const char* what;
        QDate date;
        QTime time;
        TypedWallTime expected;
    };
    // On 30 March Berlin skips from 02:00 to 03:00, so 02:30 is read as 03:30 at two hours ahead,
    // which is 01:30 UTC. On 26 October 02:30 happens twice, and the earlier one, still two hours
    // ahead, is 00:30 UTC. By 03:00 that day the offset is one hour.
    const Case cases[] = {
        {"plain", QDate(2025, 3, 28), QTime(10, 0), {utcAt(3, 28, 9, 0), WallTimeFit::exact}},
        {"in the gap: forward by its length",
         QDate(2025, 3, 30),
         QTime(2, 30),
         {utcAt(3, 30, 1, 30), WallTimeFit::pastGap}},
        {"in the fold: the first",
         QDate(2025, 10, 26),
         QTime(2, 30),
         {utcAt(10, 26, 0, 30), WallTimeFit::firstOfTwo}},
        {"after the fold",
         QDate(2025, 10, 26),
         QTime(3, 0),
         {utcAt(10, 26, 2, 0), WallTimeFit::exact}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readTypedWallTime(c.date, c.time, berlin), c.expected) << c.what;
    }
    // A default-constructed zone and a default-constructed time are both invalid in Qt, and either
    // one gives no result.
    EXPECT_EQ(readTypedWallTime(QDate(2025, 1, 1), QTime(12, 0), QTimeZone()), std::nullopt);
    EXPECT_EQ(readTypedWallTime(QDate(2025, 1, 1), QTime(), berlin), std::nullopt);
}

}  // namespace
}  // namespace velmoran
