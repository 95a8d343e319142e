#include "input/SearchQuery.h"

#include <QDate>
#include <QTime>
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

size_t qHash(const WallTime& wall, size_t seed) noexcept {
    return qHashMulti(seed, wall.year, wall.month, wall.day, wall.hour, wall.minute);
}

}  // namespace velmoran
