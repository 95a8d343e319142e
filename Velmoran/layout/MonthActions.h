// What the month models ask of the application: the writer's month moves, the cards, the
// quick add, the picker, the navigation and the grid's focus. The application implements
// it, a test records it; what the month reads is MonthSources'.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/Journal.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {

class MonthActions {
public:
    virtual ~MonthActions() = default;

    // ---- the event writer ----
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
    // Hands the month drop to the writer, later on the main thread.
    virtual void finishMoveDrag() = 0;
    // Answers the writer's move confirmation, later on the main thread; `choice` is a
    // `MoveConfirm::Choice`, which this layer cannot name.
    virtual void answerMoveConfirm(int choice) = 0;

    // ---- cards, quick add and navigation ----
    // Closes the detail card and the day list with the reason `outside`; false when the card
    // stays open to ask first.
    virtual bool dismissDayListAndDetail() = 0;
    virtual void closeMonthQuickAdd() = 0;
    virtual void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                    const QRectF& cell) = 0;
    virtual bool handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                     bool quiet, bool force) = 0;
    virtual void selectDate(const QDateTime& day) = 0;
    virtual void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) = 0;
    // Opens the detail card of a month grid or list row (via the month), later on the main
    // thread.
    virtual void openEventDetail(const CalendarEvent& event) = 0;
    // Opens the desktop's calendar at the day of `date`; `via` tells from where.
    virtual void openCalendarApp(const QDateTime& date, const QString& via) = 0;
    // Closes the panel unless pinned and opens the desktop's calendar privacy settings.
    virtual void openCalendarPrivacySettings() = 0;
    // Reloads the schedule's shown range, journalled under `reason`.
    virtual void reloadSchedule(const QString& reason) = 0;

    // ---- the month picker ----
    // Replaces the open picker's state (its year and grid); nothing while it is closed.
    virtual void setPicker(const MonthPickerState& picker) = 0;
    // Steps the picker by a year, or a page of years in the year grid.
    virtual void stepMonthPicker(int by) = 0;
    // Closes the picker ("pick") and shows that month.
    virtual void pickMonth(int year, int month) = 0;
    // Closes the picker, journalled with `why` ("outside", "esc", …).
    virtual void closeMonthPicker(const QString& why) = 0;

    // ---- keyboard focus of the grid ----
    // False also clears the list row.
    virtual void setMonthKeyFocus(bool focused) = 0;
    virtual void setMonthListRow(std::optional<int> row) = 0;

    virtual void journal(const JournalLine& line) = 0;
    virtual void announceNavigation(const QString& text) = 0;
};

}  // namespace velmoran
