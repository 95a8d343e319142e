// The rules of the common controls: when a press is a click, how tall a text button's
// target is, which fill a primary button shows, and where a pop-up stands beside what opened
// it.
//
//     popupOrigin({40, 600, 30, 22}, {132, 200}, {0, 0, 640, 694}, false, 4)
//         // (40, 396): no room below, so 4 points above the piece
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velmoran {

// A press released within 3 points of where it started is a click.
inline constexpr double clickTolerance = 3;
bool isClickMovement(const QPointF& translation);

// The fill of a primary button: a disabled one stays at rest whatever the pointer does.
enum class PrimaryFill { rest, hover, pressed };
PrimaryFill primaryButtonFill(bool enabled, bool pressed, bool hovering);
// A disabled control shows at 40 %.
double controlOpacity(bool enabled);

// The top-left corner of a pop-up of `size` beside `anchor`, both in the coordinates of
// `bounds`, the area it must stay whole in: `gap` points below the anchor (above it with
// `preferAbove`); on the other side when it does not fit on its own and does there; else
// shifted up or down into the bounds. Its left edge lines up with the anchor's, moved left
// as far as the bounds' right edge asks and never past their left edge.
QPointF popupOrigin(const QRectF& anchor, const QSizeF& size, const QRectF& bounds,
                    bool preferAbove, double gap);

}  // namespace velmoran
