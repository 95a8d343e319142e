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
    return {date.year(), date.month(), date.day(), time.hour(), time.minute()};
}

size_t qHash(const WallTime& wall, size_t seed) noexcept {
    return qHashMulti(seed, wall.year, wall.month, wall.day, wall.hour, wall.minute);
}

}  // namespace velmoran
