/*
 * Gives QML the floating card's measurements by forwarding to the shared card functions, and
 * paints the moon from the path the About code builds. The moon's setters store a value, emit the
 * one shared signal and request a repaint; paint() then works out the shape from the current phase
 * and bounds.
 */
#include "WindowViewItems.h"

#include <QPainter>

#include "windows/AboutPanel.h"
#include "windows/SpotlightCard.h"

namespace velmoran {

qreal SpotlightRules::cardHeight(qreal previewHeight, qreal previewExtraHeight) const {
    return spotlightCardHeight(previewHeight, previewExtraHeight);
}

qreal SpotlightRules::overflow(qreal previewExtraHeight) const {
    return spotlightCardOverflow(previewExtraHeight);
}

qreal SpotlightRules::completionX(qreal textWidthBeforeHash) const {
    return spotlightCompletionX(textWidthBeforeHash);
}

MoonPhaseItem::MoonPhaseItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // At this size moonRadius gives (24 - 4) / 2 = 10.
    setImplicitSize(24, 24);
    setAntialiasing(true);
}

void MoonPhaseItem::setPhase(int phase) {
    // Clamped before the comparison, so 9 set on an item already at 7 changes nothing, and the
    // cast to MoonPhase stays within 0 to 7.
    phase = std::clamp(phase, 0, 7);
    if (phase == phase_) return;
    phase_ = phase;
    Q_EMIT phaseChanged();
    update();
}

void MoonPhaseItem::setLitColor(const QColor& color) {
    if (color == litColor_) return;
    litColor_ = color;
    Q_EMIT phaseChanged();
    update();
}

void MoonPhaseItem::setOutlineColor(const QColor& color) {
    if (color == outlineColor_) return;
    outlineColor_ = color;
    Q_EMIT phaseChanged();
    update();
}

bool MoonPhaseItem::drawsLitPart() const {
    // Computed afresh rather than recorded by paint(), so it answers before the first paint too.
    return !moonLitPath(static_cast<MoonPhase>(phase_), boundingRect()).isEmpty();
}

void MoonPhaseItem::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath lit = moonLitPath(static_cast<MoonPhase>(phase_), bounds);
    // Filled first, so that the outline lies over the edge of the lit part.
    if (!lit.isEmpty()) painter->fillPath(lit, litColor_);
    const qreal r = moonRadius(bounds);
    painter->setPen(QPen(outlineColor_, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(bounds.center(), r, r);
}

}  // namespace velmoran
