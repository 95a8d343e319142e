// The all-day events of the shown week as bands across the days they cover, packed into rows.
// The band area shows at most three rows; when more are needed, the third row is given to
// per-day counts of the bands not drawn, so only rows 0 and 1 keep their bands.
//
//     // Monday–Tuesday from the week before, and one event on each of Monday and Tuesday:
//     WeekAllDayLayout::make(events, week, calendar)
//     //   bands: {0–1, row 0, continuesBefore}, {0–0, row 1}, {1–1, row 2}; rows 3
#pragma once

#include <array>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "layout/WeekRange.h"

namespace velmoran {

struct WeekAllDayBand {
    CalendarEvent event;
    int firstIndex = 0;            // the first day of the week covered, 0 to 6
    int lastIndex = 0;             // the last, firstIndex to 6
    int row = 0;                   // 0 at the top
    bool continuesBefore = false;  // the event starts before the week
    bool continuesAfter = false;   // the event ends after the week

    bool operator==(const WeekAllDayBand&) const = default;
};

struct WeekAllDayLayout {
    static constexpr int maxRows = 3;

    std::vector<WeekAllDayBand> bands;  // the bands drawn, in packing order
    bool overflows = false;             // more than three rows were needed
    // Per day, the bands not drawn that cover it; all zero without overflow.
    std::array<int, WeekRange::dayCount> hiddenCounts{};
    int rows = 0;  // rows the band area shows: those used, or 3 with overflow

    // The all-day events of `events` that touch the week, earlier start first, then the
    // longer, then the smaller id; each in the lowest row whose last band ends on an earlier
    // day.
    [[nodiscard]] static WeekAllDayLayout make(const std::vector<CalendarEvent>& events,
                                               const WeekRange& week, const Calendar& calendar);

    bool operator==(const WeekAllDayLayout&) const = default;
};

}  // namespace velmoran
