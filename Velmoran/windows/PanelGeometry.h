// Where the panel goes and how a live resize is held in bounds: pure functions in Qt's screen
// coordinates (origin at the top left, y downwards).
//
//     panelPlacement({640, 694}, {0, 25, 1512, 957}, QRectF(1488, 0, 24, 24))
//         // frame (864, 34, 640, 694): centred under the icon, pushed 8 inside the right edge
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
// without the desktop's panels) is `visibleFrame`, under the status icon's `iconRect` or,
// without one, at the top right.
PanelPlacement panelPlacement(QSizeF requested, const QRectF& visibleFrame,
                              const std::optional<QRectF>& iconRect);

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
