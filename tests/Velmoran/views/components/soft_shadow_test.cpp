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
            for (const auto& [source, place] :
                 softShadowPieces(QRectF(QPointF(0, 0), whole.size() / scale), tile.size(), scale))
                painter.drawImage(place, tile, source);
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

// A shadow that counts the nodes it makes.
class CountedShadow : public SoftShadowItem {
public:
    using SoftShadowItem::SoftShadowItem;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
        QSGNode* const node = SoftShadowItem::updatePaintNode(old, data);
        if (node != nullptr && node != old) ++made;
        return node;
    }
    int made = 0;
};

// The shadow on screen is the blurred shape's picture at the item's place, its nine pieces
// meeting without a seam, on a whole size and on one that falls between pixels (whose edges
// the scaled picture and the pieces round apart by a few levels).
TEST(SoftShadow, TheItemDrawsTheShadowsPictureAtItsPlace) {
    for (const auto& [size, tolerance] :
         {std::pair{QSizeF(200, 120), 3}, std::pair{QSizeF(180.5, 97.25), 12}}) {
        testsupport::QmlTestView qml;
        QQuickItem* root = qml.load(R"(
import QtQuick
Rectangle { width: 300; height: 200; color: "white" }
)");
        ASSERT_NE(root, nullptr);
        auto* shadow = new SoftShadowItem(root);
        const QColor colour(0, 0, 0, 120);
        shadow->setPosition({40, 30});
        shadow->setSize(size);
        shadow->setColor(colour);
        shadow->setRadius(10);
        shadow->setBlur(12);
        ASSERT_TRUE(qml.show());
        const QImage drawn =
            qml.view().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_GE(drawn.width(), 300);
        ASSERT_GE(drawn.height(), 200);

        QImage expected(300, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(40, 30), size),
                              softShadowImage(size - QSizeF(24, 24), 10, 12, colour));
        }
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        }
        EXPECT_LE(worst, tolerance) << size.width() << "×" << size.height();
    }
}

// Qt Quick keeps a hidden item's nodes and draws none of them: a shadow hidden with its card
// (or with any item above it) keeps its own, so that shown again as it was it makes none, and
// what changed while it was hidden shows once it is shown: a colour, a size.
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
    const auto at = [&qml](int x, int y) { return qml.view().grabWindow().pixelColor(x, y); };

    EXPECT_EQ(at(100, 100), QColor(Qt::white));
    EXPECT_EQ(shadow->made, 0);
    card->setVisible(true);
    EXPECT_EQ(at(100, 100), QColor(Qt::black));
    EXPECT_GE(shadow->made, 1);
    card->setVisible(false);
    EXPECT_EQ(at(100, 100), QColor(Qt::white));
    const int made = shadow->made;
    card->setVisible(true);
    EXPECT_EQ(at(100, 100), QColor(Qt::black));
    EXPECT_EQ(shadow->made, made) << "shown again as it was, it made its nodes anew";

    card->setVisible(false);
    shadow->setColor(Qt::red);
    shadow->setSize({40, 40});
    EXPECT_EQ(at(70, 70), QColor(Qt::white));
    EXPECT_EQ(shadow->made, made) << "it made nodes while hidden";
    card->setVisible(true);
    EXPECT_EQ(at(70, 70), QColor(Qt::red));
    EXPECT_EQ(at(120, 120), QColor(Qt::white)) << "shown at the size it had when it hid";
}

// An opaque card leaves of its shadow only what shows around it: the middle goes, the edges
// are cut back to a point inside the card's straight sides, in step with their tile pixels,
// and the corners stay whole.
TEST(SoftShadow, AnOpaqueCasterKeepsOnlyTheShadowAroundIt) {
    const QRectF shape(12, 12, 200, 100);
    const QRectF caster = shape.translated(0, -10);
    const qreal radius = 10;
    const QSizeF tileShape = softShadowTileShape(radius, 12, 1);
    const QSize tile = (tileShape + QSizeF(24, 24)).toSize();
    const auto pieces = softShadowPieces(QRectF(0, 0, 224, 124), tile, 1);
    const QRectF tall = caster.adjusted(radius, 1, -radius, -1);
    const QRectF wide = caster.adjusted(1, radius, -1, -radius);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& [source, place] = pieces[i];
        const auto [keptSource, kept] = softShadowUncovered(pieces[i], caster, radius);
        SCOPED_TRACE(i);
        if (i == 0 || i == 2 || i == 6 || i == 8) {
            EXPECT_EQ(kept, place);
            EXPECT_EQ(keptSource, source);
            continue;
        }
        if (i == 4) {
            EXPECT_TRUE(kept.isEmpty());
            continue;
        }
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(place.contains(kept));
        EXPECT_FALSE(tall.intersects(kept));
        EXPECT_FALSE(wide.intersects(kept));
        EXPECT_DOUBLE_EQ(keptSource.width() / kept.width(), source.width() / place.width());
        EXPECT_DOUBLE_EQ(keptSource.height() / kept.height(), source.height() / place.height());
    }
    // The top edge lies nearly all under the card; the bottom one mostly below it.
    EXPECT_DOUBLE_EQ(softShadowUncovered(pieces[1], caster, radius).second.bottom(), tall.top());
    EXPECT_DOUBLE_EQ(softShadowUncovered(pieces[7], caster, radius).second.top(), tall.bottom());
    EXPECT_DOUBLE_EQ(softShadowUncovered(pieces[3], caster, radius).second.right(), wide.left());
    EXPECT_DOUBLE_EQ(softShadowUncovered(pieces[5], caster, radius).second.left(), wide.right());
}

// Drawn under its opaque card, the cut shadow gives the very picture of the whole one, on a
// whole size and on one that falls between pixels.
TEST(SoftShadow, UnderAnOpaqueCardTheCutShadowLooksTheSame) {
    const auto picture = [](bool cut, const QRectF& card) {
        testsupport::QmlTestView qml;
        QQuickItem* root = qml.load(QStringLiteral(R"(
import QtQuick
import Velmoran.Views
Rectangle {
    width: 320; height: 220; color: "white"
    Rectangle { x: 30; y: 40; width: 260; height: 12; color: "#3060c0" }
    SoftShadow { anchors.fill: card; radius: 10; casterOpaque: %1 }
    Rectangle {
        id: card
        x: %2; y: %3; width: %4; height: %5
        radius: 10; antialiasing: true; color: "#fbfaf6"
        border.width: 1; border.color: "#20000000"
    }
})")
                                        .arg(cut ? u"true" : u"false")
                                        .arg(card.x())
                                        .arg(card.y())
                                        .arg(card.width())
                                        .arg(card.height())
                                        .toUtf8());
        if (root == nullptr || !qml.show()) return QImage();
        return qml.view().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const QRectF& card : {QRectF(40, 30, 220, 140), QRectF(40.5, 30.25, 201.5, 97.75)}) {
        const QImage whole = picture(false, card);
        const QImage cut = picture(true, card);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(cut, whole) << card.width() << "×" << card.height();
    }
}

}  // namespace
}  // namespace velmoran
