// The resize grip at a window's corner: its two strokes (ResizeGripView) and the invisible
// hit area over them (GripHitArea), where a double-click asks for the window's default size
// and a single press starts an ordinary resize from the corner.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <optional>

namespace velmoran {

class GripHitArea : public QQuickItem {
    Q_OBJECT
    /// The window edges a single press resizes.
    Q_PROPERTY(Qt::Edges edges MEMBER edges_ NOTIFY edgesChanged)

public:
    // The hand may move this far between a double-click's press and release.
    static constexpr qreal doubleClickSlop = 3;

    explicit GripHitArea(QQuickItem* parent = nullptr);

    // The accessibility press.
    Q_INVOKABLE void press() { Q_EMIT doubleClicked(); }

Q_SIGNALS:
    void edgesChanged();
    // A double-click, or the accessibility press: reset the window to its default size.
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] qreal distanceFromDown(const QMouseEvent* event) const;
    void passOn();

    Qt::Edges edges_ = Qt::BottomEdge | Qt::RightEdge;
    bool pending_ = false;
    QPointF downLocation_;
};

// Two diagonal strokes in the grip colour.
class ResizeGripView : public QQuickPaintedItem {
    Q_OBJECT
    /// The strokes' colour.
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY colorChanged)

public:
    explicit ResizeGripView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor color_;
};

// Reports the content size of the window that shows it: once per new size, on a later turn
// of the event loop, and an invalid size once when it leaves its window.
class HostWindowSizeReader : public QQuickItem {
    Q_OBJECT

public:
    explicit HostWindowSizeReader(QQuickItem* parent = nullptr);
    ~HostWindowSizeReader() override;

Q_SIGNALS:
    void sizeReported(QSizeF size);

private:
    void check();

    QPointer<QQuickWindow> window_;
    std::optional<QSizeF> last_;
    QMetaObject::Connection widthConnection_;
    QMetaObject::Connection heightConnection_;
};

}  // namespace velmoran
