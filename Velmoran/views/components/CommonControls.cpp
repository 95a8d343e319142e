#include "views/components/CommonControls.h"

#include <cmath>

namespace velmoran {

bool isClickMovement(const QPointF& translation) {
    return std::hypot(translation.x(), translation.y()) <= clickTolerance;
}

PrimaryFill primaryButtonFill(bool enabled, bool pressed, bool hovering) {
    if (!enabled) return PrimaryFill::rest;
    if (pressed) return PrimaryFill::pressed;
    return hovering ? PrimaryFill::hover : PrimaryFill::rest;
}

double controlOpacity(bool enabled) { return enabled ? 1.0 : 0.4; }

}  // namespace velmoran
