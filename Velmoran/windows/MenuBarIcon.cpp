#include "windows/MenuBarIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "foundation/MoonPhase.h"

namespace velmoran {
namespace {

// QImage's dots per metre at 72 dots per inch, so that one font point is one drawing point.
constexpr int pointsPerMetre = 2835;

constexpr std::array<QPointF, 29> darkSideDots{{
    {5.856, 3.2},    {7.478, 3.2},    {4.233, 4.822},  {5.856, 4.822},  {7.478, 4.822},
    {9.1, 4.822},    {2.611, 6.444},  {4.233, 6.444},  {5.856, 6.444},  {7.478, 6.444},
    {9.1, 6.444},    {10.723, 6.444}, {2.611, 8.066},  {4.233, 8.066},  {7.478, 8.066},
    {9.1, 8.066},    {10.723, 8.066}, {2.611, 9.689},  {4.233, 9.689},  {5.856, 9.689},
    {7.478, 9.689},  {9.1, 9.689},    {10.723, 9.689}, {4.233, 11.311}, {5.856, 11.311},
    {7.478, 11.311}, {9.1, 11.311},   {5.856, 12.933}, {7.478, 12.933},
}};

void fillOval(QPainter& p, const QRectF& rect, qreal opacity = 1) {
    p.setOpacity(opacity);
    p.drawEllipse(rect);
    p.setOpacity(1);
}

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
        fillOval(p, {centre.x() - dot / 2, centre.y() - dot / 2, dot, dot}, 0.55);
    }
    fillOval(p, {3.76, 5.97, 4.2, 4.2}, 0.18);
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
    const QFontMetricsF metrics(font, p.device());
    const qreal width = metrics.horizontalAdvance(digits);
    const qreal height = metrics.height();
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
    image.setDevicePixelRatio(scale);
    return image;
}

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

QImage tintedTemplate(const QImage& image, const QColor& color) {
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinted);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(tinted.rect(), color);
    return tinted;
}

}  // namespace velmoran
