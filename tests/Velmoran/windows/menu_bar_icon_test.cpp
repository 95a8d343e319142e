#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include "foundation/MoonPhase.h"
#include "windows/MenuBarIcon.h"

namespace velmoran {
namespace {

int alphaAt(const QImage& image, qreal x, qreal y) {
    const qreal scale = image.devicePixelRatio();
    return qAlpha(image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)));
}

// The horizontal centre of the ink inside the calendar page's frame.
qreal inkCentreX(const QImage& image) {
    double sum = 0;
    double weight = 0;
    const int scale = static_cast<int>(image.devicePixelRatio());
    for (int y = 5 * scale; y < 14 * scale; ++y) {
        for (int x = 3 * scale; x < 15 * scale; ++x) {
            const int a = qAlpha(image.pixel(x, y));
            sum += a * (x + 0.5);
            weight += a;
        }
    }
    return weight > 0 ? sum / weight / scale : -1;
}

TEST(MenuBarIcon, SizesAtOneAndTwoTimes) {
    for (MenuBarIconStyle style : allCases<MenuBarIconStyle>()) {
        for (qreal scale : {1.0, 2.0}) {
            const QImage image = menuBarIconImage(style, 12, 3, scale);
            EXPECT_EQ(image.size(), QSize(18, 18) * scale) << rawValue(style).toStdString();
            EXPECT_EQ(image.devicePixelRatio(), scale);
        }
    }
}

TEST(MenuBarIcon, CrescentCutIsClear) {
    for (qreal scale : {1.0, 2.0}) {
        const QImage moon = menuBarIconImage(MenuBarIconStyle::moon, 1, 0, scale);
        EXPECT_EQ(alphaAt(moon, 5, 6), 0) << "inside the cut";
        EXPECT_EQ(alphaAt(moon, 13, 9), 255) << "the lit crescent";
        EXPECT_EQ(qRed(moon.pixel(static_cast<int>(13 * scale), static_cast<int>(9 * scale))), 0);
        const QImage full = menuBarIconImage(MenuBarIconStyle::moonFull, 1, 0, scale);
        EXPECT_EQ(alphaAt(full, 13, 9), 255);
    }
    // The fine marks at 2×, where a pixel lies inside them.
    const QImage moon = menuBarIconImage(MenuBarIconStyle::moon, 1, 0, 2);
    EXPECT_GE(alphaAt(moon, 9.9, 9.9), 230) << "the small dot";
    const QImage full = menuBarIconImage(MenuBarIconStyle::moonFull, 1, 0, 2);
    EXPECT_GE(alphaAt(full, 5.86, 8.07), 230) << "the opaque spot";
    const int dot = alphaAt(full, 5.856, 3.2);
    EXPECT_GT(dot, 40) << "a dot of the dark side";
    EXPECT_LT(dot, 200);
    EXPECT_EQ(alphaAt(full, 6.7, 3.2), 0) << "between two dots";
}

TEST(MenuBarIcon, CalendarDaysShareOneCentre) {
    for (qreal scale : {1.0, 2.0}) {
        const qreal five = inkCentreX(menuBarIconImage(MenuBarIconStyle::calendar, 5, 0, scale));
        const qreal thirtyOne =
            inkCentreX(menuBarIconImage(MenuBarIconStyle::calendar, 31, 0, scale));
        EXPECT_NEAR(five, 9, 0.75);
        EXPECT_NEAR(thirtyOne, 9, 0.75);
        EXPECT_NEAR(five, thirtyOne, 0.75);
    }
}

TEST(MenuBarIcon, MoonTodayUsesTheClampedAsset) {
    EXPECT_EQ(moonTodayAssetName(31), QStringLiteral("MoonToday29"));
    EXPECT_EQ(moonTodayAssetName(-2), QStringLiteral("MoonToday00"));
    EXPECT_EQ(moonTodayAssetName(7), QStringLiteral("MoonToday07"));
    const QImage today = menuBarIconImage(MenuBarIconStyle::moonToday, 1, 31, 2);
    const QImage asset = menuBarIconImage(MenuBarIconStyle::moonToday, 1, 29, 2);
    EXPECT_EQ(today, asset);
    EXPECT_NE(today, menuBarIconImage(MenuBarIconStyle::moonFull, 1, 29, 2));
}

TEST(MenuBarIcon, TintKeepsCoverage) {
    const QImage moon = menuBarIconImage(MenuBarIconStyle::moon, 1, 0, 1);
    const QImage white = tintedTemplate(moon, Qt::white);
    EXPECT_EQ(qAlpha(white.pixel(13, 9)), 255);
    EXPECT_EQ(qRed(white.pixel(13, 9)), 255);
    EXPECT_EQ(qAlpha(white.pixel(5, 6)), 0);
}

// The symbolic icons a host recolours draw the pictures of the images: the same coverage,
// pixel for pixel within antialiasing.
TEST(MenuBarIcon, SymbolicIconsDrawTheImagesPictures) {
    // Today's moon is a picture where the app carries it (not in this binary), else moonFull.
    const char* const today = moonTodayImage(3) ? "" : "velmoran-moon-full-symbolic";
    const struct {
        MenuBarIconStyle style;
        int moonNumber;
        const char* name;
    } cases[] = {{MenuBarIconStyle::moon, 0, "velmoran-moon-symbolic"},
                 {MenuBarIconStyle::moonFull, 0, "velmoran-moon-full-symbolic"},
                 {MenuBarIconStyle::moonToday, 3, today},
                 {MenuBarIconStyle::calendar, 0, ""}};
    for (const auto& c : cases) {
        const QString name = menuBarSymbolicIconName(c.style, c.moonNumber);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << rawValue(c.style).toStdString();
        if (name.isEmpty()) continue;
        QSvgRenderer svg(QStringLiteral(VELMORAN_TRAY_ICONS "/") + name + QStringLiteral(".svg"));
        ASSERT_TRUE(svg.isValid()) << name.toStdString();
        QImage drawn(72, 72, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        const QImage image = menuBarIconImage(c.style, 1, c.moonNumber, 4)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int differing = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 72; ++x) {
                if (std::abs(qAlpha(drawn.pixel(x, y)) - qAlpha(image.pixel(x, y))) > 64) {
                    ++differing;
                }
            }
        }
        EXPECT_LT(differing, 40) << name.toStdString() << ": pixels apart of 5184";
    }
}

}  // namespace
}  // namespace velmoran
