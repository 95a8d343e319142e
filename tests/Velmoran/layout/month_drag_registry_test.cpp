/*
 * Checks the store that turns a pointer position into a cell, an event row or an overflow row.
 * Contents and frame are reported separately under one key, and a lookup needs both. Cells and
 * rows also carry the month of their grid, so that a lookup for one month passes over another grid
 * on screen at the same time.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "layout/MonthDragRegistry.h"

namespace velmoran {
namespace {

// Midnight in UTC, so that comparing days does not depend on the machine's time zone.
QDateTime day(int d) { return QDateTime(QDate(2026, 3, d), QTime(0, 0), QTimeZone::utc()); }

// QRectF::contains also accepts the right and bottom edges, which would put a point between two
// neighbours in both. Here the frame covers x from 10 up to but not including 110, and y from 20
// up to but not including 70.
TEST(HalfOpenContains, MinimumEdgesAreInsideMaximumEdgesOutside) {
    const QRectF frame(10, 20, 100, 50);
    const struct {
        QPointF point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{109.9, 69.9}, true}, {{110, 40}, false},
        {{50, 70}, false}, {{9.9, 40}, false},    {{50, 19.9}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(halfOpenContains(frame, c.point), c.inside) << c.point.x() << "," << c.point.y();
    }
    EXPECT_FALSE(halfOpenContains(QRectF(), QPointF(0, 0)));  // a button never reported
}

class MonthDragRegistryTest : public ::testing::Test {
protected:
    // Sets the frame before the contents, while the next test does the reverse: either may come
    // first. The key is new at each call, so one day can be stored for two months.
    QUuid cell(const QRectF& frame, int d, MonthKey month) {
        const QUuid key = QUuid::createUuid();
        registry.setCellFrame(key, frame);
        registry.setCell(key, {day(d), month});
        return key;
    }

    MonthDragRegistry registry;
    const MonthKey march{2026, 3};
    const MonthKey april{2026, 4};
};

// Both lookups, by point and by day, need the two halves of a report.
TEST_F(MonthDragRegistryTest, ACellWithoutAFrameIsNotFound) {
    const QUuid key = QUuid::createUuid();
    registry.setCell(key, {day(5), march});
    EXPECT_FALSE(registry.cell({5, 5}, march));
    EXPECT_FALSE(registry.cellFrame(day(5), march));
    registry.setCellFrame(key, {0, 0, 10, 10});
    ASSERT_TRUE(registry.cell({5, 5}, march));
    EXPECT_EQ(registry.cell({5, 5}, march)->value.day, day(5));
}

TEST_F(MonthDragRegistryTest, TheOldGridOfATransitionIsIgnored) {
    // 30 March shows in both grids: a trailing day of March and a leading day of April.
    cell({0, 0, 100, 100}, 30, march);
    cell({0, 300, 100, 100}, 30, april);
    // The point lies in March's cell, but the lookup is for April, so nothing is found.
    EXPECT_EQ(registry.cell({50, 50}, april), std::nullopt);
    ASSERT_TRUE(registry.cell({50, 350}, april));
    EXPECT_EQ(registry.cell({50, 350}, april)->frame, QRectF(0, 300, 100, 100));
    EXPECT_EQ(registry.cellFrame(day(30), april), QRectF(0, 300, 100, 100));
    EXPECT_EQ(registry.cellFrame(day(30), march), QRectF(0, 0, 100, 100));
}

TEST_F(MonthDragRegistryTest, RowsAndCellsAreFoundHalfOpen) {
    cell({0, 0, 100, 100}, 1, march);
    cell({100, 0, 100, 100}, 2, march);
    CalendarEvent event;
    event.id = QStringLiteral("e");
    const QUuid row = QUuid::createUuid();
    registry.setRowFrame(row, {102, 20, 96, 16});
    registry.setRow(row, {event, day(2), march});
    // x 100 ends the first cell and begins the second, so exactly one of them takes it.
    EXPECT_EQ(registry.cell({100, 0}, march)->value.day, day(2));  // left edge: the right cell
    EXPECT_EQ(registry.cell({99.9, 0}, march)->value.day, day(1));
    ASSERT_TRUE(registry.row({150, 20}, march));
    EXPECT_EQ(registry.row({150, 20}, march)->value.event.id, QStringLiteral("e"));
    // The row covers y from 20 up to 36, and 36 itself is outside.
    EXPECT_FALSE(registry.row({150, 36}, march));  // bottom edge
    EXPECT_FALSE(registry.row({150, 25}, april));
}

// An overflow row is stored as a bare frame, so hitsMore asks for no month.
TEST_F(MonthDragRegistryTest, OverflowRowsOfAnyMonthHitAndRemovalsForget) {
    const QUuid more = QUuid::createUuid();
    registry.setMoreFrame(more, {0, 80, 100, 20});
    EXPECT_TRUE(registry.hitsMore({10, 85}));
    EXPECT_FALSE(registry.hitsMore({10, 100}));
    registry.removeMore(more);
    EXPECT_FALSE(registry.hitsMore({10, 85}));

    const QUuid key = cell({0, 0, 100, 100}, 1, march);
    registry.removeCell(key);
    EXPECT_FALSE(registry.cell({5, 5}, march));
    EXPECT_FALSE(registry.cellFrame(day(1), march));
    // Both maps have to lose the key, or entries of removed cells would pile up, since each cell
    // brings a new key.
    EXPECT_TRUE(registry.cellInfo.isEmpty());
    EXPECT_TRUE(registry.cellFrames.isEmpty());
}

}  // namespace
}  // namespace velmoran
