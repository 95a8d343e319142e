/*
 * Picks a screen for a pointer and computes the window frame from the card outwards: top edge,
 * capped height, then margins.
 */
#include "windows/SpotlightGeometry.h"

#include <algorithm>

namespace velmoran {

std::optional<qsizetype> spotlightScreenIndex(QPointF pointer, const QList<QRectF>& screenFrames) {
    for (qsizetype i = 0; i < screenFrames.size(); ++i) {
        const QRectF& f = screenFrames[i];
        // Half-open, as a pointer on the shared edge of two screens belongs to one of them.
        if (pointer.x() >= f.left() && pointer.x() < f.right() && pointer.y() >= f.top() &&
            pointer.y() < f.bottom()) {
            return i;
        }
    }
    return std::nullopt;
}

qreal spotlightTop(const QRectF& visibleFrame) {
    // A visible frame from 25 with height 1000 gives 225.
    return visibleFrame.top() + spotlightTopFraction * visibleFrame.height();
}

QRectF spotlightWindowFrame(qreal cardHeight, qreal top, const QRectF& visibleFrame) {
    const qreal height = std::min(cardHeight, visibleFrame.bottom() - top);
    // On a frame 1920 wide from 0 the card starts at 660; with the margins the window starts at
    // 608 and is 704 wide.
    const QRectF card(visibleFrame.center().x() - spotlightCardWidth / 2, top, spotlightCardWidth,
                      height);
    return card.marginsAdded(spotlightMargins);
}

}  // namespace velmoran
