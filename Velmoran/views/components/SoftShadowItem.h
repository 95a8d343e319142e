// A shape's soft shadow: its rounded rectangle, blurred, in one colour. The item is the
// shadow's whole extent; the shape lies `blur` points inside each edge, so the blur fades out
// within the item. QML places it through SoftShadow.qml, which adds the offset.
//
// The item draws the shared tile's nine pieces as scene graph image nodes rather than painting
// a picture of its whole size: a card that shows (a line's first key brings the preview card)
// then costs no painting and no copy of a card-sized picture. A hidden shadow keeps its nodes for
// when it shows again.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <array>
#include <utility>

namespace velmoran {

// The shadow of a `shape` rounded by `radius`, blurred by `blur` points (an approximate
// Gaussian of deviation blur / 2), drawn at `scale` pixels per point: an image of
// (shape + 2 × blur) × scale pixels, `color` where the shape lies well inside, fading to
// clear at the image's edges.
[[nodiscard]] QImage softShadowImage(QSizeF shape, qreal radius, qreal blur, const QColor& color,
                                     qreal scale = 1);

// The same shadow for any shape of at least softShadowTileShape(radius, blur, scale), drawn
// over `target` (the shadow's whole extent) from a `tile` of that smallest shape's shadow in
// nine pieces: each a rectangle of the tile, in its pixels, and where it lies in `target`; the
// corners as they are, the flat middle row and column stretched. A resize then costs no blur.
// A shape at least as wide (or tall) alone is drawn likewise from the shadow of a tile's width
// (or height) and its own other side.
[[nodiscard]] QSizeF softShadowTileShape(qreal radius, qreal blur, qreal scale);
using SoftShadowPiece = std::pair<QRectF, QRectF>;
[[nodiscard]] std::array<SoftShadowPiece, 9> softShadowPieces(const QRectF& target, QSize tile,
                                                              qreal scale);
// What of a stretched `piece` an opaque `caster` rounded by `radius` leaves to be seen: the
// piece cut back, with its tile rectangle in proportion, where the caster's straight part lies
// over it across its whole length; empty where it lies wholly under it. A point is kept along
// the caster's edges, which are drawn smoothed.
[[nodiscard]] SoftShadowPiece softShadowUncovered(const SoftShadowPiece& piece,
                                                  const QRectF& caster, qreal radius);

// softShadowImage, blurred once per process for each shape, rounding, blur, colour and scale
// and then shared: a card made anew (a preview on a line's first key) draws without a blur.
[[nodiscard]] QImage sharedSoftShadowImage(QSizeF shape, qreal radius, qreal blur,
                                           const QColor& color, qreal scale);

class SoftShadowItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftShadowShape)
    /// The shadow's colour at its darkest.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// The shape's corner radius, in points.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    /// How far the shadow spreads beyond the shape, in points.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    /// How far above the shape the item casting the shadow lies, in points, and whether that
    /// item is opaque: what it hides of the shadow's middle and edges is not drawn.
    Q_PROPERTY(qreal casterOffset READ casterOffset WRITE setCasterOffset NOTIFY casterChanged)
    Q_PROPERTY(bool casterOpaque READ casterOpaque WRITE setCasterOpaque NOTIFY casterChanged)

public:
    explicit SoftShadowItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal blur() const { return blur_; }
    void setBlur(qreal blur);
    [[nodiscard]] qreal casterOffset() const { return casterOffset_; }
    void setCasterOffset(qreal offset);
    [[nodiscard]] bool casterOpaque() const { return casterOpaque_; }
    void setCasterOpaque(bool opaque);

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void blurChanged();
    void casterChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    QColor color_ = Qt::black;
    qreal radius_ = 0;
    qreal blur_ = 0;
    qreal casterOffset_ = 0;
    bool casterOpaque_ = false;
    // The tile the nodes draw (or, for a shape smaller than a tile, the whole shadow), kept
    // while the shape's rounding, blur, colour and the screen's scale stay; shared with other
    // shadows. Cleared when one of those changes; its texture is made anew with it.
    QImage tile_;
};

}  // namespace velmoran
