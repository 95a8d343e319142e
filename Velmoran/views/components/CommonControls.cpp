/*
 * Stateless arithmetic behind the controls, which ControlRules passes on to QML; nothing is kept
 * between calls.
 */
#include "views/components/CommonControls.h"

#include <algorithm>
#include <cmath>

namespace velmoran {

bool isClickMovement(const QPointF& translation) {
    // Straight-line distance, limit included: (2, 2) is about 2.83, a click; (3, 1) is about 3.16,
    // not one.
    return std::hypot(translation.x(), translation.y()) <= clickTolerance;
}

PrimaryFill primaryButtonFill(bool enabled, bool pressed, bool hovering) {
    if (!enabled) return PrimaryFill::rest;
    if (pressed) return PrimaryFill::pressed;
    return hovering ? PrimaryFill::hover : PrimaryFill::rest;
}

double controlOpacity(bool enabled) { return enabled ? 1.0 : 0.4; }

QPointF popupOrigin(const QRectF& anchor, const QSizeF& size, const QRectF& bounds,
                    bool preferAbove, double gap) {
    const double below = anchor.bottom() + gap;
    const double above = anchor.top() - gap - size.height();
    const bool fitsBelow = below + size.height() <= bounds.bottom();
    const bool fitsAbove = above >= bounds.top();
    // When neither side fits, the preferred one stands and the clamp below shifts it.
    const bool onTop = preferAbove ? fitsAbove || !fitsBelow : !fitsBelow && fitsAbove;
    // Without max, a pop-up larger than the bounds would give std::clamp crossed limits, which is
    // undefined; with it, the pop-up starts at their top or left edge.
    const double lowestTop = std::max(bounds.top(), bounds.bottom() - size.height());
    const double rightmost = std::max(bounds.left(), bounds.right() - size.width());
    return {std::clamp(anchor.left(), bounds.left(), rightmost),
            std::clamp(onTop ? above : below, bounds.top(), lowestTop)};
}

}  // namespace velmoran
