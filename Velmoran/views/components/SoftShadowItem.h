// A shape's soft shadow: its rounded rectangle, blurred, in one colour. The item is the
// shadow's whole extent; the shape lies `blur` points inside each edge, so the blur fades out
// within the item. QML places it through SoftShadow.qml, which adds the offset.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QSize>

#include "views/components/PaintedWhileShown.h"

namespace velmoran {

// The shadow of a `shape` rounded by `radius`, blurred by `blur` points (an approximate
// Gaussian of deviation blur / 2), drawn at `scale` pixels per point: an image of
// (shape + 2 × blur) × scale pixels, `color` where the shape lies well inside, fading to
// clear at the image's edges.
[[nodiscard]] QImage softShadowImage(QSizeF shape, qreal radius, qreal blur, const QColor& color,
                                     qreal scale = 1);

// The same shadow for any shape of at least softShadowTileShape(radius, blur, scale), drawn
// over `target` (the shadow's whole extent) from `tile`, the shadow of that smallest shape: its
// corners as they are, its flat middle row and column stretched. A resize then costs no blur.
// A shape at least as wide (or tall) alone is drawn likewise from the shadow of a tile's width
// (or height) and its own other side.
[[nodiscard]] QSizeF softShadowTileShape(qreal radius, qreal blur, qreal scale);
void drawSoftShadowTiled(QPainter& painter, const QRectF& target, const QImage& tile, qreal scale);

// softShadowImage, blurred once per process for each shape, rounding, blur, colour and scale
// and then shared: a card made anew (a preview on a line's first key) draws without a blur.
[[nodiscard]] QImage sharedSoftShadowImage(QSizeF shape, qreal radius, qreal blur,
                                           const QColor& color, qreal scale);

class SoftShadowItem : public PaintedWhileShownItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftShadowShape)
    /// The shadow's colour at its darkest.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// The shape's corner radius, in points.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    /// How far the shadow spreads beyond the shape, in points.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)

public:
    explicit SoftShadowItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal blur() const { return blur_; }
    void setBlur(qreal blur);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void blurChanged();

private:
    QColor color_ = Qt::black;
    qreal radius_ = 0;
    qreal blur_ = 0;
    // The last tile (or, for a shape smaller than a tile, the last drawing), kept while the
    // shape's rounding, blur, colour and the screen's scale stay; shared with other shadows.
    QImage cached_;
};

}  // namespace velmoran
