// The frame of the item it is declared in, in the panel's content space (the window's content
// item: the panel root spans it), kept current however that item or any item above it moves.
// It is no item itself: the cells and rows that each hold one add no node to the scene graph.
// Views that report frames to the models bind to `frame`; it changes only when the rectangle
// does, so a still layout notifies nothing. A frame may instead be measured in a named space:
// the nearest item above that declares `property string frameSpace` with that name.
//
//     Item { property string frameSpace: "preview-card"; … Row { PanelFrame { space: "preview-card"
//     } } }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QRectF>

namespace velmoran {

class PanelFrame : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The item's rectangle in the panel's content space; null until measured.
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    /// The named space the frame is measured in; empty for the panel's content space.
    Q_PROPERTY(QString space READ space WRITE setSpace NOTIFY spaceChanged)

public:
    explicit PanelFrame(QObject* parent = nullptr);
    ~PanelFrame() override;

    // The item measured: the one the frame is declared in.
    [[nodiscard]] QQuickItem* target() const { return qobject_cast<QQuickItem*>(parent()); }

    [[nodiscard]] QRectF frame() const { return frame_; }
    [[nodiscard]] QString space() const { return space_; }
    void setSpace(const QString& space);
    // Measures now rather than before the next frame.
    Q_INVOKABLE void measure();
    // Finds the item the frame is measured in anew (the named space's, else the window's
    // content item) and keeps it for the measures that follow, until the frame's items move
    // to other parents or another window; null while there is none.
    QQuickItem* locateSpace();
    // Lets the next measure locate the space anew, once the frame's items have moved to other
    // parents: the watcher's next turn locates it then, not each reparent on the way.
    void forgetSpace() { spaceItem_ = nullptr; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void frameChanged();
    void spaceChanged();

private:
    // The measured item entered another window, or left its own.
    void enterWindow(QQuickWindow* window);

    QRectF frame_;
    QString space_;
    // The item last located as the space; null until found.
    QPointer<QQuickItem> spaceItem_;
    // The window's watcher that re-measures this frame when an item above it moves.
    QPointer<QObject> watcher_;
};

}  // namespace velmoran
