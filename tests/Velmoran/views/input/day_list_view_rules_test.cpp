// The day-list card's numbers and texts: the card's place beside its anchor, its rows area,
// its time column and what it says.
#include <gtest/gtest.h>

#include <limits>

#include "views/input/DayListViewRules.h"

namespace velmoran {
namespace {

// Checks the day-list card's arithmetic and wording through plain function calls. The placement
// cases use one 640 by 694 container, and the rest pass bare numbers or strings. Between them they
// cover where the card opens, how its height is shared with the rows, how wide the time column is
// and how far a selected row scrolls the list.
const QRectF panel{0, 0, 640, 694};

TEST(DayListViewRules, TheCardOpensBesideItsAnchorInsideTheContainer) {
    struct Case {
        const char* name;
        std::optional<QRectF> anchor;
        QSizeF size;
        QPointF origin;
    };
    // The gap is 6 and the margin 12. On the right, 100 + 80 + 6 = 186. From 500 the card would
    // end at 846, past 640, so it goes left: 500 - 6 - 260 = 234. The tall card would end at 900
    // and moves up to 694 - 300 - 12 = 382.
    const Case cases[] = {
        {"no anchor: near the top centre", std::nullopt, {260, 160}, {196, 12}},
        {"room on the right", QRectF(100, 200, 80, 20), {260, 160}, {186, 200}},
        {"near the right edge: on the left", QRectF(500, 200, 80, 20), {260, 160}, {234, 200}},
        {"a tall card moves up", QRectF(100, 600, 80, 20), {260, 300}, {186, 382}},
        {"measured short: level with the anchor", QRectF(100, 600, 80, 20), {260, 60}, {186, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayListCardOrigin(c.anchor, c.size, panel), c.origin) << c.name;
    EXPECT_EQ(dayListAnchor(std::nullopt, panel), QRectF(190, 12, 0, 0));
}

TEST(DayListViewRules, TheRowsAreaTakesWhatTheCardLeavesIt) {
    struct Case {
        double maxHeight;
        double rowsHeight;
        double area;
    };
    // The card keeps 44 for itself, so 400 leaves 356, and 72 leaves exactly one row of 28. The
    // area never drops under 28, even with no rows or when 40 - 44 is negative.
    const Case cases[] = {
        {72, 280, 28},   {40, 560, 28}, {400, 0, 28}, {400, 280, 280},
        {400, 560, 356}, {400, 28, 28}, {72, 0, 28},  {1000, 560, 560},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayListRowsAreaHeight(c.maxHeight, c.rowsHeight), c.area)
            << c.maxHeight << " " << c.rowsHeight;
    EXPECT_EQ(dayListMaxHeight(694), 670);
    EXPECT_EQ(dayListMaxHeight(20), 0) << "never below 0";
}

TEST(DayListViewRules, TextsAndTimeColumn) {
    EXPECT_EQ(dayListCardLabel(QStringLiteral("3월 5일 수요일"), 3),
              QStringLiteral("3월 5일 수요일 일정 3개"));
    EXPECT_EQ(dayListRowTitle(QString()), QStringLiteral("제목 없음"));
    EXPECT_EQ(dayListRowTitle(QStringLiteral("  ")), QStringLiteral("  ")) << "spaces unchanged";
    EXPECT_EQ(dayListRowLabel(QStringLiteral("09:00"), QString(), QStringLiteral("업무")),
              QStringLiteral("09:00, 제목 없음, 업무 캘린더"));
    EXPECT_EQ(dayListRowLabel(QStringLiteral("09:00"), QStringLiteral("회의"), QString()),
              QStringLiteral("09:00, 회의,  캘린더"))
        << "a calendar not loaded";
    EXPECT_EQ(dayListTimeWidth(true), 52);
    EXPECT_EQ(dayListTimeWidth(false), 72);
    // The widest time of the list and its gap, when they need more.
    EXPECT_EQ(dayListTimeWidth(false, 66), 72);
    // 80 plus the gap of 6 passes the minimum of 72, while 66 + 6 just meets it.
    EXPECT_EQ(dayListTimeWidth(false, 80), 86);
    EXPECT_EQ(dayListTimeWidth(true, std::numeric_limits<double>::quiet_NaN()), 52);
}

TEST(DayListViewRules, ASelectedRowScrollsJustIntoView) {
    // Rows of 28 in an area of 100.
    EXPECT_EQ(dayListScrollOffset(1, 20, 0, 100), 0) << "visible: no scroll";
    // Row 5 ends at 6 * 28 = 168, so an offset of 68 puts its lower edge at the bottom of the
    // area.
    EXPECT_EQ(dayListScrollOffset(5, 20, 0, 100), 6 * 28 - 100);
    EXPECT_EQ(dayListScrollOffset(2, 20, 140, 100), 56) << "above: its top";
    // Rows run from 0 to 19, so 20 and -1 are not rows of the list and the current offset comes
    // back unchanged.
    EXPECT_EQ(dayListScrollOffset(20, 20, 40, 100), 40) << "the add row scrolls nothing";
    EXPECT_EQ(dayListScrollOffset(-1, 20, 40, 100), 40);
}

}  // namespace
}  // namespace velmoran
