// Where the detail card floats next to its event's block: beside it when there is room, else
// below or above it, and when nothing fits, where it covers the block least; always inside the
// container with a margin. Coordinates are the container's, y growing downward.
//
//     const auto placed = DetailCardPlacement::place(block, 280, 360, panelBounds);
//     card.setGeometry(placed.frame);  // placed.side == Side::right when there was room
#pragma once

#include <QRectF>

namespace velmoran::DetailCardPlacement {

enum class Side { right, left, below, above };

struct Placement {
    QRectF frame;
    Side side = Side::right;
    bool operator==(const Placement&) const = default;
};

inline constexpr double inset = 12;  // from every container edge
inline constexpr double gap = 6;     // between the block and the card

// The card keeps `cardWidth` even where it does not fit; its height is `wantedHeight` capped
// by the container's height less both insets (0 when there is less).
[[nodiscard]] Placement place(const QRectF& anchor, double cardWidth, double wantedHeight,
                              const QRectF& container);

}  // namespace velmoran::DetailCardPlacement
