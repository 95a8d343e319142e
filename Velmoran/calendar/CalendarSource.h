// The one notion of the calendar for the whole app: a Gregorian calendar with the user's time
// zone, first weekday, minimum days in the first week and locale, made afresh on every call
// so that it follows the system's settings. Launch-time overrides may fix the first weekday
// or the time zone.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace velmoran {

struct TestHooks;

// A Gregorian calendar (Qt's dates are Gregorian throughout) and the settings that go with it.
struct Calendar {
    QTimeZone timeZone;
    int firstWeekday = 1;  // 1 Sunday … 7 Saturday
    int minimumDaysInFirstWeek = 1;
    QLocale locale;

    // The civil date of an instant in this calendar's zone.
    QDate date(const QDateTime& instant) const;
    // The first instant of a day (later than midnight when the zone skips midnight).
    QDateTime startOfDay(const QDate& day) const;
    QDateTime startOfDay(const QDateTime& instant) const { return startOfDay(date(instant)); }
};

// The system's calendar with the overrides that are given: first weekday (1 Sunday … 7
// Saturday) and time zone.
Calendar layoutCalendar(std::optional<int> firstWeekday, std::optional<QTimeZone> timeZone);

struct CalendarSource {
    // A fresh calendar on every call; safe from any thread (it holds only fixed values).
    std::function<Calendar()> calendar;

    static CalendarSource system(std::optional<int> firstWeekday = std::nullopt,
                                 std::optional<QTimeZone> timeZone = std::nullopt);
    // First weekday from the hooks' firstWeekday, else Monday for the fixture
    // "builtin:search-week-mon"; time zone from the hooks' timeZone.
    static CalendarSource fromHooks(const TestHooks& hooks);
};

}  // namespace velmoran
