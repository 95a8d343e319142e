/*
 * Checks the moon's age, its phases, texts and icons, and the turning of a local date and time
 * into an instant. An age is taken at noon of the calendar day in a given zone, then rounded to
 * one of eight phases, while its whole days choose the icon. Expected instants are given in UTC,
 * so the zone rules of Seoul, Berlin and Samoa are tested against fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/MoonPhase.h"
#include "foundation/WallTime.h"

namespace velmoran {
namespace {

const QTimeZone utc = QTimeZone::utc();

// Takes whole hours only, which is why an expected half-hour instant below is spelled out in full.
QDateTime at(int year, int month, int day, int hour = 0, const QTimeZone& zone = utc) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), zone);
}

struct AgeCase {
    const char* what;
    QDateTime day;
    double age;
    MoonPhase phase;
    int icon;  // whole days of age
};

TEST(MoonPhaseTest, AgesPhasesAndIconsOfDays) {
    // Ages grow by one a day and wrap at about 29.53: noon on 6 January gives 29.27, and the next
    // noon 30.27 - 29.53 = 0.74. Thirty days after the first case, 59.27 less two cycles leaves
    // 0.21.
    const AgeCase cases[] = {
        {"the noon before the epoch", at(2000, 1, 6), 29.27, MoonPhase::newMoon, 29},
        {"the epoch's day at any hour", at(2000, 1, 6, 23), 29.27, MoonPhase::newMoon, 29},
        {"the day after", at(2000, 1, 7), 0.74, MoonPhase::newMoon, 0},
        {"a week on", at(2000, 1, 14), 7.74, MoonPhase::firstQuarter, 7},
        {"full moon", at(2000, 1, 21), 14.74, MoonPhase::full, 14},
        {"one cycle on", at(2000, 2, 5), 0.21, MoonPhase::newMoon, 0},
        {"the day after one cycle", at(2000, 2, 6), 1.21, MoonPhase::newMoon, 1},
        {"a cycle before the epoch", at(1999, 12, 8), 0.27, MoonPhase::newMoon, 0},
        {"long before the epoch", at(1969, 7, 20), 5.77, MoonPhase::firstQuarter, 5},
    };
    for (const AgeCase& c : cases) {
        const double age = moonAge(c.day, utc);
        EXPECT_NEAR(age, c.age, 0.01) << c.what;
        EXPECT_EQ(moonPhase(age), c.phase) << c.what;
        EXPECT_EQ(static_cast<int>(std::floor(age)), c.icon) << c.what;
    }
}

TEST(MoonPhaseTest, AgesStayInOneCycle) {
    // These ninety days lie long before the epoch and span about three cycles, so the wrap is
    // crossed at negative distances, where a plain remainder would come out below zero.
    for (QDate day(1899, 12, 1); day < QDate(1900, 3, 1); day = day.addDays(1)) {
        const double age = moonAge(day.startOfDay(utc), utc);
        ASSERT_GE(age, 0.0) << day.toString(Qt::ISODate).toStdString();
        ASSERT_LT(age, synodicMonth) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(MoonPhaseTest, PhaseOfAges) {
    // One eighth of a cycle is about 3.69 days and the phases centre on its multiples, so the
    // first border lies near 1.845, between 1.84 and 1.85. A negative age gives the new moon;
    // wrapping -3 round to 26.53 would give the waning crescent instead.
    const struct {
        double age;
        MoonPhase phase;
    } cases[] = {
        {0, MoonPhase::newMoon},
        {1.84, MoonPhase::newMoon},
        {1.85, MoonPhase::waxingCrescent},
        {7.38, MoonPhase::firstQuarter},
        {14.77, MoonPhase::full},
        {22.15, MoonPhase::lastQuarter},
        {27.0, MoonPhase::waningCrescent},
        {29.3, MoonPhase::newMoon},  // the last half-eighth rounds to the new moon
        {-3, MoonPhase::newMoon},
    };
    for (const auto& c : cases) EXPECT_EQ(moonPhase(c.age), c.phase) << c.age;
}

TEST(MoonPhaseTest, Texts) {
    // The new moon has no short name, so callers must handle the empty optional.
    EXPECT_EQ(moonPhaseShortName(MoonPhase::newMoon), std::nullopt);
    EXPECT_EQ(moonPhaseShortName(MoonPhase::waningGibbous), QStringLiteral("기우는 달"));
    EXPECT_EQ(moonPhaseSentence(MoonPhase::newMoon), QStringLiteral("Velmoran은 오늘 쉬어요"));
    EXPECT_EQ(moonPhaseSentence(MoonPhase::full), QStringLiteral("Velmoran은 오늘 보름달이에요"));
    EXPECT_EQ(moonPhaseSentence(MoonPhase::waxingGibbous),
              QStringLiteral("Velmoran은 오늘 차오르는 달이에요"));
}

TEST(MoonPhaseTest, NoonOfTheDayInTheCalendarsZone) {
    const QTimeZone seoul("Asia/Seoul");
    // 20:00 UTC on the 12th is already the 13th in Seoul, whose noon is 03:00 UTC.
    EXPECT_EQ(noonOfDay(at(2025, 3, 12, 20), seoul), at(2025, 3, 13, 3));
    // These are 05:00 and 10:00 on the same Seoul day. They share one noon, so the ages are
    // exactly equal.
    EXPECT_EQ(moonAge(at(2025, 3, 12, 20), seoul), moonAge(at(2025, 3, 13, 1), seoul));
    // The spring change at 02:00 leaves Berlin's noon at 10:00 UTC.
    EXPECT_EQ(noonOfDay(at(2025, 3, 30, 5), QTimeZone("Europe/Berlin")), at(2025, 3, 30, 10));
}

TEST(WallTimeTest, GapsAndFoldsResolveWithTheZonesTransitions) {
    const QTimeZone berlin("Europe/Berlin");
    // Berlin's clocks jump from 02:00 to 03:00 at 01:00 UTC in spring, so 02:30 resolves to that
    // instant. In autumn 02:30 happens at both 00:30 and 01:30 UTC, and the earlier one is taken.
    const struct {
        const char* what;
        QDate date;
        QTime time;
        QDateTime expected;
    } cases[] = {
        {"ordinary", QDate(2025, 3, 29), QTime(12, 0), at(2025, 3, 29, 11)},
        {"in the spring gap: the first time after it", QDate(2025, 3, 30), QTime(2, 30),
         at(2025, 3, 30, 1)},
        {"just after the gap", QDate(2025, 3, 30), QTime(3, 0), at(2025, 3, 30, 1)},
        {"twice in autumn: the first", QDate(2025, 10, 26), QTime(2, 30),
         QDateTime(QDate(2025, 10, 26), QTime(0, 30), utc)},
        {"after the fold", QDate(2025, 10, 26), QTime(3, 0), at(2025, 10, 26, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveWallTime(c.date, c.time, berlin), c.expected) << c.what;
    // Samoa skipped 30 December 2011 whole: its noon is the first time of the 31st.
    EXPECT_EQ(resolveWallTime(QDate(2011, 12, 30), QTime(12, 0), QTimeZone("Pacific/Apia")),
              QDateTime(QDate(2011, 12, 30), QTime(10, 0), utc));
    // A default-built zone is invalid and yields no instant.
    EXPECT_EQ(resolveWallTime(QDate(2025, 1, 1), QTime(12, 0), QTimeZone()), std::nullopt);
}

TEST(MoonPhaseTest, IconsOfEveryDayAndClamping) {
    for (int day = 0; day < 30; ++day) {
        const std::optional<QImage> icon = moonTodayImage(day);
        ASSERT_TRUE(icon) << day;
        EXPECT_EQ(icon->deviceIndependentSize(), QSizeF(18, 18)) << day;
    }
    EXPECT_EQ(*moonTodayImage(31), *moonTodayImage(29));
    EXPECT_EQ(*moonTodayImage(-3), *moonTodayImage(0));
    EXPECT_NE(*moonTodayImage(1), *moonTodayImage(0));
    // Full moon: lit, opaque black in the middle; new moon: faint.
    EXPECT_EQ(qAlpha(moonTodayImage(14)->pixel(18, 18)), 255);
    // The pixel position counts device pixels: 18,18 is the middle of an image 36 pixels wide,
    // twice its size of 18 units.
    EXPECT_LT(qAlpha(moonTodayImage(0)->pixel(18, 18)), 128);
}

}  // namespace
}  // namespace velmoran
