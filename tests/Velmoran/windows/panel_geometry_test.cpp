#include <gtest/gtest.h>

#include "windows/PanelGeometry.h"

namespace velmoran {
namespace {

const QRectF wideFrame(0, 25, 1512, 957);

TEST(PanelPlacement, UnderTheIconPushedInsideTheRightEdge) {
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, QRectF(1488, 0, 24, 24));
    EXPECT_EQ(p.frame.right(), wideFrame.right() - 8);
    EXPECT_EQ(p.frame.top(), 34);
    EXPECT_EQ(p.lockedTop, 34);
    EXPECT_EQ(p.frame.size(), QSizeF(640, 694));
}

TEST(PanelPlacement, CentredUnderAnIconWithRoom) {
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, QRectF(588, 0, 24, 24));
    EXPECT_EQ(p.frame.center().x(), 600);
}

TEST(PanelPlacement, WithoutAnchorTopRight) {
    const PanelPlacement p = panelPlacement({640, 694}, wideFrame, std::nullopt);
    EXPECT_EQ(p.frame.right(), wideFrame.right() - 8);
    EXPECT_EQ(p.frame.top(), wideFrame.top() + 10);
    EXPECT_EQ(p.allowedRect, QRectF(8, 35, 1496, 957 - 10 - 8));
}

TEST(PanelPlacement, StoredSizeIsClampedIntoTheLimits) {
    const QSizeF size = clampedPanelSize(QSizeF(400, 2000));
    EXPECT_EQ(size, QSizeF(560, 900));
    EXPECT_EQ(panelPlacement(size, wideFrame, std::nullopt).frame.size(), QSizeF(560, 900));
    EXPECT_EQ(clampedPanelSize(std::nullopt), QSizeF(640, 694));
}

TEST(PanelPlacement, ShortScreenSetsMinimumToMaximum) {
    // 480 available: 498 high, minus the gap of 10 and the inset of 8.
    const PanelPlacement p = panelPlacement({640, 694}, QRectF(0, 0, 1280, 498), std::nullopt);
    EXPECT_EQ(p.frame.height(), 480);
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

TEST(IsCustomPanelSize, HalfAPointDecides) {
    EXPECT_FALSE(isCustomPanelSize(std::nullopt));
    EXPECT_FALSE(isCustomPanelSize(QSizeF(640.3, 694)));
    EXPECT_TRUE(isCustomPanelSize(QSizeF(641, 694)));
    EXPECT_TRUE(isCustomPanelSize(QSizeF(640, 694.5)));
}

}  // namespace
}  // namespace velmoran
