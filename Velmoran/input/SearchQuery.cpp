/*
 * Moves dates and clock times between Qt's instants and the core's wall-clock fields.
 * WallTime::make shifts an instant into the calendar's zone, and dayStart goes from the stored
 * date back to the first instant of that day; both convert the year, since Qt has no year 0. The
 * two range checks compare the fields alone and need no zone.
 */
#include "input/SearchQuery.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <tuple>

namespace velmoran {

WallTime WallTime::make(const QDateTime& instant, const Calendar& calendar) {
    if (!instant.isValid() || !calendar.timeZone.isValid()) return {};
    const QDateTime local = instant.toTimeZone(calendar.timeZone);
    const QDate date = local.date();
    const QTime time = local.time();
    if (!date.isValid() || !time.isValid()) return {};
    // Years count as the core counts them, with a year 0 for 1 BC.
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    return {year, date.month(), date.day(), time.hour(), time.minute()};
}

QDateTime WallTime::dayStart(const Calendar& calendar) const {
    // Back from the core's years, which count a year 0 for 1 BC.
    const std::int64_t qtYear = year <= 0 ? year - 1 : year;
    // The core's year 0 reaches QDate as -1, and its -1 as -2.
    const QDate date(static_cast<int>(qtYear), static_cast<int>(month), static_cast<int>(day));
    const QDateTime start =
        date.isValid() && calendar.timeZone.isValid() ? calendar.startOfDay(date) : QDateTime();
    return start.isValid() ? start : QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
}

size_t qHash(const WallTime& wall, size_t seed) noexcept {
    return qHashMulti(seed, wall.year, wall.month, wall.day, wall.hour, wall.minute);
}

bool isLaterMidnight(const WallTime& start, const WallTime& end) {
    return std::tuple(end.year, end.month, end.day) >
               std::tuple(start.year, start.month, start.day) &&
           end.hour == 0 && end.minute == 0;
}

bool SearchQuery::isWholeMonth() const {
    const auto atFirstMidnight = [](const WallTime& wall) {
        return wall.day == 1 && wall.hour == 0 && wall.minute == 0;
    };
    // Months are numbered straight through, so a year's end needs no case of its own: December
    // 2025 is 24312 and January 2026 is 24313.
    const auto monthNumber = [](const WallTime& wall) { return wall.year * 12 + wall.month; };
    return atFirstMidnight(rangeStart) && atFirstMidnight(rangeEnd) &&
           monthNumber(rangeEnd) - monthNumber(rangeStart) == 1;
}

}  // namespace velmoran
