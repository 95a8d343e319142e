#include "windows/PanelGeometry.h"

#include <algorithm>
#include <cmath>

namespace velmoran {

PanelPlacement panelPlacement(QSizeF requested, const QRectF& visibleFrame,
                              const std::optional<QRectF>& iconRect) {
    const qreal top =
        iconRect ? iconRect->bottom() + panelGapBelowTop : visibleFrame.top() + panelGapBelowTop;
    const qreal left = visibleFrame.left() + panelScreenInset;
    const qreal right = visibleFrame.right() - panelScreenInset;
    const qreal bottom = visibleFrame.bottom() - panelScreenInset;
    const QRectF allowed(left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0));

    const QSizeF max(std::min(allowed.width(), panelMaximumSize.width()),
                     std::min(allowed.height(), panelMaximumSize.height()));
    const QSizeF min(std::min(max.width(), panelMinimumSize.width()),
                     std::min(max.height(), panelMinimumSize.height()));
    const qreal width = std::min(requested.width(), allowed.width());
    const qreal height = std::min(requested.height(), allowed.height());

    const qreal centre = iconRect ? iconRect->center().x() : allowed.right() - width / 2;
    qreal x = centre - width / 2;
    x = std::min(x, allowed.right() - width);
    x = std::max(x, allowed.left());
    return {QRectF(x, top, width, height), top, allowed, {min, max}};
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
    if (std::abs(proposed.top() - lockedTop) > panelResizeTolerance) h = current.height();
    qreal w = std::min(limits.max.width(), std::max(limits.min.width(), proposed.width()));
    qreal x = proposed.x();
    if (std::abs(proposed.x() - current.x()) > panelResizeTolerance) x = proposed.right() - w;
    h = std::min(limits.max.height(), std::max(limits.min.height(), h));
    if (lockedTop + h > allowed.bottom()) h = allowed.bottom() - lockedTop;
    if (x < allowed.left()) {
        w -= allowed.left() - x;
        x = allowed.left();
    }
    if (x + w > allowed.right()) w = allowed.right() - x;
    return {x, lockedTop, w, h};
}

QSizeF sizeToSave(QSizeF frame, QSizeF start, const std::optional<QSizeF>& stored) {
    const QSizeF fallback = stored.value_or(defaultPanelSize);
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
