// What the month drag model and the month keys need of the application state: its display
// state, its models, the event writer's month moves and the handful of its operations they
// call. The application state implements it; the month models hold it without owning it.
// Writing uses the layout models, so the month models reach the writer only through here.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKeyNav.h"
#include "layout/MonthLayout.h"

namespace velmoran {

class AccessState;
class InputSession;
class MonthDragModel;
class ScheduleModel;

// The event writer's move as the month models see it: the draft of its `moving` phase, or
// the move its `confirming` phase asks about.
struct MonthWriterMove {
    struct Target {
        QDateTime start;
        QDateTime end;
        bool operator==(const Target&) const = default;
    };
    bool confirming = false;  // false: the phase is `moving`
    CalendarEvent event;
    bool onMonth = false;  // grabbed in the month view
    std::optional<Target> target;
    bool operator==(const MonthWriterMove&) const = default;
};

// What the writer's `confirming` phase asks.
struct MonthMoveAsk {
    bool recurring = false;  // else: an event with attendees
    bool withAttendees = false;
    bool futureBlocked = false;  // the following occurrences cannot be moved with it
    bool futurePending = false;  // whether they can is still being found out
    bool operator==(const MonthMoveAsk&) const = default;
};

// What became of a move, as the writer reports it.
enum class MonthMoveOutcome { returned, unchanged, confirming, saved, failed };

class MonthAppHooks {
public:
    virtual ~MonthAppHooks() = default;

    // ---- the display state ----
    [[nodiscard]] virtual DisplayMode displayMode() const = 0;
    [[nodiscard]] virtual const MonthLayout& shownMonth() const = 0;
    [[nodiscard]] virtual Calendar calendar() const = 0;  // of the display's calendar source
    [[nodiscard]] virtual std::optional<QDateTime> selectedDate() const = 0;
    // The keyboard day when nothing is selected.
    [[nodiscard]] virtual QDateTime selectDay() const = 0;
    [[nodiscard]] virtual MonthKey visibleMonthKey() const = 0;
    // The display state's today (start of the day); none until the state knows it.
    [[nodiscard]] virtual QDateTime displayToday() const { return {}; }
    // Whether the day lies in the grid's range selection (both ends included); the
    // application state adds the span of an open month quick add over several days.
    [[nodiscard]] virtual bool isInMonthRange(const QDateTime& day) const;

    // ---- models and settings ----
    [[nodiscard]] virtual ScheduleModel& schedule() const = 0;
    [[nodiscard]] virtual AccessState& access() const = 0;
    [[nodiscard]] virtual InputSession& panelInput() const = 0;
    [[nodiscard]] virtual MonthDragModel& monthDrag() const = 0;
    [[nodiscard]] virtual MonthStyle monthStyle() const = 0;
    [[nodiscard]] virtual MonthKeyMode monthKeyMode() const = 0;

    // ---- the event writer ----
    // Why the event may not be moved (being saved, calendar missing or read-only, invited);
    // 0 when it may.
    [[nodiscard]] virtual int moveBlockReason(const CalendarEvent& event) const = 0;
    // Starts the writer's month move of an event whose row was pressed on `day`, its block
    // already checked; whether the writer took it.
    virtual bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                               const Calendar& calendar) = 0;
    // The day under the pointer of the month move in progress; none over no day.
    virtual void retargetMonthMove(const std::optional<QDateTime>& day,
                                   const Calendar& calendar) = 0;
    // Ends the move of that event, which then flies back.
    virtual void cancelMove(const QString& eventID) = 0;
    // Abandons whatever the writer is doing.
    virtual void cancelWriterFlow() = 0;
    [[nodiscard]] virtual std::optional<MonthWriterMove> writerMove() const = 0;
    // A week create draft is open (the writer's phase `editing`).
    [[nodiscard]] virtual bool writerEditing() const = 0;
    // The add writer is saving a month quick add.
    [[nodiscard]] virtual bool savingMonthQuickAdd() const = 0;
    // The schedule's events with the writer's settled moves in place: the schedule's own
    // vector while no settled move is among them.
    [[nodiscard]] virtual SharedEvents shownEvents() const = 0;

    // ---- what else is open ----
    [[nodiscard]] virtual bool pickerOpen() const = 0;
    [[nodiscard]] virtual bool detailCardOpen() const = 0;
    [[nodiscard]] virtual bool dayListOpen() const = 0;
    [[nodiscard]] virtual bool searchDetailShown() const = 0;
    [[nodiscard]] virtual bool monthQuickAddOpen() const = 0;
    // The day cell the open month quick add began on, in the panel content's coordinates;
    // none while no month quick add is open.
    [[nodiscard]] virtual std::optional<QRectF> monthQuickAddCell() const { return std::nullopt; }
    [[nodiscard]] virtual bool legendOpen() const = 0;
    [[nodiscard]] virtual bool quickAddHasInput() const = 0;

    // ---- operations of the application state ----
    // Closes the detail card and the day list with the reason `outside`; false when the card
    // stays open to ask first.
    virtual bool dismissDayListAndDetail() = 0;
    virtual void closeMonthQuickAdd() = 0;
    virtual void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                    const QRectF& cell) = 0;
    virtual bool handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                     bool quiet, bool force) = 0;
    // Hands the month drop to the writer, later on the main thread.
    virtual void finishMoveDrag() = 0;
    // What the writer's confirming phase asks; none in other phases.
    [[nodiscard]] virtual std::optional<MonthMoveAsk> moveAsk() const { return std::nullopt; }
    // Answers the writer's move confirmation, later on the main thread; `choice` is a
    // `MoveConfirm::Choice`, which this layer cannot name.
    virtual void answerMoveConfirm(int choice) { static_cast<void>(choice); }
    // Opens the desktop's calendar at the day of `date`; `via` tells from where.
    virtual void openCalendarApp(const QDateTime& date, const QString& via) {
        static_cast<void>(date);
        static_cast<void>(via);
    }
    virtual void selectDate(const QDateTime& day) = 0;
    virtual void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) = 0;
    // ---- the month picker ----
    // The open picker's state; none while it is closed.
    [[nodiscard]] virtual std::optional<MonthPickerState> monthPicker() const {
        return std::nullopt;
    }
    // Replaces the open picker's state (its year and grid); nothing while it is closed.
    virtual void setPicker(const MonthPickerState& picker) { static_cast<void>(picker); }
    // Steps the picker by a year, or a page of years in the year grid.
    virtual void stepMonthPicker(int by) { static_cast<void>(by); }
    // Closes the picker ("pick") and shows that month.
    virtual void pickMonth(int year, int month) {
        static_cast<void>(year);
        static_cast<void>(month);
    }
    // Closes the picker, journalled with `why` ("outside", "esc", …).
    virtual void closeMonthPicker(const QString& why) { static_cast<void>(why); }

    // Closes the panel unless pinned and opens the desktop's calendar privacy settings.
    virtual void openCalendarPrivacySettings() {}
    // Reloads the schedule's shown range, journalled under `reason`.
    virtual void reloadSchedule(const QString& reason) { static_cast<void>(reason); }
    // Opens the detail card of a month grid or list row (via the month), later on the main
    // thread.
    virtual void openEventDetail(const CalendarEvent& event) = 0;

    // ---- keyboard focus of the grid ----
    [[nodiscard]] virtual bool monthKeyFocus() const = 0;
    // False also clears monthListRow.
    virtual void setMonthKeyFocus(bool focused) = 0;
    [[nodiscard]] virtual std::optional<int> monthListRow() const = 0;
    virtual void setMonthListRow(std::optional<int> row) = 0;

    virtual void journal(const JournalLine& line) = 0;
    virtual void announceNavigation(const QString& text) = 0;
};

}  // namespace velmoran
