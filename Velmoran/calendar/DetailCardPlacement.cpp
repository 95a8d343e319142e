/*
 * Shrinks the container by the inset to get the room open to the card, caps the card's height to
 * it, and then looks for a place in two passes. The first takes the first side of the block, in
 * the order right, left, below, above, where the card fits whole. Only if none does, the second
 * pushes all four positions back into the room and takes the one that shares the least area with
 * the block. Both passes measure the same card, since its width and capped height travel in the
 * Room beside the edges.
 */
#include "calendar/DetailCardPlacement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velmoran::DetailCardPlacement {
namespace {

struct Room {
    double left;
    double right;
    double top;
    double bottom;
    double width;   // of the card
    double height;  // of the card

    // A card too wide or too tall for the room sits at its left or top edge.
    [[nodiscard]] double clampX(double x) const {
        // The outer max must come last: with a room from 12 to 188 and a card 280 wide, min gives
        // at most -92 and max brings it back to 12.
        return std::max(left, std::min(right - width, x));
    }
    [[nodiscard]] double clampY(double y) const {
        return std::max(top, std::min(bottom - height, y));
    }
};

std::optional<Placement> firstFittingSide(const QRectF& anchor, const Room& room) {
    const double w = room.width;
    const double h = room.height;
    const double rightX = anchor.right() + gap;
    // Only the axis leading away from the block is tested; along the other the card slides to stay
    // in the room. A block ending at 100 puts a 280 wide card at 106, so the room must reach 386.
    if (rightX + w <= room.right)
        return Placement{{rightX, room.clampY(anchor.top()), w, h}, Side::right};
    const double leftX = anchor.left() - gap - w;
    if (room.left <= leftX) return Placement{{leftX, room.clampY(anchor.top()), w, h}, Side::left};
    const double belowY = anchor.bottom() + gap;
    if (belowY + h <= room.bottom)
        return Placement{{room.clampX(anchor.left()), belowY, w, h}, Side::below};
    const double aboveY = anchor.top() - gap - h;
    if (room.top <= aboveY)
        return Placement{{room.clampX(anchor.left()), aboveY, w, h}, Side::above};
    return std::nullopt;
}

double overlapArea(const QRectF& card, const QRectF& anchor) {
    const double width =
        std::min(card.right(), anchor.right()) - std::max(card.left(), anchor.left());
    const double height =
        std::min(card.bottom(), anchor.bottom()) - std::max(card.top(), anchor.top());
    // Both must be positive: for a card apart from the block on both axes, two negative lengths
    // would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

Placement leastCovering(const QRectF& anchor, const Room& room) {
    const double w = room.width;
    const double h = room.height;
    const std::array<Placement, 4> candidates{{
        {{room.clampX(anchor.right() + gap), room.clampY(anchor.top()), w, h}, Side::right},
        {{room.clampX(anchor.left() - gap - w), room.clampY(anchor.top()), w, h}, Side::left},
        {{room.clampX(anchor.left()), room.clampY(anchor.bottom() + gap), w, h}, Side::below},
        {{room.clampX(anchor.left()), room.clampY(anchor.top() - gap - h), w, h}, Side::above},
    }};
    // The earlier side wins a tie.
    Placement best = candidates.front();
    double bestOverlap = overlapArea(best.frame, anchor);
    for (const Placement& candidate : candidates) {
        const double overlap = overlapArea(candidate.frame, anchor);
        if (overlap < bestOverlap) {
            best = candidate;
            bestOverlap = overlap;
        }
    }
    return best;
}

}  // namespace

Placement place(const QRectF& anchor, double cardWidth, double wantedHeight,
                const QRectF& container) {
    // The inner max keeps the height from going negative: a container 20 high less 24 of insets
    // gives 0.
    const double height = std::min(wantedHeight, std::max(container.height() - 2 * inset, 0.0));
    const Room room{container.left() + inset,
                    container.right() - inset,
                    container.top() + inset,
                    container.bottom() - inset,
                    cardWidth,
                    height};
    if (const auto fitting = firstFittingSide(anchor, room)) return *fitting;
    return leastCovering(anchor, room);
}

}  // namespace velmoran::DetailCardPlacement
