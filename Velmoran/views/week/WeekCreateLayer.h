// The empty time of one day column, under the event blocks: a press that travels more than
// 3 points becomes a create drag whose every later step goes to the router (also back
// within 3 points of the press), the press's end ends it (a plain click too), and a double
// click asks for a draft at its quarter hour. A press ending within 0.3 s of the layer's
// last double click ends nothing, so that the double click's own release keeps its draft.
// Points are the layer's own, which spans the whole timeline content: content y values.
//
//     WeekCreateLayer { router: weekRouter; dayIndex: 2; height: 880 }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <chrono>
#include <optional>

#include "views/week/WeekDragRouter.h"

class QMouseEvent;

namespace velmoran {

class WeekCreateLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Where the drags go.
    Q_PROPERTY(WeekDragRouter* router READ router WRITE setRouter NOTIFY routerChanged)
    /// The day column 0 to 6 the layer covers.
    Q_PROPERTY(int dayIndex READ dayIndex WRITE setDayIndex NOTIFY dayIndexChanged)

public:
    explicit WeekCreateLayer(QQuickItem* parent = nullptr);

    [[nodiscard]] WeekDragRouter* router() const { return router_; }
    void setRouter(WeekDragRouter* router);
    [[nodiscard]] int dayIndex() const { return dayIndex_; }
    void setDayIndex(int dayIndex);

Q_SIGNALS:
    void routerChanged();
    void dayIndexChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    [[nodiscard]] std::optional<std::chrono::milliseconds> now() const;
    void endPress();

    QPointer<WeekDragRouter> router_;
    int dayIndex_ = 0;
    std::optional<QPointF> press_;  // while the left button is down
    bool isDragging_ = false;
    std::optional<std::chrono::milliseconds> doubleClickedAt_;
};

}  // namespace velmoran
