// What the week views read of the application state, in parts that each tell of their own
// changes: the display, the schedule and the event writer. The application implements them,
// the week views' state reads them and follows their signals, so that the views run over a
// fake in tests; what the week asks of the application is WeekActions'.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <map>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/CalendarColors.h"
#include "layout/MonthMoves.h"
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

// The display state as the week card reads it.
class WeekDisplay : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual WeekViewFacts weekViewFacts() const = 0;
    // The app clock's now.
    [[nodiscard]] virtual QDateTime now() const = 0;
    [[nodiscard]] virtual Scheduler& viewScheduler() const = 0;

Q_SIGNALS:
    // A fact of the card changed: the mode, the week, today, the scroll reset token, the
    // clock style, or whether the writer locks the timeline.
    void factsChanged();
};

// The loaded events and calendars.
class WeekSchedule : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The loaded events with the writer's settled moves in place.
    [[nodiscard]] virtual SharedEvents shownEvents() const = 0;
    // The loaded calendars' colours, by calendar id.
    [[nodiscard]] virtual std::map<QString, CalendarPalette> calendarPalettes() const = 0;
    // The loaded calendar's title; empty for one not loaded.
    [[nodiscard]] virtual QString calendarTitle(const QString& calendarID) const = 0;
    // Why the event may not be moved (1 read-only or missing calendar, 2 being saved,
    // 3 invited); 0 when it may.
    [[nodiscard]] virtual int moveBlockReason(const CalendarEvent& event) const = 0;

Q_SIGNALS:
    // The loaded events or calendars changed.
    void scheduleChanged();
    void palettesChanged();
};

// The event writer's moves, drafts and confirmations as the week draws them.
class WeekWriting : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The event the writer's move in progress, confirmation or return carries.
    [[nodiscard]] virtual std::optional<QString> movingEventID() const = 0;
    // The same move with its target; none without one.
    [[nodiscard]] virtual std::optional<WeekActiveMove> activeMove() const = 0;
    // The writer's block of a new event; none without one.
    [[nodiscard]] virtual std::optional<WeekPlaceholder> placeholder() const = 0;
    // The writer's confirmation of a move begun in the week view; none otherwise.
    [[nodiscard]] virtual std::optional<WeekMoveConfirm> weekConfirm() const = 0;
    // The draft being edited; none otherwise.
    [[nodiscard]] virtual std::optional<WeekQuickAddDraft> editedDraft() const = 0;

Q_SIGNALS:
    // The writer's phase, its settled moves or its returning move changed.
    void writingChanged();
};

// Every part the week reads; each outlives the week's state.
struct WeekSources {
    WeekDisplay& display;
    WeekSchedule& schedule;
    WeekWriting& writing;
};

}  // namespace velmoran
