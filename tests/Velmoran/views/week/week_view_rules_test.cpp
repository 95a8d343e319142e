// The week card's computed rules and its state over fake time: widths, row heights, the
// scroll-back target, the header's days, the hour labels and the now line.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "FakeWeekApp.h"
#include "views/week/WeekScrollState.h"
#include "views/week/WeekViewRules.h"
#include "views/week/WeekViewState.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::at;
using testsupport::weekEvent;

// The inner width is the card's width less 2 and less the scroller, and the seven columns share
// what is left after the gutter (44 points on a 24-hour clock, 52 on a 12-hour one) and one point
// per column. For 602 that gives 600, then 600 − 44 − 7 = 549 over 7 columns.
TEST(WeekCardLayout, SplitsTheWidthIntoGutterAndColumns) {
    struct Case {
        double width;
        double scroller;
        bool uses24Hour;
        double innerWidth;
        double columnWidth;
        // The first number is how many lanes a column takes when every event fits, the second how
        // many remain beside a "+N" lane. A column with no usable width still reports {1, 0}, so
        // the lane count does not fall to zero.
        WeekColumnLayout::LaneRoom laneRoom;
    };
    // Columns of about 78 points hold two readable lanes, or one beside a "+N" lane.
    const Case cases[] = {
        {602, 0, true, 600, (600.0 - 44 - 7) / 7, {2, 1}},
        {602, 0, false, 600, (600.0 - 52 - 7) / 7, {2, 1}},
        {602, 15, true, 585, (585.0 - 44 - 7) / 7, {2, 1}},
        {602, -10, true, 600, (600.0 - 44 - 7) / 7, {2, 1}},  // a negative scroller takes nothing
        {0, 0, true, 0, 0, {1, 0}},
        {44 + 7 + 7 * 5 + 2, 0, true, 44 + 7 + 35, 5, {1, 0}},
        {1002, 0, true, 1000, (1000.0 - 44 - 7) / 7, {4, 3}},
    };
    for (const Case& c : cases) {
        const WeekCardLayout layout = weekCardLayout(c.width, c.scroller, c.uses24Hour, 0, false);
        EXPECT_DOUBLE_EQ(layout.geometry.innerWidth, c.innerWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.geometry.columnWidth, c.columnWidth) << c.width;
        EXPECT_EQ(layout.laneRoom, c.laneRoom) << c.width;
    }
    // The table writes its expectations as the same formula, so this one pins the plain figure:
    // 549 / 7 ≈ 78.43.
    EXPECT_NEAR(weekCardLayout(602, 0, true, 0, false).geometry.columnWidth, 78.43, 0.005);
}

// No rows and one row share the height 26, so the card does not jump when a first all-day event
// arrives. Two rows take 44 and three take 64, but once rows overflow the height stays at 60
// however many there are, as 3 and 5 show.
TEST(WeekCardLayout, AllDayRowHeightsAndTheTopsBelowThem) {
    struct Case {
        int rows;
        bool overflows;
        double height;
        double allDayBottom;
        double timelineTop;
    };
    const Case cases[] = {{0, false, 26, 62, 71},   {1, false, 26, 62, 71}, {2, false, 44, 80, 89},
                          {3, false, 64, 100, 109}, {3, true, 60, 96, 105}, {5, true, 60, 96, 105}};
    for (const Case& c : cases) {
        const WeekCardLayout layout = weekCardLayout(602, 0, true, c.rows, c.overflows);
        EXPECT_EQ(layout.allDayHeight, c.height) << c.rows;
        // The row's top is fixed at 36 and the rest hangs from it: the bottom is 36 plus the
        // height, and the timeline starts 9 below that. Two rows give 36 + 44 = 80, then 89.
        EXPECT_EQ(layout.allDayTop, 36);
        EXPECT_EQ(layout.allDayBottom, c.allDayBottom) << c.rows;
        EXPECT_EQ(layout.timelineTop, c.timelineTop) << c.rows;
    }
}

// An hour is 36 points and midnight lies at 8, so 14:30 is at 14.5 · 36 + 8 = 530, and a third of
// a 400-point viewport above it is 396.67. The result is held between 0 and the 880-point content
// less the viewport, and at 0 when the viewport is taller than the content.
TEST(WeekScrollTarget, PutsNowAThirdDownWithinTheContent) {
    struct Case {
        // A set override wins over now but passes the same limits: −50 becomes 0 and 2000 becomes
        // 480 for a 400-point viewport.
        std::optional<double> override;
        // Without a now the target is 288, which leaves the 8:00 line (296) 8 points below the
        // viewport's top. A 700-point viewport cannot scroll that far, so it stops at 880 − 700 =
        // 180.
        std::optional<double> nowMinute;
        double viewport;
        double target;
    };
    const Case cases[] = {
        {std::nullopt, 14.5 * 60, 400, 14.5 * 36 + 8 - 400.0 / 3},  // ≈ 396.67
        {std::nullopt, 23.5 * 60, 400, 480},                        // clamped to 880 − 400
        {std::nullopt, 60, 400, 0},
        {std::nullopt, std::nullopt, 400, 288},
        {std::nullopt, std::nullopt, 700, 180},
        {std::nullopt, 14.5 * 60, 900, 0},
        {-50, 14.5 * 60, 400, 0},
        {2000, std::nullopt, 400, 480},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(weekScrollTarget(c.override, c.nowMinute, c.viewport), c.target, 1e-9)
            << c.viewport;
    }
    EXPECT_NEAR(weekScrollTarget(std::nullopt, 14.5 * 60, 400), 396.67, 0.005);
}

// The line's top is half a point above now, rounded down to a half point and not to the nearest
// one: 871.4 − 0.5 = 870.9 gives 870.5.
TEST(WeekNowLine, SitsOnTheHalfPointGrid) {
    EXPECT_EQ(weekNowLineTop(8), 7.5);    // 00:00
    EXPECT_EQ(weekNowLineTop(8.6), 8.0);  // 00:01
    EXPECT_EQ(weekNowLineTop(871.4), 870.5);
}

// Weekdays are numbered from 1 for Sunday to 7 for Saturday, whatever day the shown week starts
// on. The label takes month, day and weekday in that order and adds the word for today only when
// the last argument is true.
TEST(WeekHeader, NamesAndColoursFollowTheWeekday) {
    EXPECT_EQ(weekdayShortName(1), QStringLiteral("일"));
    EXPECT_EQ(weekdayShortName(4), QStringLiteral("수"));
    EXPECT_EQ(weekdayTone(1), WeekdayTone::sunday);
    EXPECT_EQ(weekdayTone(7), WeekdayTone::saturday);
    EXPECT_EQ(weekdayTone(3), WeekdayTone::ink);
    EXPECT_EQ(weekHeaderLabel(3, 31, 3, false), QStringLiteral("3월 31일 화요일"));
    EXPECT_EQ(weekHeaderLabel(3, 15, 1, true), QStringLiteral("3월 15일 일요일, 오늘"));
}

// The badges stand at the viewport's edges unless the now label is there, when they move just
// clear of it; the hour labels their text boxes (4 to 20 points below their tops) stand on
// give way.
TEST(WeekBadgeRules, BadgesStandClearOfTheNowLabelAndHourLabelsGiveWayToThem) {
    // Both badge tops are reported even when a badge is not shown, but only a shown badge takes
    // hour labels away: "upOnly" still says 277 for the down badge and lists only hour 13.
    struct Case {
        const char* name;
        bool up;
        bool down;
        std::optional<double> nowY;
        double visibleTop;
        // The fields are the up badge's top, the down badge's top and the hours whose labels give
        // way, all measured in the viewport. In "upBelowNow" now is at 530 − 526 = 4 and its
        // 12-point label ends at 10, so the badge moves to 7 and its text runs from 11 to 27. The
        // 15:00 label, centred at 548 − 526 = 22, meets that text and is listed.
        WeekBadgePlaces places;
    };
    const Case cases[] = {
        // 13:00 lies 10 points into the viewport, 21:00 6 points above its bottom.
        {"bothAtTheEdges", true, true, std::nullopt, 466, {-1, 277, {13, 21}}},
        {"upOnly", true, false, std::nullopt, 466, {-1, 277, {13}}},
        {"noBadges", false, false, std::nullopt, 466, {-1, 277, {}}},
        // Now 4 points into the viewport: the up badge's text starts a point below its label.
        {"upBelowNow", true, true, 530, 526, {7, 277, {15}}},
        // Now 10 points above the bottom: the down badge's text ends a point above its label.
        {"downAboveNow", true, true, 530, 240, {-1, 263, {7, 14}}},
        {"nowAwayFromBoth", true, true, 530, 430, {-1, 277, {12, 20}}},
    };
    // The viewport is 300 high in each case. In "downAboveNow" now is at 530 − 240 = 290, so its
    // label starts at 284. The badge at 263 ends its text at 283, and the 14:00 label, centred at
    // 272, gives way.
    for (const Case& c : cases) {
        EXPECT_EQ(weekBadgePlaces(c.up, c.down, c.nowY, c.visibleTop, 300), c.places) << c.name;
    }
}

// A column keeps 2 points free on its left and 3 on its right, with 2 between lanes. Three lanes
// in 100 points are (100 − 5 − 4) / 3 = 30.33 wide, so they start at 2, 34.33 and 66.67.
TEST(WeekBlockRules, LanesShareTheColumnLessItsMargins) {
    const WeekGeometry geometry{600, 100, 44};
    const double columnX = geometry.dayX(1);
    const WeekColumnLayout::LaneSpan first = weekLane(geometry, 1, 0, 3, false);
    EXPECT_NEAR(first.width, 30.33, 0.005);
    EXPECT_DOUBLE_EQ(first.x, columnX + 2);
    EXPECT_NEAR(weekLane(geometry, 1, 1, 3, false).x - columnX, 34.33, 0.005);
    EXPECT_NEAR(weekLane(geometry, 1, 2, 3, false).x - columnX, 66.67, 0.005);
    // The "+N" lane ends 3 points before the column's edge, like any last lane.
    const WeekColumnLayout::LaneSpan more = weekLane(geometry, 1, 1, 2, true);
    EXPECT_DOUBLE_EQ(more.x + more.width, columnX + 100 - 3);
    // The padding drops from 5 to 3 when a lane gets narrower than about 30 points. Title and time
    // both measure their room after this padding, so moving the step changes which texts fit.
    EXPECT_EQ(weekBlockPad(first.width), 5);
    EXPECT_EQ(weekBlockPad(29.9), 3);
}

TEST(WeekBlockRules, TheTitleFallsBackToItsFirstCharacterThenToNothing) {
    // The title shows in full mode when its first character with an ellipsis fits, since the rest
    // can then be cut off. In the third case 10 is too wide for the 5 points beside the mark, yet
    // the mode is first although 8 is wider than 5 too: the lone character is held against the
    // whole 14.
    struct Case {
        double firstWithEllipsis;
        double first;
        bool withMark;
        WeekTitleMode mode;
    };
    // A 20-point lane: pad 3, 14 inside; with the mark 5 for the title row.
    const Case cases[] = {
        {14, 8, false, WeekTitleMode::full},  {15, 8, false, WeekTitleMode::first},
        {10, 8, true, WeekTitleMode::first},  {5, 4, true, WeekTitleMode::full},
        {16, 15, false, WeekTitleMode::none},
    };
    for (const Case& c : cases) {
        WeekBlockText::Measure measure;
        measure.firstWithEllipsis = c.firstWithEllipsis;
        measure.first = c.first;
        EXPECT_EQ(weekTitleMode(measure, 20, c.withMark), c.mode) << c.firstWithEllipsis;
    }
    // An empty title has nothing to shorten, so it stays in full mode however wide the measured
    // text claims to be.
    WeekBlockText::Measure empty;
    empty.titleIsEmpty = true;
    empty.firstWithEllipsis = 99;
    EXPECT_EQ(weekTitleMode(empty, 20, true), WeekTitleMode::full);
}

// Widths are compared after the padding, and an exact fit counts. A 60-point lane has 50 inside,
// just enough for the range; 40 has 30, which holds only the start; 20 has 14, which holds
// neither, so the text is empty.
TEST(WeekBlockRules, TheTimeLineAndTheTooltipFollowWhatFits) {
    WeekBlockText::Measure measure;
    measure.range = 50;
    measure.start = 20;
    measure.title = 30;
    measure.firstWithEllipsis = 15;
    const QString range = QStringLiteral("09:00–10:00");
    const QString start = QStringLiteral("09:00");
    EXPECT_EQ(weekTimeText(measure, 60, range, start), range);
    EXPECT_EQ(weekTimeText(measure, 40, range, start), start);
    EXPECT_EQ(weekTimeText(measure, 20, range, start), QString());

    // The text fits only when the title and the whole range both fit and the block is at least 32
    // high. At 40 wide the title fits its 30 points exactly, but the range does not, and extra
    // height cannot make up for that.
    EXPECT_TRUE(weekBlockTextFits(measure, 60, 32));
    EXPECT_FALSE(weekBlockTextFits(measure, 60, 31.9));
    EXPECT_FALSE(weekBlockTextFits(measure, 40, 100));
    // A block whose text fits needs no tooltip, and one whose text is cut gets the title and the
    // range. Reasons 1 and 3 replace both with a sentence on why the event can't be moved, even
    // when the text fits; reason 2 leaves the ordinary tooltip.
    EXPECT_EQ(weekBlockTooltip(0, true, "회의", range), QString());
    EXPECT_EQ(weekBlockTooltip(2, false, "회의", range), QStringLiteral("회의\n09:00–10:00"));
    EXPECT_EQ(weekBlockTooltip(1, true, "회의", range),
              QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요"));
    EXPECT_EQ(weekBlockTooltip(3, true, "회의", range),
              QStringLiteral("초대받은 일정이라 옮길 수 없어요"));
}

// The label slides down with the scroll so that it stays readable: its padding is 2 plus the part
// of the block above the visible top, so 150 gives 50 + 2 = 52.
TEST(WeekBlockRules, TheLabelKeepsToTheVisiblePartOfItsBlock) {
    struct Case {
        double visibleTop;
        // The time needs 32 visible points: at 168 exactly 32 are left and it shows, at 168.1 it
        // goes while the title stays. At 188 only 12 are left, both go, and the padding returns to
        // 2.
        bool title;
        bool time;
        double padding;
    };
    // A block from 100 to 200.
    const Case cases[] = {{0, true, true, 2},         {100, true, true, 2},
                          {150, true, true, 52},      {168, true, true, 70},
                          {168.1, true, false, 70.1}, {188, false, false, 2}};
    for (const Case& c : cases) {
        const WeekLabelRecord label = weekLabelPlacement(100, 200, c.visibleTop);
        EXPECT_EQ(label.showsTitle, c.title) << c.visibleTop;
        EXPECT_EQ(label.showsTime, c.time) << c.visibleTop;
        EXPECT_NEAR(label.topPadding, c.padding, 1e-9) << c.visibleTop;
    }
}

// Seven events make five lines and a sixth that counts the other two.
TEST(WeekMoreRules, TheTooltipListsFiveAndCountsTheRest) {
    std::vector<std::pair<QString, QString>> events;
    for (int i = 0; i < 7; ++i) {
        events.emplace_back(QStringLiteral("e%1").arg(i), QStringLiteral("09:00–10:00"));
    }
    const QStringList lines = weekMoreTooltip(events).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("e0 09:00–10:00"));
    EXPECT_EQ(lines[5], QStringLiteral("외 2개"));
    // With exactly five events nothing is left over, so the counting line is absent and not a
    // count of zero.
    events.resize(5);
    EXPECT_EQ(weekMoreTooltip(events).split(QLatin1Char('\n')).size(), 5);
    EXPECT_EQ(weekMoreText(7), QStringLiteral("+7"));
    EXPECT_EQ(weekMoreLabel(7), QStringLiteral("일정 7개 더 있음, 모두 보기"));
}

// The second argument marks an all-day event, which names the weekday alone. The last one chooses
// the 24-hour form; in the 12-hour form five past midnight is 12:05 in the morning, not 0:05.
TEST(WeekConfirmRules, ThePlaceIsTheWeekdayAndTheTime) {
    const Calendar calendar = testsupport::seoulFourDayWeeks();
    const QDateTime friday = at(2026, 3, 13, 15, 0);
    EXPECT_EQ(weekConfirmPlaceText(friday, false, calendar, false),
              QStringLiteral("금요일 오후 3:00"));
    EXPECT_EQ(weekConfirmPlaceText(friday, false, calendar, true), QStringLiteral("금요일 15:00"));
    EXPECT_EQ(weekConfirmPlaceText(at(2026, 3, 13, 0, 5), false, calendar, false),
              QStringLiteral("금요일 오전 12:05"));
    EXPECT_EQ(weekConfirmPlaceText(at(2026, 3, 15), true, calendar, false),
              QStringLiteral("일요일"));
}

// The confirm card is 196 wide and stands 8 from the block. To the right that is 100 + 70 + 8 =
// 178. For the block at 500 the right side would end at 774, past the card's 602, so it goes left
// to 500 − 8 − 196 = 296.
TEST(WeekConfirmRules, TheCardGoesRightLeftOrOverTheBlockInsideTheBand) {
    const QRectF card(0, 0, 602, 600);
    struct Case {
        QRectF block;
        // Upright the card starts level with the block, held 8 inside the band: no higher than 105
        // + 8 = 113 and, being 150 high, no lower than 505 − 8 − 150 = 347.
        QPointF origin;
    };
    // Timeline from 105, a viewport of 400: the band is 105–505; a card 150 high.
    const Case cases[] = {
        {{100, 200, 70, 30}, {178, 200}},  // right
        {{500, 200, 70, 30}, {296, 200}},  // left
        {{100, 20, 70, 18}, {178, 113}},   // all-day: held under the band's top
        {{100, 480, 70, 30}, {178, 347}},  // held above the band's bottom
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekConfirmCardOrigin(c.block, card, 105, 400, 150), c.origin) << c.block.x();
    }
    // Too narrow for either side: over the block, 8 inside the card.
    EXPECT_EQ(weekConfirmCardOrigin({100, 200, 70, 30}, {0, 0, 300, 600}, 105, 400, 150),
              QPointF(96, 200));
    // In a 300-point card the origin is held between 8 and 300 − 8 − 196 = 96, so a block at 100
    // moves the card left to 96 and one at 2 moves it right to 8.
    EXPECT_EQ(weekConfirmCardOrigin({2, 200, 100, 30}, {0, 0, 300, 600}, 105, 400, 150),
              QPointF(8, 200));
}

// The range stays on one line when its 60 points just fit the room. With 40 it breaks into two
// lines, the dash going with the end. When the height also falls from 54 to 31 only one line is
// left, and the end is the one kept.
TEST(WeekPlaceholderRules, DragTimesNarrowToTheirEnd) {
    const QString start = QStringLiteral("09:00");
    const QString end = QStringLiteral("10:30");
    EXPECT_EQ(weekDragTimeLines(60, 60, 54, start, end), QStringList{"09:00–10:30"});
    EXPECT_EQ(weekDragTimeLines(60, 40, 54, start, end), (QStringList{"09:00", "–10:30"}));
    EXPECT_EQ(weekDragTimeLines(60, 40, 31, start, end), QStringList{"–10:30"});
}

// Setting a value that is already there emits nothing, so a binding on one field is not woken by
// repeated scroll reports or by changes to the other fields.
TEST(WeekScrollState, EachFieldNotifiesOnlyItsOwnReadersOnAChange) {
    WeekScrollState scroll;
    QSignalSpy top(&scroll, &WeekScrollState::visibleTopChanged);
    QSignalSpy viewport(&scroll, &WeekScrollState::viewportHeightChanged);
    QSignalSpy scrolling(&scroll, &WeekScrollState::isScrollingChanged);
    scroll.setVisibleTop(120);
    scroll.setVisibleTop(120);
    scroll.setScrolling(true);
    scroll.setScrolling(true);
    EXPECT_EQ(top.count(), 1);
    EXPECT_EQ(scrolling.count(), 1);
    EXPECT_EQ(viewport.count(), 0);
    scroll.setViewportHeight(400);
    EXPECT_EQ(viewport.count(), 1);
    EXPECT_EQ(top.count(), 1);
}

// Each test gets its own fake app, which hands the state its facts and records the actions the
// state asks for. Its clock starts at 14:30 on Wednesday 11 March 2026, in a week that runs Monday
// to Sunday. Tests change the fake first and then call refresh() so that the state's records
// follow. The fake outlives the states built in the test bodies.
class WeekStateTest : public ::testing::Test {
protected:
    testsupport::FakeWeekApp app;
};

// An invalid QVariant means there is nothing to scroll to. Asking too early does not use up the
// token: the call with no viewport height is followed by one that still gets its target.
TEST_F(WeekStateTest, AResetWaitsForAMeasuredViewportAndActsOncePerToken) {
    WeekViewState week(app.sources(), app);
    WeekScrollState scroll;
    EXPECT_FALSE(week.takeScrollReset(&scroll).isValid());  // viewport 0: waits
    scroll.setViewportHeight(400);
    const QVariant first = week.takeScrollReset(&scroll);
    ASSERT_TRUE(first.isValid());
    EXPECT_NEAR(first.toDouble(), 396.67, 0.005);  // 14:30
    EXPECT_FALSE(week.takeScrollReset(&scroll).isValid());

    // The token grows while the week shown holds no now: back to the 8:00 line.
    app.facts.week = app.facts.week.offset(1, app.facts.calendar);
    app.facts.scrollResetToken = 1;
    QSignalSpy token(&week, &WeekViewState::scrollResetTokenChanged);
    week.refresh();
    EXPECT_EQ(token.count(), 1);
    EXPECT_EQ(week.takeScrollReset(&scroll).toDouble(), 288);

    // A new card scrolls back once more, with the clock where it is now.
    app.facts.week = app.facts.week.offset(-1, app.facts.calendar);
    week.refresh();
    // The token is unchanged here and no refresh follows the new time, so each fresh scroll state
    // is served once for the same token, from the clock read at the moment of asking. 23:30 is
    // held at 880 − 400 = 480 and 01:00 at 0.
    for (const auto& [time, target] :
         {std::pair{at(2026, 3, 11, 23, 30), 480.0}, std::pair{at(2026, 3, 11, 1, 0), 0.0}}) {
        app.clock = time;
        WeekScrollState fresh;
        fresh.setViewportHeight(400);
        EXPECT_EQ(week.takeScrollReset(&fresh).toDouble(), target);
    }
}

// The card's record is built from three inputs: the width set on the state, the clock format and
// the number of all-day rows. Changing the last two together must still emit one signal, and a
// refresh with nothing new must emit none.
TEST_F(WeekStateTest, TheCardFollowsItsWidthAndTheAllDayRows) {
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    EXPECT_EQ(week.card().innerWidth, 600);
    EXPECT_NEAR(week.card().columnWidth, 78.43, 0.005);
    EXPECT_EQ(week.card().laneCap, 2);
    EXPECT_EQ(week.card().lanesBesideMore, 1);
    EXPECT_EQ(week.card().allDayHeight, 26);
    EXPECT_EQ(week.card().hourLabelWidth, 38);
    // Each column has one point in front of it, so a day starts at the gutter plus 1 plus its
    // index times the column width plus 1.
    EXPECT_EQ(week.dayX(2), 44 + 1 + 2 * (week.card().columnWidth + 1));

    for (const char* id : {"a", "b"}) {
        CalendarEvent event;
        event.id = QString::fromLatin1(id);
        event.calendarID = QStringLiteral("home");
        event.isAllDay = true;
        event.start = app.facts.week.days[2];
        // The end is the next day's start and is not itself covered, so both events lie on one day
        // and need two rows: 44 high, with the timeline at 36 + 44 + 9 = 89.
        event.end = app.facts.week.days[3];
        app.events.push_back(event);
    }
    app.facts.uses24Hour = false;
    QSignalSpy card(&week, &WeekViewState::cardChanged);
    week.refresh();
    EXPECT_EQ(card.count(), 1);
    EXPECT_EQ(week.card().allDayHeight, 44);
    EXPECT_EQ(week.card().timelineTop, 89);
    EXPECT_EQ(week.card().gutter, 52);
    // The hour labels are 6 narrower than the gutter in both clock formats: 44 gives 38 and 52
    // gives 46.
    EXPECT_EQ(week.card().hourLabelWidth, 46);
    week.refresh();
    EXPECT_EQ(card.count(), 1);
}

TEST_F(WeekStateTest, TheHeaderNamesTheWeekInItsOrderWithTodayMarked) {
    WeekViewState week(app.sources(), app);
    // This is a reference to the model's own rows, so the checks after the refresh below read the
    // updated days.
    const auto& days = week.days()->rows();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[0].key, QStringLiteral("2026-03-09"));
    EXPECT_EQ(days[0].name, QStringLiteral("월"));
    EXPECT_EQ(days[6].name, QStringLiteral("일"));
    EXPECT_EQ(days[6].tone, static_cast<int>(WeekdayTone::sunday));
    EXPECT_EQ(days[2].label, QStringLiteral("3월 11일 수요일, 오늘"));
    EXPECT_TRUE(days[2].isToday);
    EXPECT_EQ(week.todayIndex(), 2);

    // A day change moves the mark: two rows change.
    QSignalSpy changed(week.days(), &WeekDaysModel::dataChanged);
    app.facts.today = app.facts.week.days[3];
    week.refresh();
    // One signal for the day that loses the mark and one for the day that gains it; the other five
    // rows are left alone.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(week.todayIndex(), 3);
    EXPECT_EQ(days[2].label, QStringLiteral("3월 11일 수요일"));
}

// A minute is 0.6 points. 08:41 lies 11.4 points from 09:00 and hides its label; 08:40 lies 12
// away and does not. For 00:00 the turn comes a minute later: 00:20 still hides it and 00:21, at
// 12.6, does not. At 23:55 midnight is only 3 points off, but no hour is reported hidden.
TEST_F(WeekStateTest, TheNowLineHidesTheHourLabelItCoversAndMovesEachMinute) {
    struct Case {
        int hour;
        int minute;
        int hidden;
    };
    // The two 12-point labels touch until now lies 12 points from the label's middle.
    const Case cases[] = {{0, 5, 0},  {0, 16, 0},  {0, 20, 0}, {0, 21, -1},
                          {8, 41, 9}, {8, 40, -1}, {9, 19, 9}, {23, 55, -1}};
    for (const Case& c : cases) {
        app.clock = at(2026, 3, 11, c.hour, c.minute);
        // A new state has its now line ready without a refresh, so each case builds its own.
        WeekViewState week(app.sources(), app);
        EXPECT_EQ(week.now().hiddenHour, c.hidden) << c.hour << ":" << c.minute;
        EXPECT_EQ(week.now().dayIndex, 2);
    }

    app.clock = at(2026, 3, 11);
    WeekViewState week(app.sources(), app);
    EXPECT_EQ(week.now().lineTop, 7.5);
    EXPECT_EQ(week.now().text, QStringLiteral("00:00"));
    EXPECT_EQ(week.now().accessibleLabel, QStringLiteral("지금 00:00"));
    QSignalSpy now(&week, &WeekViewState::nowChanged);
    // The clock starts on a full minute, so 59 seconds change nothing and the next second brings
    // exactly one signal. A tick off the minute boundary would fail one of the two counts.
    app.advance(59s);
    EXPECT_EQ(now.count(), 0);
    app.advance(1s);  // 00:01
    EXPECT_EQ(now.count(), 1);
    EXPECT_EQ(week.now().text, QStringLiteral("00:01"));
    EXPECT_EQ(week.now().lineTop, 8.0);
    app.advance(60s);
    EXPECT_EQ(week.now().text, QStringLiteral("00:02"));
    // After two ticks a single task is pending: each minute arranges the next one and does not add
    // a second chain.
    EXPECT_EQ(app.scheduler.pendingCount(), 1);

    // Out of week mode nothing ticks; a week without now shows no line.
    app.facts.shown = false;
    app.facts.week = app.facts.week.offset(1, app.facts.calendar);
    week.refresh();
    EXPECT_EQ(app.scheduler.pendingCount(), 0);
    EXPECT_FALSE(week.now().shown);
    EXPECT_EQ(week.now().hiddenHour, -1);
}

// A block starts one point below its hour line: 9 · 36 + 8 + 1 = 333. Ten minutes are only 6
// points, so the least height of 18 applies and the block ends at 351.
TEST_F(WeekStateTest, BlocksArePlacedByTimeAndLaneAndNamedByTheirDay) {
    app.events = {weekEvent("short", at(2026, 3, 11, 9, 0), 10),
                  weekEvent("night", at(2026, 3, 11, 23, 0), 120)};
    app.events[1].title.clear();
    app.blockReasons.insert(QStringLiteral("night"), 1);
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    const auto& rows = week.blocks()->records();
    ASSERT_EQ(rows.size(), 3u);
    const auto block = [&](std::size_t i) { return rows[i].value<WeekBlockRecord>(); };
    EXPECT_EQ(block(0).identifier, QStringLiteral("event-short"));
    EXPECT_EQ(block(0).top, 333);
    EXPECT_EQ(block(0).top + block(0).height, 351);
    EXPECT_EQ(block(0).x, week.dayX(2) + 2);
    // At 18 high the text is short of the 32 points it needs, so the tooltip carries the title and
    // range.
    EXPECT_EQ(block(0).tooltip, QStringLiteral("short\n09:00–09:10"));
    EXPECT_EQ(block(0).accessibleLabel, QStringLiteral("short, 개인 캘린더, 09:00–09:10"));
    // Over midnight: square where it runs on, and its second day's piece is named by the day.
    EXPECT_EQ(block(1).identifier, QStringLiteral("event-night"));
    EXPECT_TRUE(block(1).clippedBottom);
    EXPECT_EQ(block(1).title, QStringLiteral("제목 없음"));
    EXPECT_EQ(block(1).tooltip, QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요"));
    // Both pieces belong to one event, so the later one adds its date to keep the identifiers
    // distinct.
    EXPECT_EQ(block(2).identifier, QStringLiteral("event-night@2026-03-12"));
    EXPECT_TRUE(block(2).clippedTop);
    // A piece that continues from the day before starts flush on the midnight line, without the
    // one-point gap that would make it 9.
    EXPECT_EQ(block(2).top, 8);

    week.openEvent(QStringLiteral("short"));
    EXPECT_EQ(app.opened, std::vector<QString>{QStringLiteral("short")});
    app.moving = QStringLiteral("night");
    week.refresh();
    EXPECT_FALSE(block(0).isOrigin);
    // The mark follows the event's identifier, so the piece on the second day carries it too.
    EXPECT_TRUE(block(2).isOrigin);
}

// Five events at the same time exceed the cap of two lanes, so one stays drawn and four fold. The
// "+N" lane is a fixed 20 wide, and the block gets the column less the margins of 5, those 20 and
// the gap of 2, about 51.4 points.
TEST_F(WeekStateTest, AnOverlapBeyondTheLaneCapFoldsIntoAMoreBlock) {
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        app.events.push_back(weekEvent(id, at(2026, 3, 10, 9, 0)));
    }
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);  // one readable lane beside a "+N"
    ASSERT_EQ(week.blocks()->records().size(), 1u);
    ASSERT_EQ(week.mores()->records().size(), 1u);
    const auto block = week.blocks()->records()[0].value<WeekBlockRecord>();
    const auto more = week.mores()->records()[0].value<WeekMoreRecord>();
    const double columnWidth = week.card().columnWidth;
    EXPECT_DOUBLE_EQ(block.x, week.dayX(1) + 2);
    EXPECT_NEAR(block.width, columnWidth - 5 - 20 - 2, 1e-9);
    EXPECT_DOUBLE_EQ(more.width, 20);
    EXPECT_NEAR(more.x + more.width, week.dayX(1) + columnWidth - 3, 1e-9);
    EXPECT_EQ(more.text, QStringLiteral("+4"));
    EXPECT_EQ(more.identifier, QStringLiteral("week-more-2026-03-10-") +
                                   QString::number(static_cast<int>(more.top)));
    // Three line breaks mean four lines, one for each folded event; four is under the limit of
    // five, so no counting line follows.
    EXPECT_EQ(more.tooltip.count(QLatin1Char('\n')), 3);

    week.openMore(more.identifier, QRectF(10, 20, 30, 40));
    ASSERT_EQ(app.groups.size(), 1u);
    EXPECT_EQ(app.groups[0].segments.size(), 5u);  // the whole overlap
    EXPECT_EQ(app.groups[0].day, app.facts.week.days[1]);
    EXPECT_EQ(app.groups[0].anchor, QRectF(10, 20, 30, 40));
    // An empty rectangle reaches the app as no anchor at all, not as an anchor at the origin.
    week.openMore(more.identifier, QRectF());
    EXPECT_FALSE(app.groups[1].anchor.has_value());
}

// The default panel's column (about 78 points) holds two readable lanes: two overlapping
// meetings each show their title's start, and a "+N" comes only with a third.
TEST_F(WeekStateTest, TwoOverlappingEventsStandSideBySideAtTheDefaultWidth) {
    app.events = {weekEvent("주간 회의", at(2026, 3, 10, 9, 0)),
                  weekEvent("디자인 리뷰", at(2026, 3, 10, 9, 30))};
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    const auto& rows = week.blocks()->records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(week.mores()->records().empty());
    // The column's 78.43 less 5 of margins and a gap of 2 leaves two lanes of about 35.7 points,
    // wide enough for the 5-point padding.
    const double lane = (week.card().columnWidth - 5 - 2) / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto block = rows[i].value<WeekBlockRecord>();
        EXPECT_NEAR(block.x, week.dayX(1) + 2 + static_cast<double>(i) * (lane + 2), 1e-9);
        EXPECT_NEAR(block.width, lane, 1e-9);
        EXPECT_EQ(block.titleMode, static_cast<int>(WeekTitleMode::full))
            << block.identifier.toStdString();
    }

    // The third event passes the cap, so the layout drops to one lane beside the "+N" and two
    // events fold, not one.
    app.events.push_back(weekEvent("c", at(2026, 3, 10, 9, 15)));
    week.refresh();
    ASSERT_EQ(week.mores()->records().size(), 1u);
    EXPECT_EQ(week.mores()->records()[0].value<WeekMoreRecord>().text, QStringLiteral("+2"));
}

// An all-day event over `days` days from `first`.
CalendarEvent allDayEvent(const char* id, const QDateTime& first, int days = 1) {
    CalendarEvent event = weekEvent(id, first);
    event.isAllDay = true;
    // The end is exclusive: one day from Monday ends at Tuesday's start.
    event.end = first.addDays(days);
    return event;
}

// Bands come in order of their start, not in the order the app lists them. An end that lies inside
// the week keeps the column margins (2 left, 3 right); an end cut off by the week runs flush to
// the column's edge.
TEST_F(WeekStateTest, AllDayBandsSpanTheirDaysAndCountWhatHasNoRoom) {
    app.events = {allDayEvent("휴가", app.facts.week.days[2]),
                  allDayEvent("long", app.facts.week.days[0].addDays(-2), 4),
                  allDayEvent("next", app.facts.week.days[5], 4)};
    WeekViewState week(app.sources(), app);
    week.setCardWidth(44 + 7 * 101 + 2);  // 100-point columns
    const auto& rows = week.bands()->records();
    ASSERT_EQ(rows.size(), 3u);
    const auto band = [&](std::size_t i) { return rows[i].value<WeekBandRecord>(); };
    EXPECT_EQ(band(0).eventID, QStringLiteral("long"));
    EXPECT_EQ(band(0).x, 45);  // flush: it began the week before
    // The band began on Saturday and covers Monday and Tuesday here: from 45 to 146 + 100 − 3 =
    // 243, so 198 wide.
    EXPECT_EQ(band(0).width, 45 + 100 - 3 + 101 - 45);
    EXPECT_EQ(band(1).eventID, QStringLiteral("휴가"));
    EXPECT_EQ(band(1).x, 249);
    EXPECT_EQ(band(1).width, 95);
    EXPECT_EQ(band(1).y, 3);
    EXPECT_EQ(band(1).accessibleLabel, QStringLiteral("휴가, 개인 캘린더, 종일"));
    EXPECT_EQ(band(1).tooltip, QStringLiteral("휴가"));
    EXPECT_TRUE(band(2).continuesAfter);
    EXPECT_EQ(band(2).x + band(2).width, week.dayX(6) + 100);
    EXPECT_TRUE(week.allDayMores()->records().empty());

    // Four rows on Thursday: two drawn, the row 60 high, the rest counted under the day.
    app.events.clear();
    for (const char* id : {"a", "b", "c", "d"}) {
        app.events.push_back(allDayEvent(id, app.facts.week.days[3]));
    }
    app.blockReasons.insert(QStringLiteral("a"), 3);
    week.refresh();
    EXPECT_EQ(week.card().allDayHeight, 60);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(band(0).tooltip, QStringLiteral("초대받은 일정이라 옮길 수 없어요"));
    ASSERT_EQ(week.allDayMores()->records().size(), 1u);
    const auto more = week.allDayMores()->records()[0].value<WeekAllDayMoreRecord>();
    EXPECT_EQ(more.identifier, QStringLiteral("week-allday-more-2026-03-12"));
    EXPECT_EQ(more.text, QStringLiteral("+2개"));
    EXPECT_EQ(more.accessibleLabel, QStringLiteral("종일 일정 2개 더 있음, 모두 보기"));
    EXPECT_EQ(more.x, week.dayX(3) + 2);
    week.openAllDayMore(more.dayIndex, {});
    ASSERT_EQ(app.allDayLists.size(), 1u);
    EXPECT_EQ(app.allDayLists[0].day, app.facts.week.days[3]);
    // The list holds the whole day, the two drawn events as well as the two counted ones.
    EXPECT_EQ(app.allDayLists[0].events.size(), 4u);
    EXPECT_FALSE(app.allDayLists[0].anchor.has_value());
}

// Only events wholly outside the viewport count. 07:00 starts above 288 but reaches into view, and
// 16:00 starts at about 585, just before 588, so neither is counted. That leaves 06:00 and
// Friday's 01:00 above, 16:30 and 20:00 below.
TEST_F(WeekStateTest, BadgesCountWhatIsScrolledOffAndScrollToTheNearest) {
    const QDateTime& monday = app.facts.week.days[0];
    app.events = {weekEvent("partAbove", monday.addSecs(7 * 3600)),
                  weekEvent("above", monday.addSecs(6 * 3600)),
                  weekEvent("partBelow", monday.addSecs(16 * 3600)),
                  weekEvent("below", monday.addSecs(16 * 3600 + 1800)),
                  weekEvent("evening", monday.addSecs(20 * 3600)),
                  weekEvent("friday", app.facts.week.days[4].addSecs(3600))};
    app.events[5].calendarID = QStringLiteral("work");
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    // Content 288–588.
    const WeekBadgesRecord badges = week.badges(288, 300);
    EXPECT_EQ(badges.above, 2);
    EXPECT_EQ(badges.below, 2);
    EXPECT_EQ(badges.upText, QStringLiteral("↑ 2"));
    EXPECT_EQ(badges.downLabel, QStringLiteral("아래에 일정 2개 더 있음, 스크롤"));
    // There is one entry per day of the week, empty where that day has nothing scrolled off, so an
    // index here is a day index.
    ASSERT_EQ(badges.aboveCalendars.size(), 7);
    EXPECT_EQ(badges.aboveCalendars[0], QStringLiteral("home"));
    EXPECT_EQ(badges.aboveCalendars[4], QStringLiteral("work"));
    EXPECT_EQ(badges.aboveCalendars[1], QString());
    EXPECT_EQ(badges.belowCalendars[0], QStringLiteral("home"));

    // Down to 20:00's block, held by the content's end; up to 06:00's.
    EXPECT_EQ(week.badgeTarget(false, 300, 400), 480);
    // The target leaves 8 points above the block. Going up takes the nearest event, 06:00, and not
    // the earliest, Friday's 01:00.
    EXPECT_EQ(week.badgeTarget(true, 288, 300), 6 * 36 + 8 + 1 - 8);
    app.events = {weekEvent("midnight", monday)};
    week.refresh();
    EXPECT_EQ(week.badgeTarget(true, 288, 300), 1);
    // −1 means there is nothing on that side; 0 could not say so, being a valid scroll position.
    EXPECT_EQ(week.badgeTarget(false, 288, 300), -1);
}

TEST_F(WeekStateTest, AMoveOnTheShownWeekAsksBesideItsBlock) {
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    EXPECT_FALSE(week.confirm().shown);
    CalendarEvent event = weekEvent("m", at(2026, 3, 10, 9, 0));
    event.title = QStringLiteral("주간 회의");
    // The 12-hour clock shapes the text in the body and also widens the gutter to 52, so the
    // positions below are read from the state and not written as numbers.
    app.facts.uses24Hour = false;
    app.confirm = WeekMoveConfirm{event, at(2026, 3, 13, 15, 0), at(2026, 3, 13, 16, 0),
                                  app.facts.week, MonthMoveAsk{true, false, false, false}};
    week.refresh();
    ASSERT_TRUE(week.confirm().shown);
    EXPECT_EQ(week.confirm().body,
              QStringLiteral("'주간 회의' 일정을 금요일 오후 3:00 자리로 옮겨요."));
    EXPECT_EQ(week.confirm().kind, ConfirmKinds::Reason::Recurring);
    EXPECT_EQ(week.confirm().choices.size(), 3);

    // Friday's column is the fifth: no room on its right, so the card goes left of the block.
    const QPointF origin = week.confirmOrigin({0, 0, 602, 600}, 150, 396, 400);
    // The block is placed at the proposed time, 15:00 on Friday, not at the event's old one: its
    // content position less the scroll of 396, counted from the timeline's top.
    const double blockTop = week.card().timelineTop + 15 * 36 + 8 + 1 - 396;
    EXPECT_DOUBLE_EQ(origin.x(), week.dayX(4) + 3 - 8 - 196);
    EXPECT_DOUBLE_EQ(origin.y(), blockTop);
    week.answerConfirm(0);
    week.openConfirmCalendarApp();
    EXPECT_EQ(app.answers, std::vector<int>{0});
    // The calendar app opens on the event's present start on the 10th, since the move has not been
    // made yet.
    EXPECT_EQ(app.calendarAppDays, std::vector<QDateTime>{event.start});

    // A move begun on another week asks nowhere here.
    app.confirm->week = app.facts.week.offset(1, app.facts.calendar);
    week.refresh();
    EXPECT_FALSE(week.confirm().shown);
}

// A draft without a week counts as being on the shown week; one that names a week shows only while
// that week is shown. Its block follows the same rules as an event's: top 333, and an end one
// point above the 10:30 line, 52 high.
TEST_F(WeekStateTest, TheNewEventsBlockShowsItsTimesOnTheShownWeekOnly) {
    WeekViewState week(app.sources(), app);
    week.setCardWidth(1000);  // room for any range
    app.draft = WeekPlaceholder{{2, 9 * 60, 10 * 60 + 30}, {}, false, std::nullopt, {}, true};
    week.refresh();
    WeekPlaceholderRecord block = week.placeholder();
    ASSERT_TRUE(block.shown);
    EXPECT_EQ(block.top, 333);
    EXPECT_EQ(block.height, 10.5 * 36 + 8 - 1 - 333);
    EXPECT_EQ(block.x, week.dayX(2) + 2);
    EXPECT_EQ(block.timeLines, QStringList{"09:00–10:30"});
    EXPECT_EQ(block.title, QString());
    EXPECT_EQ(block.accessibleLabel, QStringLiteral("새 일정 09:00–10:30"));

    app.draft = WeekPlaceholder{{6, 23 * 60, 1440}, {}, false, app.facts.week, {}, false};
    week.refresh();
    block = week.placeholder();
    // An end at minute 1440 is the day's end and reads 00:00, not 24:00.
    EXPECT_EQ(block.accessibleLabel, QStringLiteral("새 일정 23:00–00:00"));
    EXPECT_EQ(block.title, QStringLiteral("새 일정"));
    EXPECT_EQ(block.timeLines, QStringList{"23:00–00:00"});

    app.draft->week = app.facts.week.offset(1, app.facts.calendar);
    week.refresh();
    EXPECT_FALSE(week.placeholder().shown);
}

// The box stands 8 beside the block's anchor and level with it: 71 + 333 − 288 = 116. A block
// scrolled out of view does not take the box along; it is held 8 inside the viewport's top or
// bottom.
TEST(WeekQuickAddCard, StandsBesideTheDraggedBlockInsideTheCardAndTheViewport) {
    const WeekGeometry geometry = weekCardLayout(602, 0, true, 0, false).geometry;
    const QRectF card(0, 0, 602, 480);
    const QSizeF box(300, 270);
    struct Case {
        WeekCreateRange range;
        // At 420 the box cannot keep both margins in a 400-point viewport. The bottom one wins, so
        // the top comes out at 71 + 400 − 8 − 420 = 43, above the timeline.
        double visibleTop;
        QSizeF size;
        QPointF origin;
    };
    const double anchorRight = geometry.dayX(0) + 3 + geometry.columnWidth - 5;
    const double lastLeft = geometry.dayX(6) + 3;
    const Case cases[] = {
        {{0, 540, 630}, 288, box, {anchorRight + 8, 71 + 333 - 288}},  // right of it, level
        {{6, 540, 630}, 288, box, {lastLeft - 8 - 300, 116}},          // no room right: to its left
        {{0, 120, 180}, 288, box, {anchorRight + 8, 71 + 8}},          // above the viewport
        {{0, 1320, 1380}, 288, box, {anchorRight + 8, 71 + 400 - 8 - 270}},             // below it
        {{0, 540, 630}, 288, QSizeF(300, 420), {anchorRight + 8, 71 + 400 - 8 - 420}},  // too tall
    };
    for (const Case& c : cases) {
        const QRectF anchor = weekQuickAddAnchor(geometry, c.range, 71, c.visibleTop);
        EXPECT_EQ(weekQuickAddOrigin(anchor, card, 71, 400, c.size), c.origin)
            << c.range.dayIndex << " " << c.range.startMinute;
    }
}

// At 100 the right side would end at 458 in a 400-point card and the left would start below zero,
// so the box lies over the block at 400 − 8 − 300 = 92. At 20 in a 340-point card the limit is 32,
// and it keeps the block's own edge.
TEST(WeekQuickAddCard, LiesOverTheBlockWhenNeitherSideHasRoom) {
    const QSizeF box(300, 270);
    // Left edge at the block's, moved left to keep 8 inside the card's right side.
    EXPECT_EQ(weekQuickAddOrigin({100, 100, 50, 18}, {0, 0, 400, 480}, 71, 400, box).x(), 92);
    EXPECT_EQ(weekQuickAddOrigin({20, 100, 50, 18}, {0, 0, 340, 480}, 71, 400, box).x(), 20);
    // A card narrower than the box and both margins: its left part goes past the card.
    EXPECT_EQ(weekQuickAddOrigin({20, 100, 50, 18}, {0, 0, 250, 480}, 71, 400, box).x(), -58);
}

// Fifteen minutes are 9 points, less 2 for the gaps, so the least height of 18 applies; ninety
// minutes are 54 − 2 = 52. The 12-hour gutter is 8 wider, which moves the anchor by exactly that
// much.
TEST(WeekQuickAddCard, TheAnchorIsAtLeast18HighAndFollowsTheGutter) {
    const WeekGeometry day24{600, 70, 44};
    const WeekGeometry day12{600, 70, 52};
    const QRectF quarter = weekQuickAddAnchor(day24, {1, 540, 555}, 71, 288);
    EXPECT_EQ(quarter, QRectF(44 + 1 + 71 + 3, 71 + 333 - 288, 65, 18));
    EXPECT_EQ(weekQuickAddAnchor(day12, {1, 540, 555}, 71, 288).x(), quarter.x() + 8);
    EXPECT_EQ(weekQuickAddAnchor(day24, {1, 540, 630}, 71, 288).height(), 54 - 2);
}

// The state's own origin must agree with the free functions above: the same range and scroll give
// the same 116. A draft of the week around 20 March stays in the app but closes the card here.
TEST(WeekQuickAddCard, TheStateOpensItForADraftOfTheShownWeekOnly) {
    testsupport::FakeWeekApp app;
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    EXPECT_FALSE(week.quickAdd().shown);
    app.edited = WeekQuickAddDraft{{2, 540, 630}, app.facts.week};
    week.refresh();
    EXPECT_TRUE(week.quickAdd().shown);
    EXPECT_EQ(week.quickAdd().startMinute, 540);
    const QPointF origin =
        week.quickAddOrigin(week.quickAdd(), week.card(), {0, 0, 602, 480}, {300, 270}, 288, 400);
    EXPECT_DOUBLE_EQ(origin.x(), week.dayX(2) + 3 + week.card().columnWidth - 5 + 8);
    EXPECT_DOUBLE_EQ(origin.y(), 116);
    app.edited->week = WeekRange::containing(at(2026, 3, 20), app.facts.calendar);
    week.refresh();
    EXPECT_FALSE(week.quickAdd().shown);
}

}  // namespace
}  // namespace velmoran
