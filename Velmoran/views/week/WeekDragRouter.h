// The week card's side of its two drags: the create layers' steps and the moved block's
// pointer (in the card's own points) go to the application, and while the pointer is within 24
// points of the visible timeline's top or bottom a loop on the views' scheduler scrolls the
// timeline every 16 ms, re-sending the drag step so that what is dragged follows the content under
// a still pointer. One card makes one router over its own scroll state.
//
//     WeekDragRouter { week: weekState; scrollState: card.scrollState; card: card
//                      onScrollRequested: top => timeline.contentY = top }
//     router.createDragChanged(2, 300, 330)   // a step; near an edge the loop starts
//     router.createDragEnded()                // the loop stops; the range becomes a draft
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <chrono>
#include <optional>

#include "foundation/Scheduler.h"
#include "views/week/WeekScrollState.h"
#include "views/week/WeekViewState.h"

namespace velmoran {

class WeekDragRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The week views' state.
    Q_PROPERTY(WeekViewState* week READ week WRITE setWeek NOTIFY weekChanged)
    /// What part of the card's timeline is visible.
    Q_PROPERTY(WeekScrollState* scrollState READ scrollState WRITE setScrollState NOTIFY
                   scrollStateChanged)
    /// The week card, whose points the moves are given in.
    Q_PROPERTY(QQuickItem* card READ card WRITE setCard NOTIFY cardChanged)
    /// The edge loop is running.
    Q_PROPERTY(bool autoScrolling READ autoScrolling NOTIFY autoScrollingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] WeekViewState* week() const { return week_; }
    void setWeek(WeekViewState* week);
    [[nodiscard]] WeekScrollState* scrollState() const { return scroll_; }
    void setScrollState(WeekScrollState* scroll);
    [[nodiscard]] QQuickItem* card() const { return card_; }
    void setCard(QQuickItem* card);
    [[nodiscard]] bool autoScrolling() const { return looping_; }

    // A create layer's step: its day, and the content y of the press and of the pointer.
    Q_INVOKABLE void createDragChanged(int dayIndex, double startY, double currentY);
    Q_INVOKABLE void createDragEnded();
    // A create layer's double click at content y `y`.
    Q_INVOKABLE void createDoubleClicked(int dayIndex, double y);

    // Lifts the event pressed at `press` of the card. A timed block passes its own column; an
    // all-day band the column under the press, or its first one outside the columns. Whether
    // the writer took it.
    bool beginMove(const QString& eventID, int grabbedDayIndex, const QPointF& press);
    // The content y of a point of the card with the timeline as it shows now.
    [[nodiscard]] double contentY(const QPointF& point) const;
    // A step of the lifted event with the pointer at `location` of the card; `startContentY`
    // is the content y of the press.
    void moveDragChanged(const QPointF& location, double startContentY);
    void moveDragEnded();
    // The lifted event goes back: its drag stopped without a release.
    void cancelMove(const QString& eventID);
    // Whether an event (all-day or timed) may land under `location`.
    [[nodiscard]] bool landsAt(const QPointF& location, bool allDay) const;

Q_SIGNALS:
    void weekChanged();
    void scrollStateChanged();
    void cardChanged();
    void autoScrollingChanged();
    // The timeline should show content y `top` at its top, at once.
    void scrollRequested(double top);

private:
    struct CreateDrag {
        int dayIndex = 0;
        double press = 0;              // content y of the press
        double pointerInViewport = 0;  // from the visible timeline's top
    };

    struct MoveDrag {
        QPointF location;  // in the card
        double startContentY = 0;
    };

    [[nodiscard]] bool ready() const { return week_ && scroll_; }
    void sendMoveStep(bool silent);
    [[nodiscard]] double edgeSpeed(double pointerInViewport) const;
    void startLoop();
    void stopLoop();
    void setLooping(bool looping);
    void tick();

    QPointer<WeekViewState> week_;
    QPointer<WeekScrollState> scroll_;
    QPointer<QQuickItem> card_;
    std::optional<CreateDrag> create_;
    std::optional<MoveDrag> move_;
    bool looping_ = false;
    ScheduledAction tick_;  // the loop's next tick
    std::chrono::milliseconds lastTick_{0};
};

}  // namespace velmoran
