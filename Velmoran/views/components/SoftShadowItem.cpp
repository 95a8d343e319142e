#include "views/components/SoftShadowItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/AssignIfChanged.h"

namespace velmoran {

namespace {

// One pass of a box blur of half-width `r` along rows (or columns) of an 8-bit mask.
void boxBlurLines(QImage& mask, int r, bool rows) {
    const int lines = rows ? mask.height() : mask.width();
    const int length = rows ? mask.width() : mask.height();
    const int window = 2 * r + 1;
    std::vector<int> line(static_cast<std::size_t>(length));
    const auto at = [&](int l, int i) -> uchar& {
        return rows ? mask.scanLine(l)[i] : mask.scanLine(i)[l];
    };
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = at(l, i);
        // Outside the mask counts as clear.
        int sum = 0;
        for (int i = 0; i <= std::min(r, length - 1); ++i) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            at(l, i) = static_cast<uchar>((sum + window / 2) / window);
            const int enter = i + r + 1;
            const int leave = i - r;
            if (enter < length) sum += line[static_cast<std::size_t>(enter)];
            if (leave >= 0) sum -= line[static_cast<std::size_t>(leave)];
        }
    }
}

}  // namespace

QImage softShadowImage(QSizeF shape, qreal radius, qreal blur, const QColor& color, qreal scale) {
    const qreal margin = std::max<qreal>(0, blur);
    const QSize pixels(
        (QSizeF(shape.width() + 2 * margin, shape.height() + 2 * margin) * scale).toSize());
    if (pixels.isEmpty()) return {};
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(margin, margin), shape), radius, radius);
        painter.fillPath(path, Qt::black);
    }
    // Three box passes come close to a Gaussian; their reach sums to about `blur`.
    const int r = static_cast<int>(std::lround(margin * scale / 3));
    if (r > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurLines(mask, r, true);
            boxBlurLines(mask, r, false);
        }
    }
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    painter.end();
    return shadow;
}

SoftShadowItem::SoftShadowItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    const auto redraw = [this] {
        cached_ = QImage();
        update();
    };
    connect(this, &SoftShadowItem::colorChanged, this, redraw);
    connect(this, &SoftShadowItem::radiusChanged, this, redraw);
    connect(this, &SoftShadowItem::blurChanged, this, redraw);
}

void SoftShadowItem::setColor(const QColor& color) {
    assignIfChanged(this, color_, color, &SoftShadowItem::colorChanged);
}

void SoftShadowItem::setRadius(qreal radius) {
    assignIfChanged(this, radius_, radius, &SoftShadowItem::radiusChanged);
}

void SoftShadowItem::setBlur(qreal blur) {
    assignIfChanged(this, blur_, blur, &SoftShadowItem::blurChanged);
}

void SoftShadowItem::paint(QPainter* painter) {
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QSizeF shape(width() - 2 * blur_, height() - 2 * blur_);
    if (shape.width() <= 0 || shape.height() <= 0) return;
    const QSize wanted = (size() * scale).toSize();
    if (cached_.isNull() || cached_.size() != wanted)
        cached_ = softShadowImage(shape, radius_, blur_, color_, scale);
    painter->drawImage(QRectF(QPointF(0, 0), size()), cached_);
}

}  // namespace velmoran
