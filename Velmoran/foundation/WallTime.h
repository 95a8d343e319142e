// Wall-clock times resolved with the zone's own transitions, not Qt's defaults: a time that
// a change of offset skips resolves to the first time after the gap, a time that occurs
// twice to its first occurrence.
//
//     // Berlin, 30 March 2025: 02:00 to 03:00 does not exist.
//     resolveWallTime(QDate(2025, 3, 30), QTime(2, 30), berlin)  // 01:00 UTC (03:00 CEST)
//     // 26 October 2025: 02:00 to 03:00 occurs twice.
//     resolveWallTime(QDate(2025, 10, 26), QTime(2, 30), berlin)  // 00:30 UTC (CEST)
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace velmoran {

// The instant, in UTC, at which the zone's clocks show the date and time; none for an
// invalid zone, date or time.
std::optional<QDateTime> resolveWallTime(const QDate& date, const QTime& time,
                                         const QTimeZone& zone);

}  // namespace velmoran
