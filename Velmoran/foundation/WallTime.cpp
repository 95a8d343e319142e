#include "foundation/WallTime.h"

#include <QList>
#include <algorithm>

namespace velmoran {
namespace {

// Offsets never change by more than a day, so every offset that can meet the wall time is
// in force within a day of it.
constexpr qint64 searchSeconds = 86'400;

}  // namespace

std::optional<QDateTime> resolveWallTime(const QDate& date, const QTime& time,
                                         const QTimeZone& zone) {
    if (!zone.isValid() || !date.isValid() || !time.isValid()) return std::nullopt;
    // The wall time written as if it were UTC: instant = wall - offset.
    const QDateTime wall(date, time, Qt::UTC);
    const QDateTime from = wall.addSecs(-searchSeconds);
    const QDateTime to = wall.addSecs(searchSeconds);
    // The same offset a day either side: no change meets the wall time, and asking the zone
    // for its transitions, the slow part, is not needed.
    const int offsetBefore = zone.offsetFromUtc(from);
    if (offsetBefore == zone.offsetFromUtc(to)) {
        const QDateTime instant = wall.addSecs(-offsetBefore);
        if (zone.offsetFromUtc(instant) == offsetBefore) return instant;
    }
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);

    QList<QDateTime> instants;
    const auto tryOffset = [&](int offset) {
        const QDateTime instant = wall.addSecs(-offset);
        if (zone.offsetFromUtc(instant) == offset && !instants.contains(instant)) {
            instants.append(instant);
        }
    };
    tryOffset(offsetBefore);
    for (const QTimeZone::OffsetData& change : changes) tryOffset(change.offsetFromUtc);
    if (!instants.isEmpty()) return *std::min_element(instants.begin(), instants.end());

    // In a gap: the change that opened it is the first instant after it.
    for (const QTimeZone::OffsetData& change : changes) {
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        if (change.atUtc.addSecs(before) <= wall &&
            wall < change.atUtc.addSecs(change.offsetFromUtc)) {
            return change.atUtc.toUTC();
        }
    }
    return std::nullopt;
}

std::optional<TypedWallTime> readTypedWallTime(const QDate& date, const QTime& time,
                                               const QTimeZone& zone) {
    if (!zone.isValid() || !date.isValid() || !time.isValid()) return std::nullopt;
    const QDateTime wall(date, time, Qt::UTC);
    const int offsetBefore = zone.offsetFromUtc(wall.addSecs(-searchSeconds));
    const int offsetAfter = zone.offsetFromUtc(wall.addSecs(searchSeconds));
    QList<QDateTime> instants;
    for (const int offset : {offsetBefore, offsetAfter}) {
        const QDateTime instant = wall.addSecs(-offset);
        if (zone.offsetFromUtc(instant) == offset && !instants.contains(instant)) {
            instants.append(instant);
        }
    }
    if (instants.isEmpty()) return TypedWallTime{wall.addSecs(-offsetBefore), WallTimeFit::pastGap};
    if (instants.size() == 1) return TypedWallTime{instants.front(), WallTimeFit::exact};
    return TypedWallTime{*std::min_element(instants.begin(), instants.end()),
                         WallTimeFit::firstOfTwo};
}

}  // namespace velmoran
