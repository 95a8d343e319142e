// What the panel's calendar shows: month or week, the month grid and the shown week, today,
// the selected day and the token that scrolls the week grid back. Every layout is made with a
// fresh calendar from the calendar source, so first weekday and time zone follow the settings.
//
//     DisplayState display(now, calendarSource, DisplayMode::month);
//     display.visibleID();                            // "2025-3"; "week-2025-03-02" by week
//     if (display.wouldChange(target, now)) display.show(target, now);
//     display.rebuild(now);                           // after a time-zone change
//
// Main thread only. Each field notifies only when its value really changes.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKey.h"
#include "layout/MonthKeyNav.h"
#include "layout/MonthLayout.h"
#include "layout/WeekRange.h"

namespace velmoran {

class DisplayState : public QObject {
    Q_OBJECT
    /// Month or week.
    Q_PROPERTY(velmoran::DisplayMode mode READ mode NOTIFY modeChanged)
    /// The month grid; moved only in month mode.
    Q_PROPERTY(velmoran::MonthLayout month READ month NOTIFY monthChanged)
    /// The shown week; moved only in week mode.
    Q_PROPERTY(velmoran::WeekRange week READ week NOTIFY weekChanged)
    /// The start of the current day in the display calendar.
    Q_PROPERTY(QDateTime today READ today NOTIFY todayChanged)
    /// The start of the day the user picked; none when nothing is picked.
    Q_PROPERTY(std::optional<QDateTime> selectedDate READ selectedDate WRITE setSelectedDate NOTIFY
                   selectedDateChanged)
    /// Grows by one each time the week grid should scroll back to its start.
    Q_PROPERTY(
        qint64 weekScrollResetToken READ weekScrollResetToken NOTIFY weekScrollResetTokenChanged)

public:
    using Mode = DisplayMode;
    // shift n (months or weeks), a month, or today.
    using Target = NavigationTarget;

    DisplayState(const QDateTime& now, CalendarSource calendarSource, Mode mode,
                 QObject* parent = nullptr);

    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] const MonthLayout& month() const { return month_; }
    [[nodiscard]] const WeekRange& week() const { return week_; }
    [[nodiscard]] const QDateTime& today() const { return today_; }
    [[nodiscard]] const std::optional<QDateTime>& selectedDate() const { return selectedDate_; }
    [[nodiscard]] qint64 weekScrollResetToken() const { return weekScrollResetToken_; }
    [[nodiscard]] const CalendarSource& calendarSource() const { return calendarSource_; }
    [[nodiscard]] const Calendar& layoutCalendar() const { return layoutCalendar_; }
    // A fresh calendar of the source.
    [[nodiscard]] Calendar calendar() const { return calendarSource_.calendar(); }

    // The month looked at: in week mode the month of the week's seventh day.
    [[nodiscard]] MonthKey visibleMonthKey() const;
    [[nodiscard]] MonthKey todayMonthKey() const;
    // What the view covers; the schedule is loaded for it.
    [[nodiscard]] DateInterval visibleInterval() const;
    // "2025-3" by month, "week-2025-03-02" by week: changes exactly with the shown period.
    [[nodiscard]] QString visibleID() const;
    // The day month keys start from: the selection, else today in the shown month, else the
    // shown month's first day (never a leading day of the month before).
    [[nodiscard]] QDateTime selectDay() const;

    [[nodiscard]] bool wouldChange(const Target& target, const QDateTime& now) const;
    // Moves the field of the current mode and clears the selection.
    void show(const Target& target, const QDateTime& now);
    void setMode(Mode mode);
    // Shows the period holding the date and selects its day.
    void reveal(const QDateTime& date);
    void resetToToday(const QDateTime& now);
    // Lays everything out again with the calendar's new time zone; the shown month, the
    // calendar day of the week's fourth day and the selected calendar day stay.
    void rebuild(const QDateTime& now);
    void setToday(const QDateTime& today);
    void setSelectedDate(const std::optional<QDateTime>& date);

    // The same calendar day as `date` in `from`, at its start in `to`.
    [[nodiscard]] static QDateTime carryDay(const QDateTime& date, const Calendar& from,
                                            const Calendar& to);

Q_SIGNALS:
    void modeChanged();
    void monthChanged();
    void weekChanged();
    void todayChanged();
    void selectedDateChanged();
    void weekScrollResetTokenChanged();

private:
    void setMonth(const MonthLayout& month);
    void setWeek(const WeekRange& week);
    void raiseWeekScrollResetToken();
    [[nodiscard]] WeekRange weekForMonth(const MonthKey& key, const QDateTime& now,
                                         const Calendar& calendar) const;

    CalendarSource calendarSource_;
    Calendar layoutCalendar_;
    Mode mode_;
    MonthLayout month_;
    WeekRange week_;
    QDateTime today_;
    std::optional<QDateTime> selectedDate_;
    qint64 weekScrollResetToken_ = 0;
};

}  // namespace velmoran
