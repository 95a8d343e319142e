/*
 * Fills the header's two title parts and the spoken line in one function, from which both one-line
 * overloads take their text, so what is announced matches what is shown.
 */
#include "layout/SpokenTitle.h"

namespace velmoran {

QString spokenTitle(const MonthLayout& month) {
    // The empty week and calendar are placeholders: month mode returns before either is read.
    return headerTitleParts(DisplayMode::month, month, {}, {}).full;
}

QString spokenTitle(const WeekRange& week, const Calendar& calendar) {
    return headerTitleParts(DisplayMode::week, {}, week, calendar).full;
}

HeaderTitleParts headerTitleParts(DisplayMode mode, const MonthLayout& month, const WeekRange& week,
                                  const Calendar& calendar) {
    if (mode == DisplayMode::month) {
        return {QStringLiteral("%1월").arg(month.month), QString::number(month.year),
                QStringLiteral("%1년 %2월").arg(month.year).arg(month.month)};
    }
    const WeekRange::TitleParts parts = week.titleParts(calendar);
    return {parts.range, parts.year, parts.year + QStringLiteral("년 ") + parts.range};
}

}  // namespace velmoran
