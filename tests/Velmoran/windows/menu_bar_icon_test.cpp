#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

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

// ---- Legible on any bar --------------------------------------------------------------------

// The relative luminance and the contrast ratio of two colours, as WCAG defines them.
double luminance(QRgb color) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) +
           0.0722 * channel(qBlue(color));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How the icon reads on a bar: the share of its footprint (the pixels at least half covered)
// that stands at 3:1 or more against the bar, and whether those pixels span the footprint.
// A mark in one colour on a bar of its own lightness reads at none of it.
struct OnBar {
    double legibleShare = 0;
    bool spansTheIcon = false;
};

OnBar onBar(const QImage& icon, const QColor& bar) {
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QImage composed(argb.size(), QImage::Format_ARGB32);
    composed.fill(bar);
    {
        QImage flat = argb;
        flat.setDevicePixelRatio(1);
        QPainter p(&composed);
        p.drawImage(0, 0, flat);
    }
    int footprint = 0;
    int legible = 0;
    QRect all;
    QRect readable;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) < 128) continue;
            ++footprint;
            all |= QRect(x, y, 1, 1);
            if (contrast(composed.pixel(x, y), bar.rgb()) >= 3) {
                ++legible;
                readable |= QRect(x, y, 1, 1);
            }
        }
    }
    if (footprint == 0) return {};
    // The rim is part of the footprint and reads on one bar only: the marks inside it span
    // the footprint less the rim's width.
    const int rim = static_cast<int>(std::ceil(trayRimPoints * icon.devicePixelRatio())) + 1;
    const QMargins slack(rim, rim, rim, rim);
    return {static_cast<double>(legible) / footprint,
            !readable.isEmpty() && (readable + slack).contains(all)};
}

const QColor lightBar(0xF6, 0xF5, 0xF4);
const QColor darkBar(0x2B, 0x2B, 0x2B);

// The tray's images, in the colour for an unknown scheme and in the one for a dark scheme,
// read at 3:1 or more on a light bar and on a dark one: a host that neither recolours them
// nor says its colours still shows them.
TEST(MenuBarIcon, TrayImagesReadOnALightAndADarkBar) {
    for (const QColor& shape : {QColor(0x1d, 0x1d, 0x1f), QColor(Qt::white)}) {
        for (MenuBarIconStyle style : allCases<MenuBarIconStyle>()) {
            for (qreal scale : {1.0, 2.0}) {
                const QImage icon = legibleTemplate(menuBarIconImage(style, 28, 11, scale), shape,
                                                    trayRimColor(shape));
                for (const QColor& bar : {lightBar, darkBar}) {
                    const OnBar read = onBar(icon, bar);
                    SCOPED_TRACE(QStringLiteral("%1 at %2× in %3 on %4")
                                     .arg(rawValue(style))
                                     .arg(scale)
                                     .arg(shape.name(), bar.name())
                                     .toStdString());
                    EXPECT_GE(read.legibleShare, 0.2);
                    EXPECT_TRUE(read.spansTheIcon);
                }
            }
        }
    }
    // One colour alone cannot: white on the light bar was what Xfce showed.
    const QImage white =
        tintedTemplate(menuBarIconImage(MenuBarIconStyle::moonFull, 1, 0, 2), Qt::white);
    EXPECT_LT(onBar(white, lightBar).legibleShare, 0.05);
}

// The shipped icon files, drawn as they are by a tray that does not recolour them, read on
// both bars too.
TEST(MenuBarIcon, TrayIconFilesReadOnALightAndADarkBar) {
    for (const char* name : {"velmoran-moon-symbolic", "velmoran-moon-full-symbolic"}) {
        QSvgRenderer svg(QStringLiteral(VELMORAN_TRAY_ICONS "/") + QLatin1String(name) +
                         QStringLiteral(".svg"));
        ASSERT_TRUE(svg.isValid()) << name;
        QImage drawn(36, 36, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        drawn.setDevicePixelRatio(2);
        for (const QColor& bar : {lightBar, darkBar}) {
            const OnBar read = onBar(drawn, bar);
            EXPECT_GE(read.legibleShare, 0.2) << name << " on " << bar.name().toStdString();
            EXPECT_TRUE(read.spansTheIcon) << name << " on " << bar.name().toStdString();
        }
    }
}

TEST(MenuBarIcon, TheRimIsTheOtherLightness) {
    EXPECT_EQ(trayRimColor(QColor(0x1d, 0x1d, 0x1f)), QColor(Qt::white));
    EXPECT_EQ(trayRimColor(Qt::white), QColor(0x1d, 0x1d, 0x1f));
}

// The symbolic icons draw the pictures of the images, rim included: the same coverage, pixel
// for pixel within antialiasing and the rim's placement.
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
        const QColor shape(0x1d, 0x1d, 0x1f);
        const QImage image = legibleTemplate(menuBarIconImage(c.style, 1, c.moonNumber, 4), shape,
                                             trayRimColor(shape))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int differing = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 72; ++x) {
                if (std::abs(qAlpha(drawn.pixel(x, y)) - qAlpha(image.pixel(x, y))) > 64) {
                    ++differing;
                }
            }
        }
        // The rim's outline is long, and at the crescent's cusps the stroke's join and the
        // image's spread place it a pixel apart: 3 % of the pixels.
        EXPECT_LT(differing, 160) << name.toStdString() << ": pixels apart of 5184";
    }
}

}  // namespace
}  // namespace velmoran
