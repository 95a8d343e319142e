// The frame of the item's parent in the panel's content space (the window's content item:
// the panel root spans it), kept current however the parent or any item above it moves.
// Views that report frames to the models bind to `frame`; it changes only when the rectangle
// does, so a still layout notifies nothing. A frame may instead be measured in a named space:
// the nearest item above that declares `property string frameSpace` with that name.
//
//     Item { property string frameSpace: "preview-card"; … Row { PanelFrame { space: "preview-card"
//     } } }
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
    /// The named space the frame is measured in; empty for the panel's content space.
    Q_PROPERTY(QString space READ space WRITE setSpace NOTIFY spaceChanged)

public:
    explicit PanelFrame(QQuickItem* parent = nullptr);
    ~PanelFrame() override;

    [[nodiscard]] QRectF frame() const { return frame_; }
    [[nodiscard]] QString space() const { return space_; }
    void setSpace(const QString& space);
    // Measures now rather than before the next frame.
    Q_INVOKABLE void measure();

Q_SIGNALS:
    void frameChanged();
    void spaceChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // The item the frame is measured in: the named space's, else the window's content item.
    [[nodiscard]] QQuickItem* spaceItem() const;

    QRectF frame_;
    QString space_;
    // The window's watcher that re-measures this frame when an item above it moves.
    QPointer<QObject> watcher_;
};

}  // namespace velmoran
