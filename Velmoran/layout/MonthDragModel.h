// The model behind the two drags of the month views: an event row pressed and dragged to
// another day (the row is lifted, the event writer moves the event), and an empty part of a
// day cell pressed and dragged across cells (a run of days that opens a month quick add).
// While either runs, resting the pointer above or below the grid, or on the header's month
// buttons, pages the month. Main thread only.
//
//     drag.dragChanged(start, location, translation);  // every change of the gesture
//     drag.end();                                      // released
//     drag.interrupt();                                // cancelled, or the view went away
//
// Positions and frames are in the "panel-content" space: origin at the panel content's
// top-left corner, y down, in points.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "foundation/Scheduler.h"
#include "layout/DragCursor.h"
#include "layout/MonthActions.h"
#include "layout/MonthDragRegistry.h"
#include "layout/MonthEdgeTimer.h"
#include "layout/MonthKey.h"
#include "layout/MonthKeyNav.h"
#include "layout/MonthSources.h"

namespace velmoran {

class MonthDragModel : public QObject {
    Q_OBJECT

public:
    // The copy of a lifted row drawn above the grid.
    struct Floating {
        CalendarEvent event;
        QSizeF size;
        QPointF origin;          // top-left corner
        bool returning = false;  // flying back to where it came from
        bool operator==(const Floating&) const = default;
    };

    static constexpr double dragThreshold = 3;  // points before a press becomes a drag
    static constexpr double floatingDrop = 4;   // the copy hangs this far below the pointer
    static constexpr std::chrono::milliseconds returnDuration{150};

private:
    /// The copy of the lifted row, drawn above the grid.
    Q_PROPERTY(std::optional<Floating> floating READ floating NOTIFY floatingChanged)
    /// The days a range drag selects.
    Q_PROPERTY(std::optional<MonthRange> range READ range NOTIFY rangeChanged)
    /// The pointer is in the left half of the panel.
    Q_PROPERTY(bool pointerOnLeft READ pointerOnLeft NOTIFY pointerOnLeftChanged)
    /// The edge zone under the pointer during a drag.
    Q_PROPERTY(std::optional<MonthEdge> edge READ edge NOTIFY edgeChanged)
    /// The event whose row was lifted, until the move settles or the row has flown back.
    Q_PROPERTY(std::optional<QString> originEventID READ originEventID NOTIFY originEventIDChanged)
    /// Frame of the month grid.
    Q_PROPERTY(QRectF gridFrame READ gridFrame WRITE setGridFrame NOTIFY gridFrameChanged)
    /// y of the bottom edge of the panel's input field.
    Q_PROPERTY(double inputBottom READ inputBottom WRITE setInputBottom NOTIFY inputBottomChanged)
    /// Size of the panel content.
    Q_PROPERTY(QSizeF panelSize READ panelSize WRITE setPanelSize NOTIFY panelSizeChanged)

public:
    // `clock` and `cursors` outlive the model.
    MonthDragModel(MonthEdgeClock& clock, DragCursorSink& cursors, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<Floating>& floating() const { return floating_; }
    [[nodiscard]] const std::optional<MonthRange>& range() const { return range_; }
    [[nodiscard]] bool pointerOnLeft() const { return pointerOnLeft_; }
    [[nodiscard]] std::optional<MonthEdge> edge() const { return edge_; }
    [[nodiscard]] const std::optional<QString>& originEventID() const { return originEventID_; }
    [[nodiscard]] QRectF gridFrame() const { return gridFrame_; }
    void setGridFrame(const QRectF& frame);
    [[nodiscard]] double inputBottom() const { return inputBottom_; }
    void setInputBottom(double y);
    [[nodiscard]] QSizeF panelSize() const { return panelSize_; }
    void setPanelSize(const QSizeF& size);

    // The header's month buttons; a button never reported is the null rectangle.
    QRectF previousButton;
    QRectF nextButton;
    int visibleSlots = 3;  // event rows per grid day cell, written by the grid

    [[nodiscard]] MonthDragRegistry& registry() { return registry_; }
    [[nodiscard]] const MonthDragRegistry& registry() const { return registry_; }
    [[nodiscard]] MonthEdgeTimer& timer() { return timer_; }

    // What the drags read of the application and ask of it, held without owning them; the
    // application detaches before it goes.
    void attach(const MonthSources& reads, MonthActions& actions) {
        app_.emplace(App{reads, actions});
    }
    void detach() { app_.reset(); }

    // ---- the gesture ----
    void dragChanged(const QPointF& start, const QPointF& location, const QSizeF& translation);
    void end();
    void interrupt();
    // Escape: ends a range selection; whether there was one.
    bool cancelRange();
    // Every outcome the writer reports, before the application state's own handling.
    void handleMoveOutcome(const MonthWriterMove& draft, MonthMoveOutcome outcome);
    void edgeFired(MonthEdge edge);
    // Follows a running drag to what lies under its pointer now; whether a day cell is there.
    bool reevaluate();

    // ---- day cells report themselves ----
    void reportCellFrame(const QUuid& key, const QRectF& frame);
    void reportCell(const QUuid& key, const MonthDragRegistry::Cell& cell);

    // ---- questions of the views ----
    [[nodiscard]] std::optional<MonthKey> shownMonth() const;
    // Whether the cell of `day` shows as where the writer's move would land.
    [[nodiscard]] static bool isDropTarget(const QDateTime& day,
                                           const std::optional<MonthWriterMove>& move,
                                           const Calendar& calendar);
    [[nodiscard]] std::optional<MonthEdge> edgeZone(const QPointF& point) const;
    [[nodiscard]] QRectF previousStripRect() const;
    [[nodiscard]] QRectF nextStripRect() const;
    [[nodiscard]] QPointF pillPoint(MonthEdge edge, bool pointerOnLeft) const;

Q_SIGNALS:
    void floatingChanged();
    void rangeChanged();
    void pointerOnLeftChanged();
    void edgeChanged();
    void originEventIDChanged();
    void gridFrameChanged();
    void inputBottomChanged();
    void panelSizeChanged();

private:
    struct Session {
        enum class Kind { ignored, blocked, lifted, range };
        Kind kind = Kind::ignored;
        QString eventID;
        QSizeF grabOffset;
        std::optional<QPointF> lastPointer;
        std::optional<QDateTime> anchor;
    };
    struct Origin {
        QString eventID;
        MonthKey month;
        QRectF frame;
    };

    void setFloating(std::optional<Floating> floating);
    void setRange(std::optional<MonthRange> range);
    void setPointerOnLeft(bool onLeft);
    void setEdge(std::optional<MonthEdge> edge);
    void setOriginEventID(std::optional<QString> id);

    [[nodiscard]] Session lift(const QPointF& p);
    [[nodiscard]] Session beginRange(const QPointF& p);
    [[nodiscard]] bool closeForDrag();
    void moveLifted(const QPointF& q);
    void moveRange(const QPointF& q);
    void followEdge(const QPointF& q);
    bool reevaluateRange(const QPointF& q);
    bool reevaluateLifted(const QPointF& q);
    [[nodiscard]] bool liftedMoveIsCurrent(const QString& eventID) const;
    void endRange(const std::optional<Session>& session);
    void stopEdge();
    void clearMoveState();
    void animateReturn(const QPointF& to);
    [[nodiscard]] bool outsidePanel(const QPointF& q) const;

    std::optional<Floating> floating_;
    std::optional<MonthRange> range_;
    bool pointerOnLeft_ = false;
    std::optional<MonthEdge> edge_;
    std::optional<QString> originEventID_;
    MonthDragRegistry registry_;
    QRectF gridFrame_;
    double inputBottom_ = 0;
    QSizeF panelSize_{0, 0};
    MonthEdgeClock& clock_;
    DragCursorSink& cursors_;
    MonthEdgeTimer timer_;
    struct App {
        MonthSources reads;
        MonthActions& actions;
    };
    std::optional<App> app_;
    std::optional<Session> session_;
    std::optional<Origin> origin_;
    ScheduledAction returnTask_;
};

}  // namespace velmoran
