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
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);

    QList<QDateTime> instants;
    const auto tryOffset = [&](int offset) {
        const QDateTime instant = wall.addSecs(-offset);
        if (zone.offsetFromUtc(instant) == offset && !instants.contains(instant)) {
            instants.append(instant);
        }
    };
    tryOffset(zone.offsetFromUtc(from));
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

}  // namespace velmoran
