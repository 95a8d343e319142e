// The common controls' rules for QML: one singleton over CommonControls.h.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>

#include "views/components/CommonControls.h"

namespace velmoran {

// The kinds the controls' views tell apart, by name in QML (ControlKinds.Fill.Pressed), so that
// a misspelt one is no silent string. Capitalised: QML reads only such names.
namespace ControlKinds {
Q_NAMESPACE
QML_ELEMENT
// A primary button's fill.
enum class Fill { Rest, Hover, Pressed };
Q_ENUM_NS(Fill)
}  // namespace ControlKinds

class ControlRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ControlRules(QObject* parent = nullptr) : QObject(parent) {}

    // A release `dx`, `dy` points from the press is a click.
    Q_INVOKABLE bool isClick(double dx, double dy) const { return isClickMovement({dx, dy}); }
    // A ControlKinds.Fill.
    Q_INVOKABLE int primaryFill(bool enabled, bool pressed, bool hovering) const;
    Q_INVOKABLE double opacity(bool enabled) const { return controlOpacity(enabled); }
    // Where a pop-up of `size` goes beside `anchor`, whole inside `bounds` (popupOrigin).
    Q_INVOKABLE QPointF popupOrigin(const QRectF& anchor, const QSizeF& size, const QRectF& bounds,
                                    bool above, double gap) const;
    // The same for a pop-up that `opener` opens, whole inside its window, in the opener's
    // coordinates: where a menu or pop-up parented to it goes.
    Q_INVOKABLE QPointF popupOriginBeside(QQuickItem* opener, const QSizeF& size, bool above,
                                          double gap) const;
    // Whether a press at `scenePoint` reaches `item`: no item stacked above it there (a pop-up,
    // a card) takes the left button. Handlers that watch presses without taking them see every
    // press, even one a pop-up over them keeps; they ask this before acting on it.
    Q_INVOKABLE bool pressReaches(QQuickItem* item, const QPointF& scenePoint) const;
    // The image source of the system symbol `name` in `tint`.
    Q_INVOKABLE QString symbolSource(const QString& name, const QColor& tint) const;
};

}  // namespace velmoran
