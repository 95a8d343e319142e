// Where the preview card's pop-ups go, in tables: the calendar list's four tries and the time
// picker's rows, height and edges.
#include <gtest/gtest.h>

#include "views/input/PreviewCardRules.h"

namespace velmoran {
namespace {

TEST(PreviewCardRules, TheWindowIsUnboundedUntilItsSizeIsKnown) {
    // Large enough that no pop-up near the card can fail to fit, so an unknown size never
    // restricts the placement. A size with no width is treated as unknown too.
    const QRectF none(-10000, -10000, 20000, 20000);
    EXPECT_EQ(windowInCard(std::nullopt, {20, 100}), none);
    EXPECT_EQ(windowInCard(QSizeF(0, 400), {20, 100}), none);
    // The result is in the card's coordinates: a card at (20, 100) sees the window's corner at
    // (-20, -100).
    EXPECT_EQ(windowInCard(QSizeF(600, 400), {20, 100}), QRectF(-20, -100, 600, 400));
}

TEST(PreviewCardRules, TheCalendarListTriesCardBelowCardAboveWindowBelowWindowAbove) {
    const QRectF row(0, 100, 380, 40);  // the calendar row: top 100, bottom 140
    struct Case {
        const char* what;
        int choices;
        QRectF card;
        QRectF window;
        double top;
        bool above;
    } cases[] = {
        {"below, in the card", 2, {0, 0, 380, 300}, {-10, -10, 400, 400}, 140, false},
        {"above, in the card", 2, {0, 0, 380, 200}, {-10, -10, 400, 400}, 1, true},
        {"below, in the window", 4, {0, 0, 380, 200}, {-10, -50, 400, 400}, 140, false},
        {"above, in the window", 4, {0, 0, 380, 200}, {-10, -100, 400, 300}, -67, true},
        {"nowhere: below", 9, {0, 0, 380, 200}, {-10, -10, 400, 300}, 140, false},
    };
    for (const Case& c : cases) {
        const CalendarPopupPlacement placed =
            calendarPopupPlacement(row, c.choices, c.card, c.window);
        EXPECT_EQ(placed.height, c.choices * 34 + 31) << c.what;
        EXPECT_EQ(placed.top, c.top) << c.what;
        EXPECT_EQ(placed.above, c.above) << c.what;
        EXPECT_EQ(placed.x, 98) << c.what;
    }
    EXPECT_EQ(calendarPopupPlacement(row, 0, {0, 0, 380, 300}, {}).height, 31);
}

TEST(PreviewCardRules, TheTimePickerTakesTheRoomItHas) {
    const QRectF window(0, 0, 600, 1000);
    struct Case {
        const char* what;
        QRectF piece;
        QRectF window;
        TimePopupPlacement placed;
    } cases[] = {
        {"199 below: seven rows below",
         {100, 100, 30, 20},
         {0, 0, 600, 100 + 20 + 4 + 199 + 8},
         {100, 124, 7, 199}},
        {"seven rows above", {100, 400, 30, 20}, {0, 0, 600, 500}, {100, 197, 7, 199}},
        {"equal rooms under 199: below",
         {100, 100, 30, 20},
         {0, -12, 600, 244},
         {100, 124, 3, 103}},
        {"90 pt: three rows overflowing", {100, 100, 30, 20}, {0, 0, 600, 222}, {100, 124, 3, 103}},
        {"at the right edge", {580, 100, 30, 20}, window, {460, 124, 7, 199}},
        {"at the left edge", {2, 100, 30, 20}, window, {8, 124, 7, 199}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timePopupPlacement(c.piece, c.window), c.placed) << c.what;
}

}  // namespace
}  // namespace velmoran
