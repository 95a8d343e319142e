/*
 * Holds a month grid and a week together with today, the selected day and a scroll token, and
 * decides which period a navigation lands on. In month mode show() moves the grid, in week mode
 * the week; setMode() derives the period of the mode it enters, while resetToToday() and rebuild()
 * renew both. The setters hand their field and its signal to assignIfChanged. Layouts come from a
 * calendar fetched per call, whereas layoutCalendar_ stays the one of the last rebuild, so that
 * rebuild() can still read the old dates in their old zone.
 */
#include "app/DisplayState.h"

#include <variant>

#include "foundation/AssignIfChanged.h"
#include "layout/DayKey.h"

namespace velmoran {

namespace {

// An invalid day gives {0, 0}; month 0 matches no real month, so comparing it with a valid key
// fails.
MonthKey monthKeyOf(const QDateTime& date, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    if (!day.isValid()) return {0, 0};
    return {day.year(), day.month()};
}

}  // namespace

// Members initialise in the order of their declaration: the source first, then the calendar taken
// from it, then the layouts made with that calendar. Reordering the fields in the class would read
// unbuilt ones.
DisplayState::DisplayState(const QDateTime& now, CalendarSource calendarSource, Mode mode,
                           QObject* parent)
    : QObject(parent),
      calendarSource_(std::move(calendarSource)),
      layoutCalendar_(calendarSource_.calendar()),
      mode_(mode),
      month_(MonthLayout::containing(now, layoutCalendar_)),
      week_(WeekRange::containing(now, layoutCalendar_)),
      today_(layoutCalendar_.startOfDay(now)) {}

// A week from 2025-03-30 to 2025-04-05 counts as April, by its last day. If that day is invalid,
// the month grid answers even in week mode.
MonthKey DisplayState::visibleMonthKey() const {
    if (mode_ == Mode::month) return {month_.year, month_.month};
    const QDate last = calendar().date(week_.days.back());
    if (!last.isValid()) return {month_.year, month_.month};
    return {last.year(), last.month()};
}

MonthKey DisplayState::todayMonthKey() const { return monthKeyOf(today_, calendar()); }

DateInterval DisplayState::visibleInterval() const {
    if (mode_ == Mode::week) return {week_.days.front(), week_.end};
    return {month_.startDate(), month_.endDate};
}

QString DisplayState::visibleID() const {
    if (mode_ == Mode::week) {
        return QStringLiteral("week-") + dayKeyString(week_.days.front(), calendar());
    }
    return QString::number(month_.year) + u'-' + QString::number(month_.month);
}

// Today wins only as a day of the shown month: with April shown and today March 31 in its leading
// row, the walk skips it and returns April 1.
QDateTime DisplayState::selectDay() const {
    if (selectedDate_) return *selectedDate_;
    std::optional<QDateTime> first;
    for (const auto& row : month_.weeks) {
        for (const MonthLayout::Day& day : row) {
            if (!day.isInMonth) continue;
            if (day.date == today_) return today_;
            if (!first) first = day.date;
        }
    }
    return first.value_or(today_);
}

// The month holding now opens on the current week, other months on the week of their first day. A
// seven-day week holding the 1st also ends in that month, so visibleMonthKey() then names the
// month asked for.
WeekRange DisplayState::weekForMonth(const MonthKey& key, const QDateTime& now,
                                     const Calendar& calendar) const {
    if (monthKeyOf(now, calendar) == key) return WeekRange::containing(now, calendar);
    QDateTime first = calendar.startOfDay(QDate(key.year, key.month, 1));
    if (!first.isValid()) first = now;
    return WeekRange::containing(first, calendar);
}

// Mirrors the branches of show() and must change with them. It compares periods only; the
// selection that show() clears plays no part.
bool DisplayState::wouldChange(const Target& target, const QDateTime& now) const {
    const Calendar cal = calendar();
    if (const auto* shift = std::get_if<Target::Shift>(&target.value)) return shift->count != 0;
    if (const auto* key = std::get_if<MonthKey>(&target.value)) {
        if (mode_ == Mode::month) return visibleMonthKey() != *key;
        return weekForMonth(*key, now, cal) != week_;
    }
    if (mode_ == Mode::month) return visibleMonthKey() != monthKeyOf(now, cal);
    return WeekRange::containing(now, cal) != week_;
}

void DisplayState::show(const Target& target, const QDateTime& now) {
    // Cleared before the move, so a listener to the month or week signal already finds no
    // selection.
    setSelectedDate(std::nullopt);
    const Calendar cal = calendar();
    const bool byWeek = mode_ == Mode::week;
    if (const auto* shift = std::get_if<Target::Shift>(&target.value)) {
        if (byWeek) {
            setWeek(week_.offset(shift->count, cal));
        } else {
            setMonth(month_.offset(shift->count, cal));
        }
    } else if (const auto* key = std::get_if<MonthKey>(&target.value)) {
        if (byWeek) {
            setWeek(weekForMonth(*key, now, cal));
        } else {
            setMonth(MonthLayout::make(key->year, key->month, cal));
        }
    } else if (byWeek) {
        setWeek(WeekRange::containing(now, cal));
    } else {
        setMonth(MonthLayout::containing(now, cal));
    }
}

void DisplayState::setMode(Mode mode) {
    if (mode == mode_) return;
    const Calendar cal = calendar();
    if (mode == Mode::week) {
        // Nothing selected means the week of today, whatever month was being shown.
        setWeek(WeekRange::containing(selectedDate_.value_or(today_), cal));
        raiseWeekScrollResetToken();
    } else {
        setMonth(MonthLayout::containing(week_.days.front(), cal));
    }
    // Set after the layout, so a listener to modeChanged finds the new mode's period in place.
    mode_ = mode;
    Q_EMIT modeChanged();
}

void DisplayState::reveal(const QDateTime& date) {
    const Calendar cal = calendar();
    const QDateTime day = cal.startOfDay(date);
    if (mode_ == Mode::week) {
        setWeek(WeekRange::containing(day, cal));
        raiseWeekScrollResetToken();
    } else {
        setMonth(MonthLayout::containing(day, cal));
    }
    setSelectedDate(day);
}

void DisplayState::resetToToday(const QDateTime& now) {
    const Calendar cal = calendar();
    setToday(cal.startOfDay(now));
    setMonth(MonthLayout::containing(now, cal));
    setWeek(WeekRange::containing(now, cal));
    setSelectedDate(std::nullopt);
    if (mode_ == Mode::week) raiseWeekScrollResetToken();
}

// The month is plain numbers and needs no conversion, but the week and the selection are moments
// whose calendar day depends on the zone. Hence layoutCalendar_ is replaced last.
void DisplayState::rebuild(const QDateTime& now) {
    const Calendar old = layoutCalendar_;
    const Calendar fresh = calendar();
    setToday(fresh.startOfDay(now));
    setMonth(MonthLayout::make(month_.year, month_.month, fresh));
    // The middle day keeps most of the week when the first weekday changes: March 2 to 8, Sunday
    // first, carries March 5 and becomes March 3 to 9, Monday first.
    setWeek(WeekRange::containing(carryDay(week_.days[3], old, fresh), fresh));
    if (selectedDate_) setSelectedDate(carryDay(*selectedDate_, old, fresh));
    layoutCalendar_ = fresh;
}

void DisplayState::setToday(const QDateTime& today) {
    assignIfChanged(this, today_, today, &DisplayState::todayChanged);
}

void DisplayState::setSelectedDate(const std::optional<QDateTime>& date) {
    assignIfChanged(this, selectedDate_, date, &DisplayState::selectedDateChanged);
}

void DisplayState::setMonth(const MonthLayout& month) {
    assignIfChanged(this, month_, month, &DisplayState::monthChanged);
}

void DisplayState::setWeek(const WeekRange& week) {
    assignIfChanged(this, week_, week, &DisplayState::weekChanged);
}

// Signals even when the week stays the same, which setWeek() would not.
void DisplayState::raiseWeekScrollResetToken() {
    ++weekScrollResetToken_;
    Q_EMIT weekScrollResetTokenChanged();
}

// Midnight of March 5 in Seoul is still March 4 in New York; reading the day in `from` first keeps
// it March 5. If that day has no valid start in `to`, the moment's own day there is used.
QDateTime DisplayState::carryDay(const QDateTime& date, const Calendar& from, const Calendar& to) {
    const QDateTime carried = to.startOfDay(from.date(date));
    return carried.isValid() ? carried : to.startOfDay(date);
}

}  // namespace velmoran
