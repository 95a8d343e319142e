// The title of the shown period: the header's two parts and the one-line form that is
// announced after every page, one overload per kind of period the display shows.
//
//     spokenTitle(march2026)                     // "2026년 3월"
//     spokenTitle(weekOf3March2025, calendar)    // "2025년 3월 3일 – 9일"
//     spokenTitle(weekOf29December, calendar)    // "2025–2026년 12월 29일 – 1월 4일"
//     headerTitleParts(DisplayMode::month, march2026, week, calendar)
//                                                // {"3월", "2026", "2026년 3월"}
#pragma once

#include <QString>

#include "foundation/PreferenceEnums.h"
#include "layout/MonthLayout.h"
#include "layout/WeekRange.h"

namespace velmoran {

// The header's title: the large part, the smaller year beside it, and the spoken line.
struct HeaderTitleParts {
    QString main;  // "3월", "3월 2일 – 8일"
    QString year;  // "2026", "2025–2026"
    QString full;  // "2026년 3월", "2026년 3월 2일 – 8일"

    bool operator==(const HeaderTitleParts&) const = default;
};

// The month's year and month.
[[nodiscard]] QString spokenTitle(const MonthLayout& month);

// The week's year text, "년 " and its range text: the header's full title of the week.
[[nodiscard]] QString spokenTitle(const WeekRange& week, const Calendar& calendar);

// The title of the display's period: the month in month mode, else the week, whose days are
// read in `calendar`.
[[nodiscard]] HeaderTitleParts headerTitleParts(DisplayMode mode, const MonthLayout& month,
                                                const WeekRange& week, const Calendar& calendar);

}  // namespace velmoran
