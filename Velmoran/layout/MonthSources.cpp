#include "layout/MonthSources.h"

#include "layout/MonthDragModel.h"

namespace velmoran {

bool isInMonthRange(const MonthSources& reads, const QDateTime& day) {
    const auto contains = [&day](const MonthRange& range) {
        return range.first <= day && day <= range.last;
    };
    // A range dragged over the grid is the one shown while it lasts.
    if (const std::optional<MonthRange>& range = reads.drag.range()) return contains(*range);
    const std::optional<MonthRange> span = reads.open.monthQuickAddSpan();
    return span && contains(*span);
}

}  // namespace velmoran
