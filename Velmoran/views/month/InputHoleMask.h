// The hit area of a layer that covers the panel but lets clicks through one rectangle: the
// layer's own rectangle less `hole` (in the layer's coordinates). Set as the layer's
// containmentMask.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velmoran {

class InputHoleMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The layer's size.
    Q_PROPERTY(QSizeF size MEMBER size_ NOTIFY changed)
    /// The rectangle clicks pass through.
    Q_PROPERTY(QRectF hole MEMBER hole_ NOTIFY changed)

public:
    explicit InputHoleMask(QObject* parent = nullptr) : QObject(parent) {}

    // Inside the layer and outside the hole.
    [[nodiscard]] Q_INVOKABLE bool contains(const QPointF& point) const {
        const QRectF layer(QPointF(0, 0), size_);
        return layer.contains(point) && !hole_.contains(point);
    }

Q_SIGNALS:
    void changed();

private:
    QSizeF size_;
    QRectF hole_;
};

}  // namespace velmoran
