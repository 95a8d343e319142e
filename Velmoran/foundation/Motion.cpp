/*
 * Shows a window, fading its opacity from 0 to 1 unless motion is reduced or the window is already
 * visible. The animation is a named child of the window, which is how a later call finds and stops
 * it without any state kept here.
 */
#include "foundation/Motion.h"

#include <QEasingCurve>
#include <QPointF>
#include <QPropertyAnimation>
#include <QWindow>

namespace velmoran {
namespace {

const char* const fadeName = "velmoran-fade-in";

// The standard ease-out curve: cubic Bézier (0, 0), (0.58, 1).
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the third point is the segment's end, which must be
    // (1, 1).
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

void fadeInWindow(QWindow& window, bool reduceMotion) {
    // A fade still running would go on lowering what is set here.
    if (auto* running = window.findChild<QPropertyAnimation*>(QLatin1String(fadeName),
                                                              Qt::FindDirectChildrenOnly)) {
        running->stop();
    }
    if (reduceMotion || window.isVisible()) {
        window.setOpacity(1);
        window.show();
        window.raise();
        return;
    }
    // Set before show(), so the window does not flash opaque ahead of the fade.
    window.setOpacity(0);
    window.show();
    window.raise();
    // The window as parent ends the fade with the window if that is destroyed first.
    auto* fade = new QPropertyAnimation(&window, "opacity", &window);
    fade->setObjectName(QLatin1String(fadeName));
    fade->setDuration(windowFadeMilliseconds);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(easeOut());
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace velmoran
