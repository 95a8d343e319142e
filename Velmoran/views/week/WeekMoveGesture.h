// The press on a week block or all-day band: within 3 points of the press it stays a click
// (`clicked` on release); beyond, the event is lifted through the router and every pointer
// change goes to it, the cursor saying whether the event may land there; the release drops
// it. A lifted event whose press stops without a release (a lost grab, or the block going
// away in mid-drag) goes back to its place.
//
//     WeekMoveGesture { anchors.fill: parent; router: weekRouter; eventID: record.eventID
//                       grabbedDayIndex: 2; onClicked: week.openEvent(record.eventID) }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "views/week/WeekDragRouter.h"

class QMouseEvent;

namespace velmoran {

class WeekMoveGesture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Where the moves go; none leaves every press a click.
    Q_PROPERTY(WeekDragRouter* router READ router WRITE setRouter NOTIFY routerChanged)
    /// The event of the block or band.
    Q_PROPERTY(QString eventID READ eventID WRITE setEventID NOTIFY eventIDChanged)
    /// The block's day column, or the band's first.
    Q_PROPERTY(int grabbedDayIndex READ grabbedDayIndex WRITE setGrabbedDayIndex NOTIFY
                   grabbedDayIndexChanged)
    /// The event is all-day: it lands on the all-day row, not the timeline.
    Q_PROPERTY(bool allDay READ allDay WRITE setAllDay NOTIFY allDayChanged)

public:
    explicit WeekMoveGesture(QQuickItem* parent = nullptr);
    ~WeekMoveGesture() override;

    [[nodiscard]] WeekDragRouter* router() const { return router_; }
    void setRouter(WeekDragRouter* router);
    [[nodiscard]] QString eventID() const { return eventID_; }
    void setEventID(const QString& eventID);
    [[nodiscard]] int grabbedDayIndex() const { return grabbedDayIndex_; }
    void setGrabbedDayIndex(int day);
    [[nodiscard]] bool allDay() const { return allDay_; }
    void setAllDay(bool allDay);

Q_SIGNALS:
    void routerChanged();
    void eventIDChanged();
    void grabbedDayIndexChanged();
    void allDayChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // A scene point in the week card's points.
    [[nodiscard]] QPointF inCard(const QPointF& scene) const;
    void start();
    void interrupted(const char* reason);
    void reset();

    QPointer<WeekDragRouter> router_;
    QString eventID_;
    int grabbedDayIndex_ = 0;
    bool allDay_ = false;
    std::optional<QPointF> press_;  // scene point, while the left button is down
    bool started_ = false;
    bool lifted_ = false;
    double startContentY_ = 0;
};

}  // namespace velmoran
