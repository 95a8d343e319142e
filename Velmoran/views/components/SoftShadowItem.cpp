#include "views/components/SoftShadowItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <tuple>
#include <vector>

#include "foundation/AssignIfChanged.h"

namespace velmoran {

namespace {

// One pass of a box blur of half-width `r` along rows (or columns) of an 8-bit mask.
void boxBlurLines(QImage& mask, int r, bool rows) {
    const int lines = rows ? mask.height() : mask.width();
    const int length = rows ? mask.width() : mask.height();
    const int window = 2 * r + 1;
    // The pixels are walked through one pointer: QImage::scanLine checks for a shared copy on
    // every call, which cost more than the blur itself.
    uchar* const bits = mask.bits();
    const qsizetype lineStep = rows ? mask.bytesPerLine() : 1;
    const qsizetype pixelStep = rows ? 1 : mask.bytesPerLine();
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        uchar* const first = bits + l * lineStep;
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = first[i * pixelStep];
        // Outside the mask counts as clear.
        int sum = 0;
        for (int i = 0; i <= std::min(r, length - 1); ++i) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            first[i * pixelStep] = static_cast<uchar>((sum + window / 2) / window);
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

QSizeF softShadowTileShape(qreal radius, qreal blur, qreal scale) {
    // Past the corners' rounding and the blur's reach on each side, with 4 pixels to spare for
    // the rounding of the box passes, the middle row and column no longer change.
    const qreal side = 2 * (std::max<qreal>(0, radius) + std::max<qreal>(0, blur)) + 8 / scale;
    return {side, side};
}

std::array<SoftShadowPiece, 9> softShadowPieces(const QRectF& target, QSize tile, qreal scale) {
    const int cx = (tile.width() - 1) / 2;
    const int cy = (tile.height() - 1) / 2;
    // Source columns and rows in pixels: the near corner, the flat middle, the far corner.
    const int xs[] = {0, cx, cx + 1, tile.width()};
    const int ys[] = {0, cy, cy + 1, tile.height()};
    const qreal xd[] = {target.left(), target.left() + cx / scale,
                        target.right() - (tile.width() - cx - 1) / scale, target.right()};
    const qreal yd[] = {target.top(), target.top() + cy / scale,
                        target.bottom() - (tile.height() - cy - 1) / scale, target.bottom()};
    std::array<SoftShadowPiece, 9> pieces;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            pieces[row * 3 + column] = {
                QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1])),
                QRectF(QPointF(xd[column], yd[row]), QPointF(xd[column + 1], yd[row + 1]))};
        }
    }
    return pieces;
}

namespace {

struct Span {
    qreal from;
    qreal to;
};

// `place` cut back to what lies outside `cover` where `cover` reaches one of its ends, `source`
// in step; false where `cover` holds all of it.
bool cutBack(Span& place, Span& source, Span cover) {
    if (cover.to <= place.from || cover.from >= place.to) return true;
    if (cover.from <= place.from && cover.to >= place.to) return false;
    const qreal perPoint = (source.to - source.from) / (place.to - place.from);
    if (cover.from <= place.from) {
        source.from += (cover.to - place.from) * perPoint;
        place.from = cover.to;
    } else if (cover.to >= place.to) {
        source.to -= (place.to - cover.from) * perPoint;
        place.to = cover.from;
    }
    return true;
}

}  // namespace

SoftShadowPiece softShadowUncovered(const SoftShadowPiece& piece, const QRectF& caster,
                                    qreal radius) {
    const qreal r = std::max<qreal>(0, radius);
    // The caster's two straight bands, a point in from its smoothed edges.
    const QRectF tall = caster.adjusted(r, 1, -r, -1);
    const QRectF wide = caster.adjusted(1, r, -1, -r);
    const auto& [source, place] = piece;
    Span px{place.left(), place.right()};
    Span py{place.top(), place.bottom()};
    Span sx{source.left(), source.right()};
    Span sy{source.top(), source.bottom()};
    bool seen = true;
    if (px.from >= tall.left() && px.to <= tall.right())
        seen = cutBack(py, sy, {tall.top(), tall.bottom()});
    if (seen && py.from >= wide.top() && py.to <= wide.bottom())
        seen = cutBack(px, sx, {wide.left(), wide.right()});
    if (!seen) return {source, QRectF()};
    return {QRectF(QPointF(sx.from, sy.from), QPointF(sx.to, sy.to)),
            QRectF(QPointF(px.from, py.from), QPointF(px.to, py.to))};
}

QImage sharedSoftShadowImage(QSizeF shape, qreal radius, qreal blur, const QColor& color,
                             qreal scale) {
    using Key = std::tuple<qreal, qreal, qreal, qreal, QRgb, qreal>;
    // The cards' shadows come in a handful of kinds; a few more cover a shape that resized.
    constexpr std::size_t kept = 16;
    static std::mutex guard;
    static std::deque<std::pair<Key, QImage>> images;
    const Key key{shape.width(), shape.height(), radius, blur, color.rgba(), scale};
    {
        const std::lock_guard lock(guard);
        for (const auto& [k, image] : images) {
            if (k == key) return image;
        }
    }
    QImage image = softShadowImage(shape, radius, blur, color, scale);
    const std::lock_guard lock(guard);
    images.emplace_front(key, image);
    if (images.size() > kept) images.pop_back();
    return image;
}

SoftShadowItem::SoftShadowItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    const auto redraw = [this] {
        tile_ = QImage();
        update();
    };
    connect(this, &SoftShadowItem::colorChanged, this, redraw);
    connect(this, &SoftShadowItem::radiusChanged, this, redraw);
    connect(this, &SoftShadowItem::blurChanged, this, redraw);
    connect(this, &SoftShadowItem::casterChanged, this, &QQuickItem::update);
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

void SoftShadowItem::setCasterOffset(qreal offset) {
    assignIfChanged(this, casterOffset_, offset, &SoftShadowItem::casterChanged);
}

void SoftShadowItem::setCasterOpaque(bool opaque) {
    assignIfChanged(this, casterOpaque_, opaque, &SoftShadowItem::casterChanged);
}

void SoftShadowItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // Shown again, it draws as it now is: what changed while it was hidden waited.
    if ((change == ItemVisibleHasChanged && data.boolValue) ||
        change == ItemDevicePixelRatioHasChanged) {
        update();
    }
}

void SoftShadowItem::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) update();
}

QSGNode* SoftShadowItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    QQuickWindow* const shown = window();
    // Hidden, it keeps its nodes as they are, which a hidden item does not draw: a card that
    // hides and shows again at its size (a line under the input that a key hides and the key
    // that empties the line brings back) then destroys and makes none in the key's frame.
    if (!isVisible()) return old;
    const QSizeF shape(width() - 2 * blur_, height() - 2 * blur_);
    if (shown == nullptr || shape.width() <= 0 || shape.height() <= 0) {
        delete old;
        return nullptr;
    }
    const qreal scale = shown->effectiveDevicePixelRatio();
    // Each side at least a tile's is drawn from a tile's width (or height): a card growing in
    // from a thin line blurs only a tile's width of its height, not its whole width, a frame.
    const QSizeF tileShape = softShadowTileShape(radius_, blur_, scale);
    const QSizeF drawn(std::min(shape.width(), tileShape.width()),
                       std::min(shape.height(), tileShape.height()));
    const QSize wanted = ((drawn + QSizeF(2 * blur_, 2 * blur_)) * scale).toSize();
    if (tile_.isNull() || tile_.size() != wanted) {
        // A new tile needs a new texture: the nodes are made anew below.
        tile_ = sharedSoftShadowImage(drawn, radius_, blur_, color_, scale);
        delete old;
        old = nullptr;
    }
    if (tile_.isNull()) return nullptr;
    QSGNode* root = old;
    if (root == nullptr) {
        root = new QSGNode;
        // One texture for the nine pieces, owned by the first.
        QSGTexture* const texture = shown->createTextureFromImage(tile_);
        for (int piece = 0; piece < 9; ++piece) {
            QSGImageNode* const node = shown->createImageNode();
            node->setTexture(texture);
            node->setOwnsTexture(piece == 0);
            // Pieces drawn at their own size (the corners) are sampled smoothly, as a piece
            // between pixels needs; the stretched ones repeat one flat pixel along the stretch
            // and look the same sampled nearest, which the raster engine draws far faster.
            const bool corner = piece == 0 || piece == 2 || piece == 6 || piece == 8;
            node->setFiltering(corner ? QSGTexture::Linear : QSGTexture::Nearest);
            root->appendChildNode(node);
        }
    }
    QSGNode* node = root->firstChild();
    // An opaque card hides most of its shadow's pixels (its middle, and its top edge nearly
    // all): a frame that repaints the card would blend them for nothing.
    const QRectF caster = QRectF(QPointF(blur_, blur_), shape).translated(0, -casterOffset_);
    for (const SoftShadowPiece& piece :
         softShadowPieces(QRectF(QPointF(0, 0), size()), tile_.size(), scale)) {
        const auto [source, place] =
            casterOpaque_ ? softShadowUncovered(piece, caster, radius_) : piece;
        auto* const image = static_cast<QSGImageNode*>(node);
        image->setSourceRect(source);
        image->setRect(place);
        node = node->nextSibling();
    }
    return root;
}

}  // namespace velmoran
