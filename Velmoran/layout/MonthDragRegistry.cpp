/*
 * Answers hit tests by pairing two tables per kind of view: one says what a key shows, the other
 * where it is. The searches walk the info table and look each frame up by key, so an entry counts
 * only when both halves have been reported, in either order. Overflow rows have frames alone and
 * are tested without a month.
 */
#include "layout/MonthDragRegistry.h"

namespace velmoran {
namespace {

template <typename T>
std::optional<MonthDragRegistry::Hit<T>> firstHit(const QHash<QUuid, T>& info,
                                                  const QHash<QUuid, QRectF>& frames,
                                                  const QPointF& point, const MonthKey& month) {
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        if (!(it.value().month == month)) continue;
        const auto frame = frames.constFind(it.key());
        // QHash has no fixed order, so if frames of one month overlap, either entry may be the one
        // returned.
        if (frame == frames.cend() || !halfOpenContains(*frame, point)) continue;
        return MonthDragRegistry::Hit<T>{it.value(), *frame};
    }
    return std::nullopt;
}

}  // namespace

// Cells at x 0 to 100 and 100 to 200 share an edge; a point at x = 100 belongs to the second
// alone. Normalizing first lets a rectangle with negative width or height be tested by the area it
// covers.
bool halfOpenContains(const QRectF& rect, const QPointF& point) {
    const QRectF r = rect.normalized();
    return point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() &&
           point.y() < r.bottom();
}

// Both halves go together: cellFrame() stops at the first matching info, so an entry left without
// its frame could hide another cell showing the same day.
void MonthDragRegistry::removeCell(const QUuid& key) {
    cellFrames.remove(key);
    cellInfo.remove(key);
}

void MonthDragRegistry::removeRow(const QUuid& key) {
    rowFrames.remove(key);
    rowInfo.remove(key);
}

std::optional<MonthDragRegistry::Hit<MonthDragRegistry::Row>> MonthDragRegistry::row(
    const QPointF& point, const MonthKey& month) const {
    return firstHit(rowInfo, rowFrames, point, month);
}

std::optional<MonthDragRegistry::Hit<MonthDragRegistry::Cell>> MonthDragRegistry::cell(
    const QPointF& point, const MonthKey& month) const {
    return firstHit(cellInfo, cellFrames, point, month);
}

bool MonthDragRegistry::hitsMore(const QPointF& point) const {
    for (const QRectF& frame : moreFrames) {
        if (halfOpenContains(frame, point)) return true;
    }
    return false;
}

std::optional<QRectF> MonthDragRegistry::cellFrame(const QDateTime& day,
                                                   const MonthKey& month) const {
    for (auto it = cellInfo.cbegin(); it != cellInfo.cend(); ++it) {
        if (it.value().day != day || !(it.value().month == month)) continue;
        const auto frame = cellFrames.constFind(it.key());
        if (frame == cellFrames.cend()) return std::nullopt;
        return *frame;
    }
    return std::nullopt;
}

}  // namespace velmoran
