// The month grid's drag: an item laid over the grid's content that sees every press, move and
// release of the left button on it, its own or one a child item receives, and hands them to
// the month drag model through the views' state. It never takes an event from its children,
// so clicks and double clicks inside the grid keep working beside it.
//
//     MonthDragGesture { anchors.fill: parent; month: monthState; Column { … the cells … } }
//
// A press calls the model at once, with no movement (a drag needs no distance to begin); a
// release ends the drag; whenever pressing stops, by a release, a lost grab or a cancelled
// touch, the drag is interrupted, which the model ignores after an end. The item going away
// interrupts as well. Points are in the panel's content space (the window's content item).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include "views/month/MonthViewState.h"

class QMouseEvent;

namespace velmoran {

class MonthDragGesture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The month views' state.
    Q_PROPERTY(MonthViewState* month READ month WRITE setMonth NOTIFY monthChanged)
    /// A drag is under way: the left button went down here and has not come up.
    Q_PROPERTY(bool pressing READ pressing NOTIFY pressingChanged)

public:
    explicit MonthDragGesture(QQuickItem* parent = nullptr);
    ~MonthDragGesture() override;

    [[nodiscard]] MonthViewState* month() const { return month_; }
    void setMonth(MonthViewState* month);
    [[nodiscard]] bool pressing() const { return pressing_; }

Q_SIGNALS:
    void monthChanged();
    void pressingChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // Each returns whether the event took part in the drag.
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);
    void setPressing(bool pressing);
    void disappeared();

    QPointer<MonthViewState> month_;
    bool pressing_ = false;
    QPointF start_;
    QPointF last_;
};

}  // namespace velmoran
