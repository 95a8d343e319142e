// The cards' soft shadow: the shape's colour inside, a fall-off over the blur, clear beyond.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <utility>

#include "QmlTestView.h"
#include "views/components/SoftShadowItem.h"

namespace velmoran {
namespace {

int alphaAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha(); }

TEST(SoftShadow, DarkestInsideAndFadingToClearOverTheBlur) {
    const QColor colour(0, 0, 0, 102);
    const QImage shadow = softShadowImage(QSizeF(200, 100), 10, 12, colour);
    ASSERT_EQ(shadow.size(), QSize(224, 124));
    EXPECT_NEAR(alphaAt(shadow, 112, 62), 102, 1);
    EXPECT_EQ(alphaAt(shadow, 0, 0), 0);
    EXPECT_LE(alphaAt(shadow, 0, 62), 3);
    // Along the middle row, from the image's edge into the shape, it only darkens.
    int last = -1;
    for (int x = 0; x <= 40; ++x) {
        const int alpha = alphaAt(shadow, x, 62);
        EXPECT_GE(alpha, last) << x;
        last = alpha;
    }
    // The shape's own edge is half covered.
    EXPECT_NEAR(alphaAt(shadow, 12, 62), 51, 12);
}

TEST(SoftShadow, NoBlurIsTheShapeItselfAndScaleCountsPixels) {
    const QImage hard = softShadowImage(QSizeF(40, 20), 0, 0, Qt::black);
    ASSERT_EQ(hard.size(), QSize(40, 20));
    EXPECT_EQ(alphaAt(hard, 0, 0), 255);
    EXPECT_EQ(alphaAt(hard, 39, 19), 255);
    EXPECT_EQ(softShadowImage(QSizeF(40, 20), 4, 6, Qt::black, 2).size(), QSize(104, 64));
    EXPECT_TRUE(softShadowImage(QSizeF(0, 20), 4, 0, Qt::black).isNull());
}

// A card following its content's spring resizes every frame: the tiled drawing must match the
// shadow blurred at full size, so that no resize needs a blur of its own.
// A card growing in from a thin line, or a tall narrow one, is drawn from a tile's width (or
// height) and its own other side.
TEST(SoftShadow, TheTiledDrawingIsTheShadowAtAnySize) {
    const QColor colour(0, 0, 0, 120);
    for (const auto& [scale, shape] : {std::pair{1.0, QSizeF(600, 250)},
                                       {2.0, QSizeF(600, 250)},
                                       {1.0, QSizeF(600, 12)},
                                       {2.0, QSizeF(30, 400)}}) {
        const qreal radius = 14;
        const qreal blur = 30;
        const QImage whole = softShadowImage(shape, radius, blur, colour, scale);
        const QSizeF tileShape = softShadowTileShape(radius, blur, scale);
        const QImage tile = softShadowImage(QSizeF(std::min(shape.width(), tileShape.width()),
                                                   std::min(shape.height(), tileShape.height())),
                                            radius, blur, colour, scale);
        ASSERT_TRUE(tile.width() < whole.width() / 2 || tile.height() < whole.height() / 2);
        QImage tiled(whole.size(), QImage::Format_ARGB32_Premultiplied);
        tiled.fill(Qt::transparent);
        {
            QPainter painter(&tiled);
            painter.scale(scale, scale);
            drawSoftShadowTiled(painter, QRectF(QPointF(0, 0), whole.size() / scale), tile, scale);
        }
        int worst = 0;
        for (int y = 0; y < whole.height(); y += 3) {
            for (int x = 0; x < whole.width(); x += 3)
                worst = std::max(worst, std::abs(alphaAt(whole, x, y) - alphaAt(tiled, x, y)));
        }
        EXPECT_LE(worst, 2) << "scale " << scale << ", shape " << shape.width() << "×"
                            << shape.height();
    }
}

// A shadow that counts its paints.
class CountedShadow : public SoftShadowItem {
public:
    using SoftShadowItem::SoftShadowItem;
    void paint(QPainter* painter) override {
        ++paints;
        SoftShadowItem::paint(painter);
    }
    int paints = 0;
};

// Qt Quick paints a hidden item all the same and keeps its picture: a shadow hidden with its
// card (or with any item above it) is never painted, and draws anew, as it now is, once shown.
TEST(SoftShadow, AHiddenShadowIsNotPaintedAndDrawsAgainWhenShown) {
    testsupport::QmlTestView qml;
    QQuickItem* root = qml.load(R"(
import QtQuick
Rectangle {
    width: 200; height: 200; color: "white"
    Item { objectName: "card"; anchors.fill: parent; visible: false }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem* card = qml.find(QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    auto* shadow = new CountedShadow(card);
    shadow->setPosition({50, 50});
    shadow->setSize({100, 100});
    shadow->setColor(Qt::black);
    ASSERT_TRUE(qml.show());
    const auto centre = [&qml] { return qml.view().grabWindow().pixelColor(100, 100); };

    EXPECT_EQ(centre(), QColor(Qt::white));
    EXPECT_EQ(shadow->paints, 0);
    card->setVisible(true);
    EXPECT_EQ(centre(), QColor(Qt::black));
    EXPECT_GE(shadow->paints, 1);
    card->setVisible(false);
    EXPECT_EQ(centre(), QColor(Qt::white));
    // Changed while hidden: not painted then, drawn in the new colour once shown.
    const int paints = shadow->paints;
    shadow->setColor(Qt::red);
    EXPECT_EQ(centre(), QColor(Qt::white));
    EXPECT_EQ(shadow->paints, paints);
    card->setVisible(true);
    EXPECT_EQ(centre(), QColor(Qt::red));
}

}  // namespace
}  // namespace velmoran
