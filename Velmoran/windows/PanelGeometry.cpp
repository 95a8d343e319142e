/*
 * Turns a click or an icon rectangle into a panel frame, and then keeps that frame in bounds while
 * the user resizes it. A click passes through barEdgeAt into panelAnchorAt, whose icon and edge
 * are what panelPlacement takes. The placement's lockedTop, allowedRect and limits match the
 * arguments constrainLiveResize needs during a drag, and sizeToSave works out what to store
 * afterwards. Nothing is kept between calls.
 */
#include "windows/PanelGeometry.h"

#include <algorithm>
#include <cmath>

namespace velmoran {

namespace {

// Side of the square that stands in for the icon when only a click point is known.
constexpr qreal anchorSide = 24;
// How far from its screen edge a click on a bar's item may land.
constexpr qreal anchorBand = 60;

// The area the panel may take beside the icon: the visible frame less its inset, cut back to
// a gap away from the icon on the bar's side.
QRectF allowedArea(const QRectF& visible, const std::optional<QRectF>& icon, BarEdge edge) {
    qreal left = visible.left() + panelScreenInset;
    qreal top = visible.top() + panelGapBelowTop;
    qreal right = visible.right() - panelScreenInset;
    qreal bottom = visible.bottom() - panelScreenInset;
    // Without an icon the edge is ignored. With one, the bar's side is measured from the icon and
    // not from the visible frame: an icon ending at y 24 gives a top of 34.
    if (icon) {
        switch (edge) {
            case BarEdge::top:
                top = icon->bottom() + panelGapBelowTop;
                break;
            case BarEdge::bottom:
                top = visible.top() + panelScreenInset;
                bottom = icon->top() - panelGapBelowTop;
                break;
            case BarEdge::left:
                top = visible.top() + panelScreenInset;
                left = icon->right() + panelGapBelowTop;
                break;
            case BarEdge::right:
                top = visible.top() + panelScreenInset;
                right = icon->left() - panelGapBelowTop;
                break;
        }
    }
    // An icon close to the opposite side could make the spans negative; they stop at 0 so that
    // later size cuts never go below zero.
    return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

// `centre - length / 2` moved into [low, high - length].
qreal centredWithin(qreal centre, qreal length, qreal low, qreal high) {
    // The low bound is applied last, so a length too big for the range starts at `low` and
    // overruns `high`. Centre 1500, length 640, range 8 to 1504: 1180 is cut to 864.
    return std::max(std::min(centre - length / 2, high - length), low);
}

}  // namespace

BarEdge barEdgeAt(QPointF point, const QRectF& screenFrame, const QRectF& visibleFrame) {
    if (point.y() < visibleFrame.top()) return BarEdge::top;
    if (point.y() > visibleFrame.bottom()) return BarEdge::bottom;
    if (point.x() < visibleFrame.left()) return BarEdge::left;
    if (point.x() > visibleFrame.right()) return BarEdge::right;
    // Reached when the point is inside the visible frame, as with a bar that reserves no strip. On
    // equal distances the earlier entry wins, so top and bottom come before the sides.
    const std::pair<qreal, BarEdge> distances[] = {
        {point.y() - screenFrame.top(), BarEdge::top},
        {screenFrame.bottom() - point.y(), BarEdge::bottom},
        {point.x() - screenFrame.left(), BarEdge::left},
        {screenFrame.right() - point.x(), BarEdge::right},
    };
    return std::min_element(std::begin(distances), std::end(distances),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

std::optional<PanelAnchor> panelAnchorAt(QPointF point, const QRectF& screenFrame,
                                         const QRectF& visibleFrame) {
    const BarEdge edge = barEdgeAt(point, screenFrame, visibleFrame);
    const qreal fromEdge = edge == BarEdge::top      ? point.y() - screenFrame.top()
                           : edge == BarEdge::bottom ? screenFrame.bottom() - point.y()
                           : edge == BarEdge::left   ? point.x() - screenFrame.left()
                                                     : screenFrame.right() - point.x();
    // The limit is 60 - 12 = 48 from the edge, so a square centred on the click stays within the
    // 60 band.
    if (fromEdge > anchorBand - anchorSide / 2 || !screenFrame.contains(point)) return std::nullopt;
    // A click within half an icon of the edge: the icon lies on the screen, not partly off it.
    const qreal side = std::min({anchorSide, screenFrame.width(), screenFrame.height()});
    const qreal x = centredWithin(point.x(), side, screenFrame.left(), screenFrame.right());
    const qreal y = centredWithin(point.y(), side, screenFrame.top(), screenFrame.bottom());
    return PanelAnchor{{x, y, side, side}, edge};
}

PanelPlacement panelPlacement(QSizeF requested, const QRectF& visibleFrame,
                              const std::optional<QRectF>& iconRect, BarEdge edge) {
    const QRectF allowed = allowedArea(visibleFrame, iconRect, edge);
    // The minimum is lowered to the maximum on a small screen, so the limits never cross: an
    // allowed height of 500 gives 500 for both.
    const QSizeF max(std::min(allowed.width(), panelMaximumSize.width()),
                     std::min(allowed.height(), panelMaximumSize.height()));
    const QSizeF min(std::min(max.width(), panelMinimumSize.width()),
                     std::min(max.height(), panelMinimumSize.height()));
    // The request is cut to the allowed area only. It is neither raised to the minimum nor held to
    // panelMaximumSize, so the frame can lie outside the returned limits.
    const qreal width = std::min(requested.width(), allowed.width());
    const qreal height = std::min(requested.height(), allowed.height());

    const bool sideBar = iconRect && (edge == BarEdge::left || edge == BarEdge::right);
    const qreal centreX = iconRect ? iconRect->center().x() : allowed.right() - width / 2;
    qreal x = centredWithin(centreX, width, allowed.left(), allowed.right());
    qreal y = allowed.top();
    if (sideBar) {
        x = edge == BarEdge::left ? allowed.left() : allowed.right() - width;
        y = centredWithin(iconRect->center().y(), height, allowed.top(), allowed.bottom());
    } else if (iconRect && edge == BarEdge::bottom) {
        // Hangs the panel from its bottom edge: an icon top at 958 puts the allowed bottom at 948,
        // and a height of 694 starts at 254.
        y = allowed.bottom() - height;
    }
    return {QRectF(x, y, width, height), y, allowed, {min, max}};
}

QSizeF clampedPanelSize(const std::optional<QSizeF>& stored) {
    return clampedToLimits(stored.value_or(defaultPanelSize), {});
}

QSizeF clampedToLimits(QSizeF size, const PanelResizeLimits& limits) {
    return {std::min(limits.max.width(), std::max(limits.min.width(), size.width())),
            std::min(limits.max.height(), std::max(limits.min.height(), size.height()))};
}

QRectF constrainLiveResize(const QRectF& proposed, const QRectF& current, qreal lockedTop,
                           const QRectF& allowed, const PanelResizeLimits& limits) {
    qreal h = proposed.height();
    // A moved top means the upper edge is being dragged. The top is locked, so the height stays as
    // it was instead of growing downwards.
    if (std::abs(proposed.top() - lockedTop) > panelResizeTolerance) h = current.height();
    qreal w = std::min(limits.max.width(), std::max(limits.min.width(), proposed.width()));
    qreal x = proposed.x();
    // Uses the width after clamping, so the right edge holds still at the minimum: a proposal from
    // 1000 to 1504 is widened to 560 and starts at 944.
    if (std::abs(proposed.x() - current.x()) > panelResizeTolerance) x = proposed.right() - w;
    h = std::min(limits.max.height(), std::max(limits.min.height(), h));
    // The allowed area is applied after the limits and wins over them, so the result may be
    // smaller than the minimum.
    if (lockedTop + h > allowed.bottom()) h = allowed.bottom() - lockedTop;
    if (x < allowed.left()) {
        // The overhang comes off the width before x moves, which keeps the right edge: x -12 and
        // width 600 become 8 and 580 when the area starts at 8.
        w -= allowed.left() - x;
        x = allowed.left();
    }
    if (x + w > allowed.right()) w = allowed.right() - x;
    return {x, lockedTop, w, h};
}

QSizeF sizeToSave(QSizeF frame, QSizeF start, const std::optional<QSizeF>& stored) {
    const QSizeF fallback = stored.value_or(defaultPanelSize);
    // An axis that was not dragged keeps its stored value even if the screen showed it smaller.
    // Start 640 x 600, end 700 x 600, stored 640 x 720: the result is 700 x 720.
    const auto axis = [](qreal now, qreal before, qreal kept) {
        return std::round(std::abs(now - before) > panelResizeTolerance ? now : kept);
    };
    return clampedToLimits({axis(frame.width(), start.width(), fallback.width()),
                            axis(frame.height(), start.height(), fallback.height())},
                           {});
}

bool isCustomPanelSize(const std::optional<QSizeF>& stored) {
    return stored && (std::abs(stored->width() - defaultPanelSize.width()) >= 0.5 ||
                      std::abs(stored->height() - defaultPanelSize.height()) >= 0.5);
}

}  // namespace velmoran
