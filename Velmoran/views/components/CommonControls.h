// The rules of the common controls: when a press is a click, how tall a text button's
// target is, and which fill a primary button shows.
#pragma once

#include <QPointF>

namespace velmoran {

// A press released within 3 points of where it started is a click.
inline constexpr double clickTolerance = 3;
bool isClickMovement(const QPointF& translation);

// The fill of a primary button: a disabled one stays at rest whatever the pointer does.
enum class PrimaryFill { rest, hover, pressed };
PrimaryFill primaryButtonFill(bool enabled, bool pressed, bool hovering);
// A disabled control shows at 40 %.
double controlOpacity(bool enabled);

}  // namespace velmoran
