// What the week views read of the application state: the application implements it, the week
// views' state wraps it, so that the views run over a fake in tests.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <map>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/CalendarColors.h"
#include "layout/MonthAppHooks.h"
#include "layout/WeekRange.h"
#include "layout/WeekSegment.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {

class Scheduler;

// One reading of what the week card shows.
struct WeekViewFacts {
    bool shown = false;  // the panel is in week mode
    WeekRange week;
    Calendar calendar;  // of the display's calendar source
    QDateTime today;    // the display state's today, the start of its day
    qint64 scrollResetToken = 0;
    bool uses24Hour = true;
    bool scrollLocked = false;                    // a quick add or a move confirmation is open
    std::optional<double> scrollOverride;         // a fixed place to scroll back to
    std::optional<double> scrollerWidthOverride;  // room kept for a scroller; none: 0
};

// A dropped week move waiting for the user's answer.
struct WeekMoveConfirm {
    CalendarEvent event;  // as grabbed
    QDateTime targetStart;
    QDateTime targetEnd;
    WeekRange week;  // the week the move began on
    MonthMoveAsk ask;
    bool operator==(const WeekMoveConfirm&) const = default;
};

// The block of the event being created, as the writer draws it.
struct WeekPlaceholder {
    WeekCreateRange range;
    QString title;
    bool isSettled = false;         // saved: drawn as the event's block until it loads
    std::optional<WeekRange> week;  // none while dragging
    std::optional<QString> calendarID;
    bool isDragging = false;
    bool operator==(const WeekPlaceholder&) const = default;
};

// The move the writer shows: the event being dragged, waiting in a confirmation or going back.
struct WeekActiveMove {
    CalendarEvent event;                   // as grabbed
    std::optional<QDateTime> targetStart;  // none over no place it may land
    std::optional<QDateTime> targetEnd;
    bool returning = false;  // going back to where it was
    bool operator==(const WeekActiveMove&) const = default;
};

// A draft the writer edits with its quick-add card: the range it was dragged out over.
struct WeekQuickAddDraft {
    WeekCreateRange range;
    WeekRange week;  // shown when the draft was made
    bool operator==(const WeekQuickAddDraft&) const = default;
};

class WeekViewHooks {
public:
    virtual ~WeekViewHooks() = default;

    [[nodiscard]] virtual WeekViewFacts weekViewFacts() const = 0;
    // The app clock's now.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // The loaded events with the writer's settled moves in place.
    [[nodiscard]] virtual SharedEvents shownEvents() const = 0;
    [[nodiscard]] virtual Scheduler& viewScheduler() const = 0;

    // ---- the event blocks ----
    // The loaded calendars' colours, by calendar id.
    [[nodiscard]] virtual std::map<QString, CalendarPalette> calendarPalettes() const = 0;
    // The loaded calendar's title; empty for one not loaded.
    [[nodiscard]] virtual QString calendarTitle(const QString& calendarID) const = 0;
    // Why the event may not be moved (1 read-only or missing calendar, 2 being saved,
    // 3 invited); 0 when it may.
    [[nodiscard]] virtual int moveBlockReason(const CalendarEvent& event) const = 0;
    // The event the writer's move in progress, confirmation or return carries.
    [[nodiscard]] virtual std::optional<QString> movingEventID() const = 0;
    // The same move with its target; none without one.
    [[nodiscard]] virtual std::optional<WeekActiveMove> activeMove() const = 0;
    // Opens the event's detail card, as from the week.
    virtual void openEventDetail(const CalendarEvent& event) = 0;
    // Opens the day list of an overlap's events, beside `anchor` when given.
    virtual void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                               const std::optional<QRectF>& anchor) = 0;
    // The writer's block of a new event; none without one.
    [[nodiscard]] virtual std::optional<WeekPlaceholder> placeholder() const = 0;

    // ---- the move confirmation ----
    // The writer's confirmation of a move begun in the week view; none otherwise.
    [[nodiscard]] virtual std::optional<WeekMoveConfirm> weekConfirm() const = 0;
    // A MoveConfirm::Choice as a number.
    virtual void answerMoveConfirm(int choice) = 0;
    virtual void openCalendarApp(const QDateTime& day, const QString& via) = 0;

    // Opens the day list of the all-day events among `events` on the day.
    virtual void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                                const std::optional<QRectF>& anchor) = 0;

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
    // The draft being edited; none otherwise.
    [[nodiscard]] virtual std::optional<WeekQuickAddDraft> editedDraft() const = 0;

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
