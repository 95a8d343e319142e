// The month quick add: where its card stands beside the day cell, and the layer in QML,
// offscreen, over the month models.
#include <gtest/gtest.h>

#include <QQmlContext>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "views/month/MonthViewRules.h"
#include "views/month/MonthViewState.h"
#include "views/quickadd/QuickFormRecords.h"

namespace velmoran {
namespace {

// A 700-wide panel: the grid from y 100 to 600 (bottom limit 592), the card kept between
// x 24 and 676; the narrow panel is 400 wide (24 to 376).
const QRectF grid(0, 100, 700, 500);
// The card keeps 8 away from the sides of this area: 16 + 8 = 24 on the left and 684 - 8 = 676 on
// the right. The narrow one ends at 384, which gives 376.
const QRectF inner(16, 0, 668, 680);
const QRectF narrowGrid(0, 100, 400, 500);
const QRectF narrowInner(16, 0, 368, 680);

// One placement: the cell, the two areas that limit the card, the card's size, and the top left
// corner expected for it. `what` is printed when the case fails.
struct PlacementCase {
    const char* what;
    QRectF cell;
    QRectF grid;
    QRectF inner;
    QSizeF size;
    QPointF origin;
};

// Taking the array by reference lets the compiler work out its length, so a case can be added
// without changing a count.
template <std::size_t N>
void expectPlacements(const PlacementCase (&cases)[N]) {
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(monthQuickAddOrigin(c.cell, c.grid, c.inner, c.size), c.origin) << c.what;
    }
}

// Beside the cell the gap is 8: 100 + 100 + 8 = 208 on the right, 600 - 8 - 300 = 292 on the left.
// If neither side has room, the card goes below with a gap of 4, or above if it would pass 592,
// and is centred on the cell. For the cell at x 280 that is 330 - 150 = 180, pulled back to 376 -
// 300 = 76 so that the card ends inside the panel.
TEST(MonthQuickAddOrigin, RightThenLeftThenBelowOrAboveTheCell) {
    const PlacementCase cases[] = {
        {"right, level with the cell", {100, 200, 100, 100}, grid, inner, {300, 270}, {208, 200}},
        {"right, just fitting", {268, 200, 100, 100}, grid, inner, {300, 270}, {376, 200}},
        {"left of a right-column cell", {600, 200, 100, 100}, grid, inner, {300, 270}, {292, 200}},
        {"left, just fitting", {332, 200, 100, 100}, grid, inner, {300, 270}, {24, 200}},
        {"bottom row: lifted to end 8 above the grid's bottom",
         {100, 500, 100, 100},
         grid,
         inner,
         {300, 270},
         {208, 322}},
        {"narrow: below, pulled in from the left",
         {100, 200, 100, 100},
         narrowGrid,
         narrowInner,
         {300, 270},
         {24, 304}},
        {"narrow: below, just fitting",
         {100, 218, 100, 100},
         narrowGrid,
         narrowInner,
         {300, 270},
         {24, 322}},
        {"narrow: above, pulled in from the right",
         {280, 400, 100, 100},
         narrowGrid,
         narrowInner,
         {300, 270},
         {76, 126}},
        {"narrow: centred on the cell",
         {130, 200, 100, 100},
         narrowGrid,
         narrowInner,
         {200, 100},
         {80, 304}},
    };
    expectPlacements(cases);
}

// The top limit, 8 below the top of the inner area, wins over the bottom one. A card 620 high
// would have to start at 592 - 620 = -28 to end in time, so it starts at 8 and runs past 592. With
// the inner area starting at 40, the limit becomes 48.
TEST(MonthQuickAddOrigin, KeepsTheCardsTopInsideThePanel) {
    const PlacementCase cases[] = {
        {"a tall card right of the cell", {100, 200, 100, 100}, grid, inner, {300, 620}, {208, 8}},
        {"a tall card left of the cell", {600, 200, 100, 100}, grid, inner, {300, 620}, {292, 8}},
        {"above a high cell", {100, 100, 100, 100}, narrowGrid, narrowInner, {300, 400}, {24, 8}},
        {"below an inset top",
         {100, 200, 100, 100},
         grid,
         {16, 40, 668, 640},
         {300, 620},
         {208, 48}},
        {"a card that fits is not moved",
         {100, 120, 100, 100},
         grid,
         inner,
         {300, 270},
         {208, 120}},
    };
    expectPlacements(cases);
}

class MonthQuickAddView : public testsupport::MonthAppFixture {
protected:
    MonthQuickAddView() {
        qml.engine().rootContext()->setContextProperty("monthState", &month);
        // The window matches the size of the layer loaded below, so the whole layer is on screen.
        qml.view().resize(700, 680);
    }

    // `extra` is pasted right after the `grid` binding on the same line, so it must begin with a
    // semicolon when it adds a property.
    QQuickItem* layer(const QByteArray& extra = {}) {
        QQuickItem* item = qml.load(
            "MonthQuickAddLayer { month: monthState; width: 700; height: 680; "
            "grid: Qt.rect(0, 100, 700, 500) " +
            extra + " }");
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }
    // Only the state is changed and refreshed here. A layer that is already loaded has to create
    // or move its card in response.
    void open(const QRectF& cell) {
        app->quickAddOpen = true;
        app->quickAddCell = cell;
        month.refresh();
    }
    // Positions are taken relative to the layer, the same coordinates in which the grid and the
    // cell are given.
    static QPointF cardOrigin(QQuickItem* card, QQuickItem* layer) {
        return card->mapToItem(layer, QPointF(0, 0));
    }

    MonthViewState month{app->sources(), *app};
    // Declared after `month` so that it is destroyed first, while the object its QML reads still
    // exists.
    testsupport::QmlTestView qml;
};

TEST_F(MonthQuickAddView, TheCardFollowsTheQuickAddBesideItsCell) {
    QQuickItem* item = layer();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("month-quick-add")), nullptr) << "nothing while closed";
    EXPECT_EQ(item->property("size").toSizeF(), QSizeF(300, 270)) << "the guess before a card";

    open({100, 200, 100, 100});
    QQuickItem* card = qml.find(QStringLiteral("month-quick-add"));
    ASSERT_NE(card, nullptr);
    // The height depends on the form's contents, so it is measured and used in the expected values
    // below; the width is fixed at 300.
    const QSizeF measured(card->width(), card->height());
    EXPECT_EQ(measured.width(), 300);
    EXPECT_EQ(item->property("size").toSizeF(), measured);
    // The limit is the height of the inner area less 8 at the top and 8 at the bottom, here 664.
    EXPECT_EQ(card->property("maxHeight").toDouble(), 680 - 16);
    EXPECT_EQ(card->property("surface").toInt(), static_cast<int>(QuickFormKinds::Surface::Month));
    EXPECT_EQ(cardOrigin(card, item), QPointF(208, 200));

    // A rightmost cell: the card goes to its left; a bottom cell lifts it off the grid's edge.
    open({600, 500, 100, 100});
    // The right side would need 708 + 300, so the card goes to 600 - 8 - 300 = 292, and its bottom
    // is held at 592. The pointer from the first opening is used again, so the open card must move
    // and not be replaced.
    EXPECT_EQ(cardOrigin(card, item), QPointF(292, 592 - measured.height()));

    app->quickAddOpen = false;
    month.refresh();
    EXPECT_EQ(qml.find(QStringLiteral("month-quick-add")), nullptr);
}

TEST_F(MonthQuickAddView, TheHeightLimitFollowsTheInnerAreaAndPlacesTheMeasuredCard) {
    QQuickItem* item = layer("; inner: Qt.rect(16, 0, 368, 200)");
    ASSERT_NE(item, nullptr);
    open({100, 100, 100, 100});
    QQuickItem* card = qml.find(QStringLiteral("month-quick-add"));
    ASSERT_NE(card, nullptr);
    // An inner area 200 high leaves 200 - 16 = 184 for the card.
    EXPECT_EQ(card->property("maxHeight").toDouble(), 184);
    const QSizeF measured = item->property("size").toSizeF();
    EXPECT_EQ(measured, QSizeF(card->width(), card->height()));
    // The height is not known in advance, so the expected position comes from the placement
    // function, fed with the measured size. This checks that the layer passes on its real size and
    // not the first guess; the function's own numbers are checked above.
    EXPECT_EQ(cardOrigin(card, item),
              monthQuickAddOrigin({100, 100, 100, 100}, grid, {16, 0, 368, 200}, measured));

    // A change of the limit is measured again and places the card again.
    item->setProperty("inner", QRectF(16, 0, 368, 600));
    EXPECT_EQ(card->property("maxHeight").toDouble(), 584);
    EXPECT_EQ(item->property("size").toSizeF(), QSizeF(card->width(), card->height()));
    // The size has to differ from the one under the limit of 184; otherwise the position below
    // would not prove a new measurement.
    EXPECT_NE(item->property("size").toSizeF(), measured);
    EXPECT_EQ(cardOrigin(card, item),
              monthQuickAddOrigin({100, 100, 100, 100}, grid, {16, 0, 368, 600},
                                  item->property("size").toSizeF()));
}

}  // namespace
}  // namespace velmoran
