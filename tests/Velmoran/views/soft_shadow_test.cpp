// The cards' soft shadow: the shape's colour inside, a fall-off over the blur, clear beyond.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmoran
