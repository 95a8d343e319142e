#include "layout/SpokenTitle.h"

namespace velmoran {

QString spokenTitle(const WeekRange& week, const Calendar& calendar) {
    const WeekRange::TitleParts parts = week.titleParts(calendar);
    return parts.year + QStringLiteral("년 ") + parts.range;
}

}  // namespace velmoran
