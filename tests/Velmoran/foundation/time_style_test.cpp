/*
 * Checks the choice between a 12-hour and a 24-hour clock and the Korean or plain texts that
 * follow from it. The choice comes from a locale's short time format and is cached for the whole
 * process until it is reset or replaced by an explicit decision. The formatting tests pass the
 * choice as an argument, so their tables do not depend on the cache or on the machine's locale.
 * Tests that touch the cache begin or end with a reset, because they share it.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <thread>
#include <vector>

#include "foundation/TimeStyle.h"

namespace velmoran {
namespace {

// Names for the bool argument of the formatting functions, where a bare true or false would not
// say which clock is meant.
constexpr bool h12 = false;
constexpr bool h24 = true;

TEST(TimeStyle, LocaleDecidesByItsAmPmField) {
    struct Case {
        const char* locale;
        bool uses24Hour;
    };
    const Case cases[] = {{"ko_KR", false}, {"en_US", false}, {"de_DE", true},
                          {"fr_FR", true},  {"ja_JP", true},  {"C", true}};
    for (const Case& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // The locale data belongs to Qt, so a failure prints the format it supplied, which is what
        // the decision was read from.
        EXPECT_EQ(localeUses24HourClock(locale), c.uses24Hour)
            << c.locale << ": " << locale.timeFormat(QLocale::ShortFormat).toStdString();
    }
}

TEST(TimeStyle, CachedDecisionIsTheSystemLocalesAndCanBeReset) {
    TimeStyle::resetCache();
    const bool expected = localeUses24HourClock(QLocale::system());
    EXPECT_EQ(uses24HourClock(), expected);
    EXPECT_EQ(uses24HourClock(), expected);
    TimeStyle::resetCache();
    EXPECT_EQ(uses24HourClock(), expected);

    // Any thread may ask; all see the one answer.
    TimeStyle::resetCache();
    std::vector<std::thread> threads;
    // Elements of char can be written from several threads at once, whereas vector<bool> packs
    // neighbours into shared bits and would race. The starting value 2 matches neither answer, so
    // an element left unwritten would fail.
    std::vector<char> answers(8, 2);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        threads.emplace_back([&answers, i] { answers[i] = uses24HourClock() ? 1 : 0; });
    }
    // The answers may be read only after the joins, which also order the threads' writes before
    // the reads below.
    for (std::thread& t : threads) t.join();
    for (const char answer : answers) EXPECT_EQ(answer, expected ? 1 : 0);

    EXPECT_EQ(TimeStyle{true}, TimeStyle{true});
    EXPECT_NE(TimeStyle{true}, TimeStyle{false});
    // Needs a hash that agrees with equality: the two equal styles collapse into one entry,
    // leaving 2 out of 3.
    EXPECT_EQ((QSet<TimeStyle>{TimeStyle{true}, TimeStyle{true}, TimeStyle{false}}.size()), 2);
}

TEST(TimeStyle, ADecidedStyleStandsUntilTheNextReset) {
    // Both styles are tried, so at least one of them contradicts the system locale, and the
    // decision must win over it.
    for (const bool uses24Hour : {h12, h24}) {
        TimeStyle::decide(TimeStyle{uses24Hour});
        EXPECT_EQ(uses24HourClock(), uses24Hour);
        // Starts at the wrong answer, so the check passes only if the other thread really stored
        // the decided one.
        bool onAnotherThread = !uses24Hour;
        std::thread([&onAnotherThread] { onAnotherThread = uses24HourClock(); }).join();
        EXPECT_EQ(onAnotherThread, uses24Hour);
    }
    // Drops the decision again, so that later tests see the system locale's answer.
    TimeStyle::resetCache();
    EXPECT_EQ(uses24HourClock(), localeUses24HourClock(QLocale::system()));
}

TEST(TimeStyle, ClockTimes) {
    struct Case {
        int hour, minute;
        const char* clock12;
        const char* compact12;
        const char* clock24;
    };
    // The compact form differs from the full one only on a whole hour of the 12-hour clock: 15:00
    // shortens to "오후 3시" while 15:30 keeps its minutes. Hours 0 and 12 both print as 12 and are
    // told apart by the marker in front. The 24-hour clock has no shorter form, so both functions
    // are held to the same column.
    const Case cases[] = {
        {9, 5, "오전 9:05", "오전 9:05", "09:05"},     {0, 30, "오전 12:30", "오전 12:30", "00:30"},
        {0, 0, "오전 12:00", "오전 12시", "00:00"},    {12, 0, "오후 12:00", "오후 12시", "12:00"},
        {15, 0, "오후 3:00", "오후 3시", "15:00"},     {15, 30, "오후 3:30", "오후 3:30", "15:30"},
        {23, 59, "오후 11:59", "오후 11:59", "23:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatClockTime(c.hour, c.minute, h12), QString::fromUtf8(c.clock12));
        EXPECT_EQ(formatCompactClockTime(c.hour, c.minute, h12), QString::fromUtf8(c.compact12));
        EXPECT_EQ(formatClockTime(c.hour, c.minute, h24), QString::fromUtf8(c.clock24));
        EXPECT_EQ(formatCompactClockTime(c.hour, c.minute, h24), QString::fromUtf8(c.clock24));
    }
}

TEST(TimeStyle, ClockTimeOfADateInItsZone) {
    // 06:05 UTC is 15:05 in Seoul, nine hours ahead, so the zone argument and not the zone stored
    // in the date has to decide.
    const QDateTime instant(QDate(2025, 3, 1), QTime(6, 5), QTimeZone::utc());
    const QTimeZone seoul("Asia/Seoul");
    EXPECT_EQ(formatClockTime(instant, seoul, h12), QStringLiteral("오후 3:05"));
    EXPECT_EQ(formatClockTime(instant, seoul, h24), QStringLiteral("15:05"));
    EXPECT_EQ(formatCompactClockTime(instant, QTimeZone::utc(), h12), QStringLiteral("오전 6:05"));
    // Five minutes earlier is exactly 15:00 in Seoul, and the compact form then drops the minutes.
    EXPECT_EQ(formatCompactClockTime(instant.addSecs(-5 * 60), seoul, h12),
              QStringLiteral("오후 3시"));
    // An invalid date and time gives midnight, not an empty text.
    EXPECT_EQ(formatClockTime(QDateTime(), seoul, h24), QStringLiteral("00:00"));
}

TEST(TimeStyle, TimeRanges) {
    struct Case {
        int startHour, startMinute, endHour, endMinute;
        const char* text12;
        const char* text24;
    };
    // On the 12-hour clock the marker is written once when both ends share it, as in "오후 2–4시",
    // but it is repeated when the range starts at 0:00 or 12:00. Minutes on one end of a shared
    // half bring them to both, so 9:00 to 10:30 keeps ":00". Across noon the ends shorten
    // separately, as in "오전 11시–오후 1:30". Hour 24 is a valid end and stays 24:00 on the 24-hour
    // clock.
    const Case cases[] = {
        {14, 0, 16, 0, "오후 2–4시", "14:00–16:00"},
        {9, 30, 11, 0, "오전 9:30–11:00", "09:30–11:00"},
        {11, 0, 13, 30, "오전 11시–오후 1:30", "11:00–13:30"},
        {12, 0, 14, 0, "오후 12시–오후 2시", "12:00–14:00"},
        {22, 0, 24, 0, "오후 10–12시", "22:00–24:00"},
        {11, 0, 13, 0, "오전 11시–오후 1시", "11:00–13:00"},
        {0, 0, 1, 0, "오전 12시–오전 1시", "00:00–01:00"},
        {9, 0, 10, 30, "오전 9:00–10:30", "09:00–10:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTimeRangeText(c.startHour, c.startMinute, c.endHour, c.endMinute, h12),
                  QString::fromUtf8(c.text12));
        EXPECT_EQ(formatTimeRangeText(c.startHour, c.startMinute, c.endHour, c.endMinute, h24),
                  QString::fromUtf8(c.text24));
    }
}

TEST(TimeStyle, FreeTimeWindows) {
    struct Case {
        int start, end;
        const char* text12;
        const char* text24;
    };
    // Ends are minutes from midnight: 540 is 9:00 and 690 is 11:30. Both 0 and 1440 read "자정" on
    // the 12-hour clock, but 00:00 and 24:00 on the other. A start within the twelve o'clock hour,
    // such as 750 for 12:30, repeats the marker at the end.
    const Case cases[] = {
        {540, 690, "오전 9:00 – 11:30", "09:00 – 11:30"},
        {660, 780, "오전 11:00 – 오후 1:00", "11:00 – 13:00"},
        {750, 840, "오후 12:30 – 오후 2:00", "12:30 – 14:00"},
        {0, 480, "자정 – 오전 8:00", "00:00 – 08:00"},
        {1080, 1440, "오후 6:00 – 자정", "18:00 – 24:00"},
        {0, 1440, "자정 – 자정", "00:00 – 24:00"},
        {540, 1440, "오전 9:00 – 자정", "09:00 – 24:00"},
        {780, 1020, "오후 1:00 – 5:00", "13:00 – 17:00"},
        {30, 90, "오전 12:30 – 오전 1:30", "00:30 – 01:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMinuteRangeText(c.start, c.end, h12), QString::fromUtf8(c.text12));
        EXPECT_EQ(formatMinuteRangeText(c.start, c.end, h24), QString::fromUtf8(c.text24));
    }
}

TEST(TimeStyle, HourLabels) {
    struct Case {
        int hour;
        const char* text12;
        const char* text24;
    };
    // Midnight and noon have words of their own on the 12-hour clock. Hours 0 and 24 share one
    // there, while the 24-hour clock keeps them apart as the start and end of a day.
    const Case cases[] = {
        {0, "자정", "00:00"},  {1, "오전 1시", "01:00"},  {9, "오전 9시", "09:00"},
        {12, "정오", "12:00"}, {13, "오후 1시", "13:00"}, {23, "오후 11시", "23:00"},
        {24, "자정", "24:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatHourLabel(c.hour, h12), QString::fromUtf8(c.text12));
        EXPECT_EQ(formatHourLabel(c.hour, h24), QString::fromUtf8(c.text24));
    }
}

}  // namespace
}  // namespace velmoran
