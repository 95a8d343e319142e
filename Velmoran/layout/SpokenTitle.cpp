#include "layout/SpokenTitle.h"

namespace velmoran {

QString spokenTitle(const MonthLayout& month) {
    return QStringLiteral("%1년 %2월").arg(month.year).arg(month.month);
}

QString spokenTitle(const WeekRange& week, const Calendar& calendar) {
    const WeekRange::TitleParts parts = week.titleParts(calendar);
    return parts.year + QStringLiteral("년 ") + parts.range;
}

}  // namespace velmoran
