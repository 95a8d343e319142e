/*
 * Tests the panel's geometry as plain functions on points, sizes and rectangles, with no window. A
 * pointer position and the screen's free area give an anchor, meaning an icon square and the edge
 * its bar is on; from that and a clamped size comes a placement with the frame, the locked top,
 * the allowed area and the size limits. A live resize is then held to such a top, area and limits,
 * and the size to store is worked out from its start and end. Y grows downwards, the gap to the
 * icon is 10 and the inset from the free area's sides is 8.
 */
#include <gtest/gtest.h>

#include "windows/PanelGeometry.h"

namespace velmoran {
namespace {

const QRectF wideFrame(0, 25, 1512, 957);

TEST(PanelPlacement, UnderTheIconPushedInsideTheRightEdge) {
    // The icon's centre is x 1500, so a centred panel would span 1180 to 1820. It is moved left
    // until its right edge is 1512 - 8 = 1504. The top is the icon's bottom plus the gap: 24 + 10
    // = 34.
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, QRectF(1488, 0, 24, 24));
    EXPECT_EQ(p.frame.right(), wideFrame.right() - 8);
    EXPECT_EQ(p.frame.top(), 34);
    EXPECT_EQ(p.lockedTop, 34);
    EXPECT_EQ(p.frame.size(), QSizeF(640, 694));
}

TEST(PanelPlacement, CentredUnderAnIconWithRoom) {
    // The icon's centre is 588 + 12 = 600, so the panel spans 280 to 920 and needs no push.
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, QRectF(588, 0, 24, 24));
    EXPECT_EQ(p.frame.center().x(), 600);
}

TEST(PanelPlacement, WithoutAnchorTopRight) {
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, std::nullopt);
    EXPECT_EQ(p.frame.right(), wideFrame.right() - 8);
    EXPECT_EQ(p.frame.top(), wideFrame.top() + 10);
    // The area begins at 25 + 10 = 35 and is 1512 - 2 * 8 = 1496 wide.
    EXPECT_EQ(p.allowedRect, QRectF(8, 35, 1496, 957 - 10 - 8));
}

// Two screens side by side, the right one lower; bars keep strips on some edges.
const QRectF leftScreen(0, 0, 1920, 1080);
const QRectF rightScreen(1920, 200, 1280, 1024);

// The strip is what the screen has beyond its visible area, and the side it lies on is the bar's
// edge. The anchor is a 24 by 24 square centred on the point and then pushed inside the screen: at
// (1900, 10) its top would be -2 and becomes 0, at (1500, 1070) its top would be 1058 and becomes
// 1056. Without a strip a nearby edge is taken, and a point too far from the edges gives no
// anchor.
TEST(PanelAnchorAt, TheBarsEdgeComesFromItsStripOrTheNearestEdge) {
    struct Case {
        const char* name;
        QPointF point;
        QRectF screen;
        QRectF visible;
        std::optional<PanelAnchor> anchor;
    };
    const std::vector<Case> cases{
        {"top strip",
         {1900, 10},
         leftScreen,
         {0, 28, 1920, 1052},
         PanelAnchor{{1888, 0, 24, 24}, BarEdge::top}},
        {"bottom strip",
         {1500, 1070},
         leftScreen,
         {0, 0, 1920, 1048},
         PanelAnchor{{1488, 1056, 24, 24}, BarEdge::bottom}},
        {"left strip, near the top",
         {20, 30},
         leftScreen,
         {40, 0, 1880, 1080},
         PanelAnchor{{8, 18, 24, 24}, BarEdge::left}},
        {"right strip of the second screen",
         {3190, 700},
         rightScreen,
         {1920, 200, 1240, 1024},
         PanelAnchor{{3176, 688, 24, 24}, BarEdge::right}},
        {"no strip: the nearest edge",
         {2500, 1210},
         rightScreen,
         rightScreen,
         PanelAnchor{{2488, 1198, 24, 24}, BarEdge::bottom}},
        {"no strip, left edge",
         {1925, 600},
         rightScreen,
         rightScreen,
         PanelAnchor{{1920, 588, 24, 24}, BarEdge::left}},
        {"far from every edge", {900, 500}, leftScreen, leftScreen, std::nullopt},
        {"just past a bar's breadth", {900, 49}, leftScreen, leftScreen, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panelAnchorAt(c.point, c.screen, c.visible), c.anchor) << c.name;
}

TEST(PanelPlacement, BesideTheIconOnEachEdge) {
    struct Case {
        const char* name;
        QRectF visible;
        std::optional<QRectF> icon;
        BarEdge edge;
        QRectF frame;
    };
    // The panel is centred on the icon along the bar and then pushed into the free area. Beside a
    // left bar, x is 8 + 24 + 10 = 42; for an icon centred on y 30 the top would be 30 - 347 =
    // -317 and becomes 8. When room is short the height gives way: from 700 + 8 = 708 to 1202 - 10
    // = 1192 leaves 484 of 694. Without an icon the edge passed in has no effect.
    const std::vector<Case> cases{
        {"top bar, first screen",
         {0, 28, 1920, 1052},
         QRectF(1888, 2, 24, 24),
         BarEdge::top,
         {1272, 36, 640, 694}},
        {"bottom bar: above the icon",
         {0, 0, 1920, 1048},
         QRectF(1000, 1052, 24, 24),
         BarEdge::bottom,
         {692, 1052 - 10 - 694, 640, 694}},
        {"left bar: right of the icon, kept inside the top",
         {40, 0, 1880, 1080},
         QRectF(8, 18, 24, 24),
         BarEdge::left,
         {42, 8, 640, 694}},
        {"left bar: centred on a lower icon",
         {40, 0, 1880, 1080},
         QRectF(8, 600, 24, 24),
         BarEdge::left,
         {42, 612 - 347, 640, 694}},
        {"right bar of the second screen",
         {1920, 200, 1240, 1024},
         QRectF(3176, 688, 24, 24),
         BarEdge::right,
         {3176 - 10 - 640, 700 - 347, 640, 694}},
        {"bottom bar of the second screen, short room",
         {1920, 700, 1280, 500},
         QRectF(2500, 1202, 24, 24),
         BarEdge::bottom,
         {2192, 708, 640, 1192 - 708}},
        {"no icon (0,0 from the host): top right",
         rightScreen,
         std::nullopt,
         BarEdge::bottom,
         {3200 - 8 - 640, 210, 640, 694}},
    };
    for (const Case& c : cases) {
        const PanelPlacement p = panelPlacement({640, 694}, c.visible, c.icon, c.edge);
        EXPECT_EQ(p.frame, c.frame) << c.name;
        EXPECT_TRUE(p.allowedRect.contains(p.frame)) << c.name;
        // The case without an icon has nothing to overlap, and its empty optional must not be
        // dereferenced.
        if (c.icon) {
            EXPECT_FALSE(p.frame.intersects(*c.icon)) << c.name;
        }
        EXPECT_EQ(p.lockedTop, p.frame.top()) << c.name;
    }
}

TEST(PanelPlacement, StoredSizeIsClampedIntoTheLimits) {
    // The width is raised to the minimum and the height cut to the maximum, independently of one
    // another. The free area of wideFrame leaves 957 - 10 - 8 = 939, so the placement does not
    // shorten the 900 any further.
    const QSizeF size = clampedPanelSize(QSizeF(400, 2000));
    EXPECT_EQ(size, QSizeF(560, 900));
    EXPECT_EQ(panelPlacement(size, wideFrame, std::nullopt).frame.size(), QSizeF(560, 900));
    EXPECT_EQ(clampedPanelSize(std::nullopt), QSizeF(640, 694));
}

TEST(PanelPlacement, ShortScreenSetsMinimumToMaximum) {
    // 480 available: 498 high, minus the gap of 10 and the inset of 8.
    const PanelPlacement p = panelPlacement({640, 694}, QRectF(0, 0, 1280, 498), std::nullopt);
    EXPECT_EQ(p.frame.height(), 480);
    // The minimum comes down to meet the maximum, so the two never cross and the height cannot be
    // dragged here. The width limits are not touched by a short screen.
    EXPECT_EQ(p.limits.min.height(), 480);
    EXPECT_EQ(p.limits.max.height(), 480);
    EXPECT_EQ(p.limits.min.width(), 560);
    EXPECT_EQ(p.limits.max.width(), 1000);
}

TEST(ConstrainLiveResize, Cases) {
    const qreal top = 100;
    const QRectF allowed(60, 100, 1400, 800);
    const QRectF current(100, top, 600, 700);
    const PanelResizeLimits limits;
    struct Case {
        const char* name;
        QRectF proposed;
        QRectF expected;
    };
    // The edge that differs from the current frame is the dragged one, and the opposite edge stays
    // put. From the left, 40 is stopped at 60, so with the right edge at 700 the width is 640. A
    // width of 400 grows back to 560 leftwards, giving x 700 - 560 = 140. Dragging the bottom to
    // 990 stops at the area's end, 900, so the height is 800; the width of 1400 stops at the limit
    // of 1000.
    const std::vector<Case> cases{
        {"top edge dragged: height and top kept", QRectF(100, 80, 600, 720),
         QRectF(100, top, 600, 700)},
        {"left edge past the allowed area: right edge kept", QRectF(40, top, 660, 700),
         QRectF(60, top, 640, 700)},
        {"bottom edge below the allowed area", QRectF(100, top, 600, 890),
         QRectF(100, top, 600, 800)},
        {"right edge past the allowed area", QRectF(100, top, 1400, 700),
         QRectF(100, top, 1000, 700)},
        {"narrower than the minimum from the left", QRectF(300, top, 400, 700),
         QRectF(140, top, 560, 700)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(constrainLiveResize(c.proposed, current, top, allowed, limits), c.expected)
            << c.name;
    }
}

TEST(SizeToSave, OnlyTheDraggedAxisIsTaken) {
    struct Case {
        const char* name;
        QSizeF frame;
        QSizeF start;
        std::optional<QSizeF> stored;
        QSizeF saved;
    };
    // An axis counts as dragged when it moved by at least half a point from the start. The other
    // axis keeps its stored value, or the default 694 if nothing is stored, even when the frame
    // was only 600 high. Dragged values are rounded, so 700.4 gives 700 and 700.5 gives 701, and
    // then clamped, so 2000 gives 1000.
    const std::vector<Case> cases{
        {"width only, nothing stored", {700.4, 600}, {640, 600}, std::nullopt, {700, 694}},
        {"width only, stored height kept", {700.5, 600}, {640, 600}, QSizeF(650, 800), {701, 800}},
        {"height only", {640, 750.2}, {640, 694}, QSizeF(900, 694), {900, 750}},
        {"under half a point is no drag", {640.4, 694}, {640, 694}, QSizeF(800, 700), {800, 700}},
        {"clamped", {2000, 694}, {640, 600}, std::nullopt, {1000, 694}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeToSave(c.frame, c.start, c.stored), c.saved) << c.name;
}

// Sizes are compared with the default 640 by 694, and one differing axis is enough. A difference
// of 0.3 is ignored, while exactly 0.5 already counts; with nothing stored the size is not custom.
TEST(IsCustomPanelSize, HalfAPointDecides) {
    EXPECT_FALSE(isCustomPanelSize(std::nullopt));
    EXPECT_FALSE(isCustomPanelSize(QSizeF(640.3, 694)));
    EXPECT_TRUE(isCustomPanelSize(QSizeF(641, 694)));
    EXPECT_TRUE(isCustomPanelSize(QSizeF(640, 694.5)));
}

}  // namespace
}  // namespace velmoran
