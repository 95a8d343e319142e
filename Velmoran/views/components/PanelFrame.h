// The frame of the item's parent in the panel's content space (the window's content item:
// the panel root spans it), kept current however the parent or any item above it moves.
// Views that report frames to the models bind to `frame`; it changes only when the rectangle
// does, so a still layout notifies nothing.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <QRectF>

namespace velmoran {

class PanelFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The parent's rectangle in the panel's content space; null until measured.
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)

public:
    explicit PanelFrame(QQuickItem* parent = nullptr);
    ~PanelFrame() override;

    [[nodiscard]] QRectF frame() const { return frame_; }
    // Measures now rather than before the next frame.
    Q_INVOKABLE void measure();

Q_SIGNALS:
    void frameChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    QRectF frame_;
    // The window's watcher that re-measures this frame when an item above it moves.
    QPointer<QObject> watcher_;
};

}  // namespace velmoran
