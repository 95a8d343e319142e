// The title of the shown period that is announced after every page, one overload per kind of
// period the display shows.
//
//     spokenTitle(march2026)                     // "2026년 3월"
//     spokenTitle(weekOf3March2025, calendar)    // "2025년 3월 3일 – 9일"
//     spokenTitle(weekOf29December, calendar)    // "2025–2026년 12월 29일 – 1월 4일"
#pragma once

#include <QString>

#include "layout/MonthLayout.h"
#include "layout/WeekRange.h"

namespace velmoran {

// The month's year and month.
[[nodiscard]] QString spokenTitle(const MonthLayout& month);

// The week's year text, "년 " and its range text: the header's full title of the week.
[[nodiscard]] QString spokenTitle(const WeekRange& week, const Calendar& calendar);

}  // namespace velmoran
