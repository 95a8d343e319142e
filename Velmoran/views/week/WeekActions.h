// What the week views ask of the application state: the cards, the move confirmation and the
// writer's create and move drags. The application implements it, a test records it; what the
// week reads is WeekSources'.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "layout/WeekSegment.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {

class WeekActions {
public:
    virtual ~WeekActions() = default;

    // ---- the cards ----
    // Opens the event's detail card, as from the week.
    virtual void openEventDetail(const CalendarEvent& event) = 0;
    // Opens the day list of an overlap's events, beside `anchor` when given.
    virtual void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                               const std::optional<QRectF>& anchor) = 0;
    // Opens the day list of the all-day events among `events` on the day.
    virtual void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                                const std::optional<QRectF>& anchor) = 0;

    // ---- the move confirmation ----
    // A MoveConfirm::Choice as a number.
    virtual void answerMoveConfirm(int choice) = 0;
    virtual void openCalendarApp(const QDateTime& day, const QString& via) = 0;

    // ---- drag-to-create ----
    // One step of a create drag (content y values), taken only when creating is allowed: the
    // day list and the detail card close (the card may refuse), calendar access is full and
    // the last load did not fail. A `silent` step plays no haptic.
    virtual void createDragStep(int dayIndex, bool silent, double startY, double currentY) = 0;
    // The end of a press on empty time, a plain click included: the dragged range becomes a
    // draft with its quick-add card.
    virtual void finishCreateDrag() = 0;
    // A double click on empty time: a draft at the quarter hour of content y `y`.
    virtual void beginWeekQuickAdd(int dayIndex, double y) = 0;

    // ---- drag-to-move ----
    // Lifts `event`, grabbed on day `grabbedDayIndex` of the shown week, once the day list and
    // the detail card were asked to close and the result line cleared; whether the writer
    // took it (it refuses a blocked event).
    virtual bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) = 0;
    // One step of the lifted event: the zone under the pointer and its travel in content
    // points. A `silent` step plays no haptic.
    virtual void weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) = 0;
    // The release of a lifted event: the writer takes the drop once control returns.
    virtual void finishMoveDrag() = 0;
    // A drag that stopped without its release: the event goes back.
    virtual void cancelMove(const QString& eventID) = 0;
};

}  // namespace velmoran
