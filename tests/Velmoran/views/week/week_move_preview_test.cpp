// The lifted copy of an event being moved in the week card: where its blocks and bands land,
// what time lines fit them, and when there is nothing to draw.
#include <gtest/gtest.h>

#include "FakeWeekApp.h"
#include "views/week/WeekMovePreviews.h"
#include "views/week/WeekViewState.h"

namespace velmoran {
namespace {

using testsupport::at;
using testsupport::weekEvent;

// A grid whose day columns are `column` wide, on the 24-hour clock.
WeekGeometry grid(double column) { return {44 + 7 + 7 * column, column, 44}; }

// Builds moves by hand and gives them to the preview functions with the fake application's week,
// which runs from Monday 9 to Sunday 15 March 2026.
class WeekMovePreviewRules : public ::testing::Test {
protected:
    // The event "m", lifted, with its target from `start`, `minutes` long.
    WeekActiveMove move(const QDateTime& start, int minutes, bool allDay = false) const {
        // The event itself sits an hour into the first day, away from the targets used below, so a
        // preview drawn from the event instead of the target would land in the wrong place.
        CalendarEvent event = weekEvent("m", app.facts.week.days[0].addSecs(3600));
        event.isAllDay = allDay;
        // The end is the start plus the length, and the last field leaves the move not returning.
        // The 60LL keeps the product in 64 bits.
        return {event, start, start.addSecs(minutes * 60LL), false};
    }

    testsupport::FakeWeekApp app;
    // Refers into app, so app must stay declared before it.
    const Calendar& calendar = app.facts.calendar;
};

TEST_F(WeekMovePreviewRules, TimeLinesFollowTheColumnsWidthAndTheBlocksHeight) {
    struct Case {
        double column;
        int minutes;
        QStringList lines;
    };
    // An hour is 36 high, so 30 minutes give 18 - 2 = 16, raised to the minimum of 18, and 60 give
    // 34. The wide column fits the range on one line. The narrow ones split it in two, or keep
    // only the end when there is height for one line.
    const Case cases[] = {
        {120, 30, {QStringLiteral("09:00–09:30")}},
        {36, 30, {QStringLiteral("–09:30")}},  // 18 high: only the end
        {36, 60, {QStringLiteral("09:00"), QStringLiteral("–10:00")}},
        {20, 90, {QStringLiteral("09:00"), QStringLiteral("–10:30")}},
    };
    for (const Case& c : cases) {
        const WeekGeometry geometry = grid(c.column);
        const std::vector<WeekMovePreviewRecord> blocks = weekMovePreviews(
            move(at(2026, 3, 12, 9), c.minutes), app.facts.week, {geometry, calendar, true});
        ASSERT_EQ(blocks.size(), 1u) << c.column;
        EXPECT_EQ(blocks[0].lines, c.lines) << c.column << " " << c.minutes;
        EXPECT_DOUBLE_EQ(blocks[0].x, geometry.dayX(3) + 2);
        EXPECT_DOUBLE_EQ(blocks[0].width, c.column - 5);
        // Nine hours of 36, the 8 above midnight and an inset of 1 make 333.
        EXPECT_DOUBLE_EQ(blocks[0].y, 9 * 36 + 8 + 1);
        EXPECT_DOUBLE_EQ(blocks[0].height, std::max(c.minutes * 0.6 - 2, 18.0));
        EXPECT_EQ(blocks[0].calendarID, QStringLiteral("home"));
    }
}

TEST_F(WeekMovePreviewRules, ATargetOverMidnightDrawsABlockOnEachDay) {
    const WeekGeometry geometry = grid(120);
    const std::vector<WeekMovePreviewRecord> blocks = weekMovePreviews(
        move(at(2026, 3, 10, 23), 120), app.facts.week, {geometry, calendar, true});
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_DOUBLE_EQ(blocks[0].x, geometry.dayX(1) + 2);
    // 23 × 36 + 8 + 1 = 837. The block then runs to midnight at 24 × 36 + 8 = 872 with no inset,
    // because the event goes on there.
    EXPECT_DOUBLE_EQ(blocks[0].y, 837);
    EXPECT_DOUBLE_EQ(blocks[0].y + blocks[0].height, 872);
    EXPECT_DOUBLE_EQ(blocks[1].x, geometry.dayX(2) + 2);
    // The second day starts flush at 8 and ends at 36 + 8 - 1 = 43: the inset of 1 is kept only at
    // the event's real start and end.
    EXPECT_DOUBLE_EQ(blocks[1].y, 8);
    EXPECT_DOUBLE_EQ(blocks[1].y + blocks[1].height, 43);
    // Both parts carry the whole range, not their own share of it.
    EXPECT_EQ(blocks[0].lines, blocks[1].lines);
    EXPECT_EQ(blocks[0].lines, QStringList{QStringLiteral("23:00–01:00")});
}

TEST_F(WeekMovePreviewRules, NothingIsDrawnWithoutATargetInTheWeekOrForTheOtherKind) {
    const WeekGeometry geometry = grid(120);
    const WeekPreviewPlace place{geometry, calendar, true};
    WeekActiveMove noTarget = move(at(2026, 3, 12, 9), 30);
    noTarget.targetStart.reset();
    noTarget.targetEnd.reset();
    EXPECT_TRUE(weekMovePreviews(noTarget, app.facts.week, place).empty());
    // 20 March falls after the week's last day, so a valid target still draws nothing.
    EXPECT_TRUE(weekMovePreviews(move(at(2026, 3, 20, 9), 30), app.facts.week, place).empty());
    // Each function skips the other kind: an all-day move gives no timed block, and a timed move
    // below gives no band.
    const WeekActiveMove allDay = move(app.facts.week.days[2], 24 * 60, true);
    EXPECT_TRUE(weekMovePreviews(allDay, app.facts.week, place).empty());
    EXPECT_TRUE(
        weekAllDayMovePreviews(move(at(2026, 3, 12, 9), 30), app.facts.week, place).empty());
    EXPECT_TRUE(weekAllDayMovePreviews(noTarget, app.facts.week, place).empty());
}

TEST_F(WeekMovePreviewRules, AnAllDayTargetIsOneBandFlushWhereItRunsOnPastTheWeek) {
    const WeekGeometry geometry = grid(80);
    // Saturday to the next Tuesday in a week from Monday to Sunday.
    WeekActiveMove untitled = move(app.facts.week.days[5], 4 * 24 * 60, true);
    untitled.event.title.clear();
    const std::vector<WeekMovePreviewRecord> bands =
        weekAllDayMovePreviews(untitled, app.facts.week, {geometry, calendar, true});
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_DOUBLE_EQ(bands[0].x, geometry.dayX(5) + 2);
    // The left edge is inset by 2 where the event starts, but the right one reaches Sunday's full
    // column edge because the event runs on.
    EXPECT_DOUBLE_EQ(bands[0].x + bands[0].width, geometry.dayX(6) + 80);
    EXPECT_DOUBLE_EQ(bands[0].y, 3);
    EXPECT_DOUBLE_EQ(bands[0].height, 18);
    // The title was cleared, so the band shows the placeholder for an untitled event.
    EXPECT_EQ(bands[0].lines, QStringList{QStringLiteral("제목 없음")});
}

TEST_F(WeekMovePreviewRules, TheStateFollowsTheWritersMoveAndItsReturn) {
    WeekViewState week(app.sources(), app);
    week.setCardWidth(602);
    EXPECT_EQ(week.movePreviews()->rowCount(), 0);
    // The state reads the move from the application only on refresh(), so each change to app.move
    // here is followed by one.
    app.move = move(at(2026, 3, 12, 9), 30);
    week.refresh();
    EXPECT_EQ(week.movePreviews()->rowCount(), 1);
    EXPECT_EQ(week.allDayMovePreviews()->rowCount(), 0);
    EXPECT_FALSE(week.moveReturning());
    app.move->returning = true;
    week.refresh();
    EXPECT_TRUE(week.moveReturning());
    // Ending the move must clear the preview and the returning flag together.
    app.move.reset();
    week.refresh();
    EXPECT_EQ(week.movePreviews()->rowCount(), 0);
    EXPECT_FALSE(week.moveReturning());
}

}  // namespace
}  // namespace velmoran
