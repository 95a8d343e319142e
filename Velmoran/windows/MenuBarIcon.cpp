/*
 * Draws the menu bar icons and recolours them for the background they sit on. The drawn styles are
 * painted in black on a transparent image, in point coordinates scaled to pixels, so that their
 * alpha alone carries the shape. Today's moon is a ready picture instead, with the full moon
 * drawing as its fallback. tintedTemplate replaces an image's colour and keeps its alpha;
 * legibleTemplate builds on it, laying the tinted shape over a rim grown around its solid marks.
 */
#include "windows/MenuBarIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/MoonPhase.h"

namespace velmoran {
namespace {

// QImage's dots per metre at 72 dots per inch, so that one font point is one drawing point.
constexpr int pointsPerMetre = 2835;

// Dot centres in points, within the part drawCrescent cuts away. The grid leaves out (5.856,
// 8.066), where drawMoonFull puts its two larger ovals.
constexpr std::array<QPointF, 29> darkSideDots{{
    {5.856, 3.2},    {7.478, 3.2},    {4.233, 4.822},  {5.856, 4.822},  {7.478, 4.822},
    {9.1, 4.822},    {2.611, 6.444},  {4.233, 6.444},  {5.856, 6.444},  {7.478, 6.444},
    {9.1, 6.444},    {10.723, 6.444}, {2.611, 8.066},  {4.233, 8.066},  {7.478, 8.066},
    {9.1, 8.066},    {10.723, 8.066}, {2.611, 9.689},  {4.233, 9.689},  {5.856, 9.689},
    {7.478, 9.689},  {9.1, 9.689},    {10.723, 9.689}, {4.233, 11.311}, {5.856, 11.311},
    {7.478, 11.311}, {9.1, 11.311},   {5.856, 12.933}, {7.478, 12.933},
}};

// Opacity goes back to 1 so that a faint oval does not fade whatever is drawn next.
void fillOval(QPainter& p, const QRectF& rect, qreal opacity = 1) {
    p.setOpacity(opacity);
    p.drawEllipse(rect);
    p.setOpacity(1);
}

// Fills one disc, then erases a second, shifted one from it: DestinationOut removes what is
// already painted instead of adding colour. It has to run before any mark on the dark side, which
// it would erase as well.
void drawCrescent(QPainter& p) {
    fillOval(p, {0.743, 1.529, 14.748, 14.748});
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    fillOval(p, {-1.888, 0.028, 14.158, 14.158});
    p.restore();
}

void drawMoon(QPainter& p) {
    drawCrescent(p);
    fillOval(p, {8.987, 9.057, 1.9, 1.9});
}

void drawMoonFull(QPainter& p) {
    drawCrescent(p);
    constexpr qreal dot = 0.72;
    for (const QPointF& centre : darkSideDots) {
        // An oval is given by its corner, so half the dot is taken off: centre (5.856, 3.2) starts
        // at (5.496, 2.84). At 0.55 opacity, alpha is about 140 of 255, and about 161 under the
        // 0.18 oval, below the 230 that solidAlpha asks for.
        fillOval(p, {centre.x() - dot / 2, centre.y() - dot / 2, dot, dot}, 0.55);
    }
    fillOval(p, {3.76, 5.97, 4.2, 4.2}, 0.18);
    // Both ovals share the centre (5.86, 8.07): 3.76 + 2.1 and 4.86 + 1 across, 5.97 + 2.1 and
    // 7.07 + 1 down.
    fillOval(p, {4.86, 7.07, 2, 2});
}

void drawCalendar(QPainter& p, int day) {
    QPen pen(Qt::black, 1.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawRoundedRect(QRectF(1.5, 2.5, 15, 13.5), 3, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(5.5, 1), QPointF(5.5, 3.5));
    p.drawLine(QPointF(12.5, 1), QPointF(12.5, 3.5));

    QFont font;
    font.setPointSizeF(9.5);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    const QString digits = QString::number(day);
    // Measured for the image itself, whose resolution menuBarIconImage sets to 72 dots per inch;
    // metrics for a screen's resolution could differ from the drawn size and push the number off
    // centre.
    const QFontMetricsF metrics(font, p.device());
    const qreal width = metrics.horizontalAdvance(digits);
    const qreal height = metrics.height();
    // Centres the digits on (9, 9.75): a number 11 wide and 12 high would start at (3.5, 3.75).
    p.drawText(QRectF(9 - width / 2, 9.75 - height / 2, width, height),
               Qt::AlignLeft | Qt::AlignTop, digits);
}

}  // namespace

QImage menuBarIconImage(MenuBarIconStyle style, int day, int moonNumber, qreal scale) {
    if (style == MenuBarIconStyle::moonToday) {
        if (std::optional<QImage> picture = moonTodayImage(moonNumber)) {
            const int pixels = static_cast<int>(std::lround(menuBarIconPoints * scale));
            QImage sized =
                picture->scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            sized.setDevicePixelRatio(scale);
            return sized;
        }
        // Without a picture for this moon number, the full moon is drawn instead;
        // menuBarSymbolicIconName falls back the same way, so the two must change together.
        style = MenuBarIconStyle::moonFull;
    }
    const int pixels = static_cast<int>(std::lround(menuBarIconPoints * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(pointsPerMetre);
    image.setDotsPerMeterY(pointsPerMetre);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        switch (style) {
            case MenuBarIconStyle::moon:
                drawMoon(p);
                break;
            case MenuBarIconStyle::calendar:
                drawCalendar(p, day);
                break;
            case MenuBarIconStyle::moonFull:
            case MenuBarIconStyle::moonToday:
                drawMoonFull(p);
                break;
        }
    }
    // Set only after painting: QPainter applies an image's pixel ratio by itself, and together
    // with the scale() above the icon would be enlarged twice.
    image.setDevicePixelRatio(scale);
    return image;
}

// An empty name means that no named icon fits: the calendar shows a changing day, and today's moon
// has its own picture.
QString menuBarSymbolicIconName(MenuBarIconStyle style, int moonNumber) {
    switch (style) {
        case MenuBarIconStyle::moon:
            return QStringLiteral("velmoran-moon-symbolic");
        case MenuBarIconStyle::moonToday:
            if (moonTodayImage(moonNumber)) return {};
            [[fallthrough]];
        case MenuBarIconStyle::moonFull:
            return QStringLiteral("velmoran-moon-full-symbolic");
        case MenuBarIconStyle::calendar:
            return {};
    }
    return {};
}

namespace {

// Each pixel's alpha where it belongs to a solid mark (a nearly opaque pixel within one pixel
// of it, so that antialiased edges count), else 0: faint marks (the dark side's dots, a moon's
// unlit part) stay texture and get no rim, and the outline they would draw is no mark's.
std::vector<int> solidAlpha(const QImage& source) {
    constexpr int solid = 230;
    const int w = source.width();
    const int h = source.height();
    const auto at = [w](int x, int y) { return static_cast<size_t>(y * w + x); };
    // at(0, h) is w * h, one entry for each pixel.
    std::vector<int> out(at(0, h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool nearSolid = false;
            for (int dy = -1; dy <= 1 && !nearSolid; ++dy) {
                for (int dx = -1; dx <= 1 && !nearSolid; ++dx) {
                    nearSolid = source.rect().contains(x + dx, y + dy) &&
                                qAlpha(source.pixel(x + dx, y + dy)) >= solid;
                }
            }
            // The pixel keeps its own alpha, not its neighbour's: an edge pixel of 120 beside one
            // of 255 stays 120, while a dot's pixel of 140 with no neighbour of 230 or more stays
            // 0.
            if (nearSolid) out[at(x, y)] = qAlpha(source.pixel(x, y));
        }
    }
    return out;
}

}  // namespace

QImage legibleTemplate(const QImage& image, const QColor& shape, const QColor& rim) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // The rim's width is given in points, so it grows with the pixel ratio and looks equally wide
    // on a dense screen.
    const qreal radius = trayRimPoints * std::max<qreal>(1, source.devicePixelRatio());
    // Coverage reaches zero at a distance of radius + 1, so pixels beyond this square cannot
    // contribute.
    const int reach = static_cast<int>(std::ceil(radius + 1));
    const std::vector<int> marks = solidAlpha(source);
    // The rim's coverage: the solid marks' alpha spread by the radius, measured from pixel
    // centres (half a pixel inside an edge), with a soft last pixel.
    QImage rimLayer(source.size(), QImage::Format_ARGB32);
    rimLayer.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            qreal alpha = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (!source.rect().contains(x + dx, y + dy)) continue;
                    // Full coverage up to the radius, fading to none over one more pixel. With
                    // radius 2, a mark pixel of alpha 255 at offset (2, 1) is 2.236 away, giving
                    // 0.764 and an alpha of about 195.
                    const qreal reached =
                        std::clamp(radius + 1 - std::hypot(dx, dy), qreal(0), qreal(1));
                    const int mark = marks[static_cast<size_t>((y + dy) * source.width() + x + dx)];
                    // The strongest contribution counts, not the sum, so many nearby pixels cannot
                    // push the alpha past 255.
                    alpha = std::max(alpha, reached * mark);
                }
            }
            QColor pixel = rim;
            pixel.setAlpha(static_cast<int>(std::lround(alpha * rim.alphaF())));
            rimLayer.setPixel(x, y, pixel.rgba());
        }
    }
    QImage drawn = rimLayer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With both images at ratio 2, a 36-pixel source covers 18 units, which are 36 pixels again.
    // If this one stayed at 1, the marks would come out at half size over the rim.
    drawn.setDevicePixelRatio(image.devicePixelRatio());  // before the marks go over it
    {
        QPainter p(&drawn);
        p.drawImage(0, 0, tintedTemplate(source, shape));
    }
    return drawn;
}

// Picks the rim opposite in lightness to the shape: a black shape gets white, a white one
// near-black. A lightness of exactly 0.5 gets the dark rim.
QColor trayRimColor(const QColor& shape) {
    return shape.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(0x1d, 0x1d, 0x1f);
}

QImage tintedTemplate(const QImage& image, const QColor& color) {
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinted);
    // SourceIn keeps the fill only as far as the image's alpha goes: a pixel of alpha 128 filled
    // with opaque red becomes red at 128. The image's own colours are lost.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), color);
    return tinted;
}

}  // namespace velmoran
