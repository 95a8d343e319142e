// Where the event being moved would land, as the week card draws it lifted: one block per day
// its new times cover on the timeline, or its band in the all-day row. Nothing without a
// target, for the other kind of event, or outside the shown week.
//
//     weekMovePreviews(move, week, {geometry, calendar, true})
//     //   23:00 to 01:00: a block 837–872 on the first day and 8–43 on the next
#pragma once

#include <vector>

#include "calendar/CalendarSource.h"
#include "layout/WeekGeometry.h"
#include "layout/WeekRange.h"
#include "views/week/WeekRecords.h"
#include "views/week/WeekSources.h"

namespace velmoran {

struct WeekPreviewPlace {
    const WeekGeometry& geometry;
    const Calendar& calendar;
    bool uses24Hour = true;
};

// The timed blocks, each with the time lines that fit its width and height.
[[nodiscard]] std::vector<WeekMovePreviewRecord> weekMovePreviews(const WeekActiveMove& move,
                                                                  const WeekRange& week,
                                                                  const WeekPreviewPlace& place);
// The all-day bands, titled "제목 없음" when the event has no title.
[[nodiscard]] std::vector<WeekMovePreviewRecord> weekAllDayMovePreviews(
    const WeekActiveMove& move, const WeekRange& week, const WeekPreviewPlace& place);

}  // namespace velmoran
