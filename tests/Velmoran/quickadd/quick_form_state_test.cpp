// Locks and form states: what counts as a lock, and that every field takes part in equality;
// the focus order, and the clock's default slot and instants.
#include <gtest/gtest.h>

#include "ZoneCalendars.h"
#include "quickadd/QuickFormState.h"

namespace velmoran {
namespace {

// Presence decides, not content: an empty title or a clock of zero minutes locks its row as much
// as a filled one. The braces list title, days, clock and calendar, in that order.
TEST(QuickLocks, AnyPresentFieldIsALock) {
    EXPECT_TRUE(QuickLocks{}.isEmpty());
    EXPECT_FALSE((QuickLocks{QString(), {}, {}, {}}.isEmpty()));  // an empty title locks too
    EXPECT_FALSE((QuickLocks{{}, {}, QuickClock{true, 0, 0}, {}}.isEmpty()));
    EXPECT_FALSE((QuickLocks{{}, {}, {}, QStringLiteral("home")}.isEmpty()));
}

// Each row looks at its own field only, so a lock on one row must not make another row look
// locked.
TEST(QuickLocks, IsLockedFollowsEachField) {
    const QuickLocks title{QString(), {}, {}, {}};
    EXPECT_TRUE(title.isLocked(QuickRow::title));
    EXPECT_FALSE(title.isLocked(QuickRow::date));
    const QuickLocks clock{{}, {}, QuickClock{true, 0, 0}, {}};
    EXPECT_TRUE(clock.isLocked(QuickRow::time));
    EXPECT_FALSE(clock.isLocked(QuickRow::calendar));
    EXPECT_TRUE((QuickLocks{{}, {}, {}, QStringLiteral("a")}.isLocked(QuickRow::calendar)));
}

// The three flags switch on the end date, the all-day switch and the calendar, in that order. The
// other fields are in each list, and the calendar comes last where it is offered, with or without
// the all-day switch before it.
TEST(QuickFocus, OrderOffersDateEndAllDayAndCalendarOnlyWhereTheyExist) {
    using F = QuickFocus;
    EXPECT_EQ(quickFocusOrder(true, false, false),
              (std::vector{F::text, F::title, F::dateStart, F::dateEnd, F::timeStart, F::timeEnd}));
    EXPECT_EQ(quickFocusOrder(false, true, true),
              (std::vector{F::text, F::title, F::dateStart, F::timeStart, F::timeEnd, F::allDay,
                           F::calendar}));
    EXPECT_EQ(quickFocusOrder(true, false, true).back(), F::calendar);
}

TEST(QuickClock, DefaultMinutesRoundUpToTheNextQuarterHour) {
    using testsupport::seoulZone;
    using testsupport::wallAt;
    struct Case {
        int hour, minute, second, duration;
        std::pair<int, int> expected;
    };
    // The start is rounded up to a quarter hour and the end is the start plus the duration. At
    // 09:07 the start is 09:15, or 555, and 60 minutes later is 615. At 23:50 rounding up would
    // reach 1440, the next day, so the start is held at 1425 and the end becomes 1485, which is
    // 00:45. A zero or negative duration is raised to one minute.
    const Case cases[] = {
        {14, 0, 0, 60, {840, 900}},     // already on a quarter hour
        {14, 0, 1, 60, {855, 915}},     // a started minute counts
        {9, 7, 0, 60, {555, 615}},      //
        {23, 50, 0, 60, {1425, 1485}},  // no later than 23:45; the end passes midnight
        {23, 45, 0, 30, {1425, 1455}},  //
        {10, 0, 0, 0, {600, 601}},      // at least a minute long
        {10, 0, 0, -5, {600, 601}},     //
    };
    for (const Case& c : cases) {
        const QDateTime now = wallAt(seoulZone(), 2026, 3, 14, c.hour, c.minute, c.second);
        EXPECT_EQ(QuickClock::defaultMinutes(now, seoulZone(), c.duration), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// Minutes are split into whole days and a time of day, then read as wall time. 1485 is one day and
// 45 minutes, so 00:45 on the 15th. 2 * 1440 + 61 is two days and 01:01, and the 18:00 of the
// given day plays no part.
TEST(QuickClock, DateAtCountsWholeDaysAndResolvesGapsLikeTypedTimes) {
    using testsupport::wallAt;
    const Calendar seoul = testsupport::seoulZone();
    const QDateTime day = wallAt(seoul, 2026, 3, 14);
    EXPECT_EQ(QuickClock::dateAt(0, day, seoul), day);
    EXPECT_EQ(QuickClock::dateAt(1485, day, seoul), wallAt(seoul, 2026, 3, 15, 0, 45));
    EXPECT_EQ(QuickClock::dateAt(2 * 1440 + 61, wallAt(seoul, 2026, 3, 14, 18), seoul),
              wallAt(seoul, 2026, 3, 16, 1, 1));

    // New York springs forward from 02:00 to 03:00 on 8 March 2026: 02:30 is 03:30.
    const Calendar newYork = testsupport::zoneCalendar("America/New_York");
    const QDateTime springDay = wallAt(newYork, 2026, 3, 8);
    // Minute 150 is 02:30, which does not exist on this day, so the result moves forward by the
    // length of the gap.
    EXPECT_EQ(QuickClock::dateAt(150, springDay, newYork), wallAt(newYork, 2026, 3, 8, 3, 30));
    // 1 November 2026 has 01:30 twice: the first, still on daylight time.
    const QDateTime fallDay = wallAt(newYork, 2026, 11, 1);
    // The comparison is made in UTC because both 01:30s read the same on the wall. The first, at
    // four hours behind UTC, is 05:30; the second would be 06:30.
    EXPECT_EQ(QuickClock::dateAt(90, fallDay, newYork).toUTC(),
              QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC));
}

// Minutes keep counting past midnight instead of starting again: 01:00 on the following day is
// 1440 + 60 = 1500.
TEST(QuickClock, OfTimesCountsMinutesFromTheFirstDay) {
    using testsupport::wallAt;
    const Calendar seoul = testsupport::seoulZone();
    const QDateTime day = wallAt(seoul, 2026, 3, 14);
    EXPECT_EQ(QuickClock::of(
                  EventTimes::timed(wallAt(seoul, 2026, 3, 14, 23), wallAt(seoul, 2026, 3, 15, 1)),
                  day, seoul),
              (QuickClock{false, 1380, 1500}));
    // Without their seconds both ends fall on 540, so the end is pushed to 541 to keep the clock
    // from being empty.
    EXPECT_EQ(QuickClock::of(EventTimes::timed(wallAt(seoul, 2026, 3, 14, 9, 0, 30),
                                               wallAt(seoul, 2026, 3, 14, 9, 0, 50)),
                             day, seoul),
              (QuickClock{false, 540, 541}));  // seconds dropped, at least a minute
    // All-day times have no time of day to report, so both minutes are zero.
    EXPECT_EQ(QuickClock::of(EventTimes::allDay(day, wallAt(seoul, 2026, 3, 15)), day, seoul),
              (QuickClock{true, 0, 0}));
}

TEST(QuickFormState, StartsEmptyAndComparesEveryField) {
    const QuickFormState initial;
    EXPECT_TRUE(initial.locks.isEmpty());
    EXPECT_EQ(initial.focus, QuickFocus::text);
    QuickFormState raised = initial;
    // The token takes part in equality, so raising it alone makes a new state even when nothing
    // else has changed.
    ++raised.textFocusToken;
    EXPECT_NE(raised, initial);
    QuickFormState pieces = initial;
    // An editor with default contents still differs from no editor at all.
    pieces.pieces = TimePieceEditor{};
    EXPECT_NE(pieces, initial);
}

// Matching is case sensitive, and an unknown or empty text gives no row instead of a default one.
TEST(QuickRow, RawValuesAreExact) {
    EXPECT_EQ(fromRawValue<QuickRow>(u"calendar"), QuickRow::calendar);
    EXPECT_FALSE(fromRawValue<QuickRow>(u"Calendar"));
    EXPECT_FALSE(fromRawValue<QuickRow>(u""));
}

}  // namespace
}  // namespace velmoran
