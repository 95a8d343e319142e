// What the month models read of the application, in small parts that each tell of their own
// changes: the display, the event writer, what else is open around the month and the grid's
// keyboard focus, beside the models the month reads directly (the schedule, the calendar
// access, the panel's line and the month drag). The month connects to each part's signal
// where it reads it; what the month asks of the application is MonthActions'.
//
//     MonthSources reads{display, writing, open, focus, schedule, access, input, drag};
//     connect(&reads.open, &MonthSurroundings::openChanged, …);  // a card or popover came or went
#pragma once

#include <QObject>
#include <QRectF>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKeyNav.h"
#include "layout/MonthLayout.h"
#include "layout/MonthMoves.h"

namespace velmoran {

class AccessState;
class InputSession;
class MonthDragModel;
class ScheduleModel;

// The display state and the month's settings.
class MonthDisplay : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual DisplayMode displayMode() const = 0;
    [[nodiscard]] virtual const MonthLayout& shownMonth() const = 0;
    [[nodiscard]] virtual Calendar calendar() const = 0;  // of the display's calendar source
    [[nodiscard]] virtual std::optional<QDateTime> selectedDate() const = 0;
    // The keyboard day when nothing is selected.
    [[nodiscard]] virtual QDateTime selectDay() const = 0;
    [[nodiscard]] virtual MonthKey visibleMonthKey() const = 0;
    // The display state's today (start of the day); none until the state knows it.
    [[nodiscard]] virtual QDateTime displayToday() const = 0;
    [[nodiscard]] virtual MonthStyle monthStyle() const = 0;
    [[nodiscard]] virtual MonthKeyMode monthKeyMode() const = 0;

Q_SIGNALS:
    // The mode, the shown month or week, today, the selection, the month style or the hidden
    // calendars changed.
    void displayChanged();
};

// The event writer as the month sees it.
class MonthWriting : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Why the event may not be moved (being saved, calendar missing or read-only, invited);
    // 0 when it may.
    [[nodiscard]] virtual int moveBlockReason(const CalendarEvent& event) const = 0;
    [[nodiscard]] virtual std::optional<MonthWriterMove> writerMove() const = 0;
    // What the writer's confirming phase asks; none in other phases.
    [[nodiscard]] virtual std::optional<MonthMoveAsk> moveAsk() const = 0;
    // A week create draft is open (the writer's phase `editing`).
    [[nodiscard]] virtual bool writerEditing() const = 0;
    // The add writer is saving a month quick add.
    [[nodiscard]] virtual bool savingMonthQuickAdd() const = 0;
    // The schedule's events with the writer's settled moves in place: the schedule's own
    // vector while no settled move is among them.
    [[nodiscard]] virtual SharedEvents shownEvents() const = 0;

Q_SIGNALS:
    // The writer's phase or its settled moves changed.
    void writingChanged();
};

// What else is open around the month: the cards, the popovers and the month quick add.
class MonthSurroundings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool detailCardOpen() const = 0;
    [[nodiscard]] virtual bool dayListOpen() const = 0;
    [[nodiscard]] virtual bool searchDetailShown() const = 0;
    [[nodiscard]] virtual bool legendOpen() const = 0;
    [[nodiscard]] virtual bool pickerOpen() const = 0;
    // The open picker's state; none while it is closed.
    [[nodiscard]] virtual std::optional<MonthPickerState> monthPicker() const = 0;
    [[nodiscard]] virtual bool monthQuickAddOpen() const = 0;
    // The day cell the open month quick add began on, in the panel content's coordinates;
    // none while no month quick add is open.
    [[nodiscard]] virtual std::optional<QRectF> monthQuickAddCell() const = 0;
    // The days an open month quick add spans when it covers more than one; none otherwise.
    [[nodiscard]] virtual std::optional<MonthRange> monthQuickAddSpan() const = 0;
    [[nodiscard]] virtual bool quickAddHasInput() const = 0;

Q_SIGNALS:
    // Something around the month opened or closed.
    void openChanged();
};

// The keyboard focus of the grid.
class MonthFocus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool monthKeyFocus() const = 0;
    [[nodiscard]] virtual std::optional<int> monthListRow() const = 0;

Q_SIGNALS:
    // The grid took or lost the keyboard, or its list row moved.
    void focusChanged();
};

// Every part the month reads; each outlives the month's models.
struct MonthSources {
    MonthDisplay& display;
    MonthWriting& writing;
    MonthSurroundings& open;
    MonthFocus& focus;
    ScheduleModel& schedule;
    AccessState& access;
    InputSession& input;
    MonthDragModel& drag;
};

// Whether the day lies in the grid's range selection (both ends included), or in the span of
// an open month quick add over several days.
[[nodiscard]] bool isInMonthRange(const MonthSources& reads, const QDateTime& day);

}  // namespace velmoran
