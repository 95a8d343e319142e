// Where the panel goes and how a live resize is held in bounds: pure functions in Qt's screen
// coordinates (origin at the top left, y downwards).
//
//     panelPlacement({640, 694}, {0, 25, 1512, 957}, QRectF(1488, 0, 24, 24))
//         // frame (864, 34, 640, 694): centred under the icon, pushed 8 inside the right edge
//     panelAnchorAt({1500, 970}, {0, 0, 1512, 982}, {0, 0, 1512, 957})
//         // icon (1488, 958, 24, 24) on a bar at the bottom: the panel opens above it
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace velmoran {

inline constexpr QSizeF defaultPanelSize{640, 694};
inline constexpr QSizeF panelMinimumSize{560, 594};
inline constexpr QSizeF panelMaximumSize{1000, 900};
inline constexpr qreal panelGapBelowTop = 10;
inline constexpr qreal panelScreenInset = 8;
// A size change of more than this counts as a resize of that axis.
inline constexpr qreal panelResizeTolerance = 0.5;

// The screen edge a desktop bar sits on.
enum class BarEdge { top, bottom, left, right };

// A status item as the panel sees it: the icon's rectangle and the edge of its bar.
struct PanelAnchor {
    QRectF iconRect;
    BarEdge edge = BarEdge::top;
    bool operator==(const PanelAnchor&) const = default;
};

// The edge of the bar holding `point` on a screen of frame `screenFrame`: the side of the
// visible frame the point lies beyond where a bar keeps a strip for itself, else the screen
// edge nearest to the point.
BarEdge barEdgeAt(QPointF point, const QRectF& screenFrame, const QRectF& visibleFrame);

// The anchor of a click on the status item at `point`: an icon's square around it, kept on
// the screen, on the bar's edge; none when the point lies farther than a bar's breadth from
// that edge, where no bar is.
std::optional<PanelAnchor> panelAnchorAt(QPointF point, const QRectF& screenFrame,
                                         const QRectF& visibleFrame);

struct PanelResizeLimits {
    QSizeF min = panelMinimumSize;
    QSizeF max = panelMaximumSize;
    bool operator==(const PanelResizeLimits&) const = default;
};

struct PanelPlacement {
    QRectF frame;
    qreal lockedTop = 0;
    QRectF allowedRect;
    PanelResizeLimits limits;
};

// The placement of a panel of `requested` size on a screen whose visible frame (its area
// without the desktop's panels) is `visibleFrame`, beside the status icon's `iconRect` on the
// side away from the bar's `edge` (under an icon at the top, above one at the bottom, to the
// right of one on the left, …) or, without an icon, at the top right.
PanelPlacement panelPlacement(QSizeF requested, const QRectF& visibleFrame,
                              const std::optional<QRectF>& iconRect, BarEdge edge = BarEdge::top);

// The stored size brought into the panel's limits; none stored gives the default.
QSizeF clampedPanelSize(const std::optional<QSizeF>& stored);

// A size clamped per axis into `limits`, minimum first.
QSizeF clampedToLimits(QSizeF size, const PanelResizeLimits& limits);

// The frame a live resize may take for the `proposed` one: the top stays at `lockedTop`, the
// size within `limits`, the frame inside `allowed`; dragging the left edge keeps the right.
QRectF constrainLiveResize(const QRectF& proposed, const QRectF& current, qreal lockedTop,
                           const QRectF& allowed, const PanelResizeLimits& limits);

// The size to store after a live resize: per axis the new frame's when that axis was
// dragged, else the stored one (or the default); rounded and clamped into the limits.
QSizeF sizeToSave(QSizeF frame, QSizeF start, const std::optional<QSizeF>& stored);

// The stored size counts as custom when it differs from the default by 0.5 or more.
bool isCustomPanelSize(const std::optional<QSizeF>& stored);

}  // namespace velmoran
