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

// Minutes of a day on the clock; days with a change of offset are still drawn and counted so.
inline constexpr int minutesPerDay = 1440;

// The instant, in UTC, at which the zone's clocks show the date and time; none for an
// invalid zone, date or time.
std::optional<QDateTime> resolveWallTime(const QDate& date, const QTime& time,
                                         const QTimeZone& zone);

// How a typed wall time met the zone's clocks.
enum class WallTimeFit { exact, pastGap, firstOfTwo };

struct TypedWallTime {
    QDateTime instant;
    WallTimeFit fit = WallTimeFit::exact;
    bool operator==(const TypedWallTime&) const = default;
};

// A wall time read the way typed times are: a time a change of offset skips moves forward by
// the gap's length (Berlin, 30 March 2025: 02:30 reads as 03:30 CEST), a time that occurs
// twice takes its first occurrence; with which of these it took. None for an invalid zone,
// date or time.
std::optional<TypedWallTime> readTypedWallTime(const QDate& date, const QTime& time,
                                               const QTimeZone& zone);

}  // namespace velmoran
