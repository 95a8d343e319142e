/*
 * Tests how DisplayState moves between month and week, and what becomes of its selection, its
 * today and its signals on the way. Each test takes fixed instants and a calendar from a
 * ZoneSource and passes now itself where a call needs it, so the machine's clock and zone decide
 * nothing. Expected days are instants of local midnight, hence the hour 0. Weekdays count from 1
 * for Sunday, so 2 is Monday.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "app/DisplayState.h"

namespace velmoran {
namespace {

// A calendar source whose zone the test can change, as the system's would.
struct ZoneSource {
    // A zone change must assign to the pointee: calendar sources handed out earlier share it, and
    // would miss a new pointer.
    std::shared_ptr<QTimeZone> zone = std::make_shared<QTimeZone>(QByteArrayLiteral("Asia/Seoul"));
    // Copied when source() is called, so a test sets it before that.
    int firstWeekday = 1;

    CalendarSource source() const {
        return {[zone = zone, first = firstWeekday] {
            Calendar calendar;
            calendar.timeZone = *zone;
            calendar.firstWeekday = first;
            calendar.locale = QLocale(QStringLiteral("ko_KR"));
            return calendar;
        }};
    }
    // Reads the wall time in the zone of the moment, so the same call gives another instant after
    // a zone change.
    QDateTime at(int y, int m, int d, int h = 12) const {
        return QDateTime(QDate(y, m, d), QTime(h, 0), *zone).toUTC();
    }
};

TEST(DisplayState, VisibleIDNamesTheShownWeekOrMonth) {
    ZoneSource seoul;
    DisplayState display(seoul.at(2025, 3, 5), seoul.source(), DisplayMode::month);
    EXPECT_EQ(display.visibleID(), QStringLiteral("2025-3"));
    display.setMode(DisplayMode::week);
    // 5 March 2025 is a Wednesday, so its week begins on Sunday the 2nd. The week's date is
    // zero-padded, the month's number is not.
    EXPECT_EQ(display.visibleID(), QStringLiteral("week-2025-03-02"));
    EXPECT_EQ(display.weekScrollResetToken(), 1);
}

TEST(DisplayState, ShiftZeroClearsTheSelectionAndMovesNoLayout) {
    ZoneSource seoul;
    const QDateTime now = seoul.at(2025, 3, 5);
    DisplayState display(now, seoul.source(), DisplayMode::month);
    display.setSelectedDate(seoul.at(2025, 3, 10, 0));
    QSignalSpy month(&display, &DisplayState::monthChanged);
    QSignalSpy week(&display, &DisplayState::weekChanged);
    // The answer covers the layout only: it is false although show() then clears the selection.
    EXPECT_FALSE(display.wouldChange(DisplayState::Target::shift(0), now));
    display.show(DisplayState::Target::shift(0), now);
    EXPECT_EQ(display.selectedDate(), std::nullopt);
    EXPECT_EQ(month.count(), 0);
    EXPECT_EQ(week.count(), 0);
}

TEST(DisplayState, AWeekRunningIntoTheNextMonthCountsAsTheLaterMonth) {
    ZoneSource seoul;
    seoul.firstWeekday = 2;
    const QDateTime now = seoul.at(2025, 10, 1);
    DisplayState display(now, seoul.source(), DisplayMode::week);
    EXPECT_EQ(display.week().days.front(), seoul.at(2025, 9, 29, 0));
    // The week runs from 29 September to 5 October, and its end decides the month.
    EXPECT_EQ(display.visibleMonthKey(), (MonthKey{2025, 10}));
    // September by week: the week holding its first day.
    display.show(DisplayState::Target::month({2025, 9}), now);
    EXPECT_EQ(display.week().days.front(), seoul.at(2025, 9, 1, 0));
    // The month of now by week: now's week, not the month's first.
    display.show(DisplayState::Target::month({2025, 10}), now);
    EXPECT_EQ(display.week().days.front(), seoul.at(2025, 9, 29, 0));
}

TEST(DisplayState, MonthModeFromAWeekShowsTheMonthOfItsFirstDay) {
    ZoneSource seoul;
    seoul.firstWeekday = 7;  // Saturday: the week of 28 February 2026 starts on it
    DisplayState display(seoul.at(2026, 3, 3), seoul.source(), DisplayMode::week);
    ASSERT_EQ(display.week().days.front(), seoul.at(2026, 2, 28, 0));
    display.setMode(DisplayMode::month);
    // Here the first day decides, unlike the month key of a week: 28 February gives February,
    // though now is in March.
    EXPECT_EQ(display.visibleMonthKey(), (MonthKey{2026, 2}));
    EXPECT_EQ(display.weekScrollResetToken(), 0);
}

TEST(DisplayState, ASelectedDaySurvivesAZoneChange) {
    ZoneSource zone;
    const QDateTime now = zone.at(2025, 3, 5);
    DisplayState display(now, zone.source(), DisplayMode::month);
    display.setSelectedDate(zone.at(2025, 3, 10, 0));
    *zone.zone = QTimeZone(QByteArrayLiteral("America/Los_Angeles"));
    display.rebuild(now);
    const QDateTime selected = *display.selectedDate();
    // Midnight of the 10th in Seoul is 15:00 UTC on the 9th, still the 9th in Los Angeles. Keeping
    // the instant would lose the day, so rebuild() has to move it to the new zone's midnight.
    EXPECT_EQ(selected.toTimeZone(*zone.zone).date(), QDate(2025, 3, 10));
    EXPECT_EQ(selected.toTimeZone(*zone.zone).time(), QTime(0, 0));
    EXPECT_EQ(display.visibleMonthKey(), (MonthKey{2025, 3}));
    EXPECT_EQ(display.today(), zone.at(2025, 3, 4, 0)) << "now is the evening before there";
}

TEST(DisplayState, SelectDayIsNeverALeadingDay) {
    ZoneSource seoul;
    const QDateTime now = seoul.at(2025, 3, 5);
    DisplayState display(now, seoul.source(), DisplayMode::month);
    EXPECT_EQ(display.selectDay(), seoul.at(2025, 3, 5, 0)) << "today, in the shown month";
    display.show(DisplayState::Target::shift(1), now);  // April 2025 starts on a Tuesday
    // With weeks from Sunday the grid opens on 30 March; without such a leading day the next check
    // would prove nothing.
    ASSERT_FALSE(display.month().weeks.front().front().isInMonth);
    EXPECT_EQ(display.selectDay(), seoul.at(2025, 4, 1, 0));
    display.setSelectedDate(seoul.at(2025, 4, 9, 0));
    EXPECT_EQ(display.selectDay(), seoul.at(2025, 4, 9, 0));
}

TEST(DisplayState, ResetToTodayRaisesTheTokenOnlyByWeek) {
    ZoneSource seoul;
    const QDateTime now = seoul.at(2025, 3, 5);
    DisplayState display(now, seoul.source(), DisplayMode::month);
    display.show(DisplayState::Target::shift(2), now);
    display.resetToToday(now);
    EXPECT_EQ(display.visibleMonthKey(), (MonthKey{2025, 3}));
    EXPECT_EQ(display.weekScrollResetToken(), 0);
    display.setMode(DisplayMode::week);
    display.resetToToday(now);
    // One step from entering week mode and one from the reset.
    EXPECT_EQ(display.weekScrollResetToken(), 2);
}

TEST(DisplayState, SettingTheSameTodayNotifiesNobody) {
    ZoneSource seoul;
    DisplayState display(seoul.at(2025, 3, 5), seoul.source(), DisplayMode::month);
    QSignalSpy today(&display, &DisplayState::todayChanged);
    // The state was built from noon of this day, so today is compared by day, not by instant.
    display.setToday(seoul.at(2025, 3, 5, 0));
    EXPECT_EQ(today.count(), 0);
    display.setToday(seoul.at(2025, 3, 6, 0));
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(display.visibleMonthKey(), (MonthKey{2025, 3}));
}

}  // namespace
}  // namespace velmoran
