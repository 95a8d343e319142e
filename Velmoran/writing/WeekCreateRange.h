// The week timeline's geometry as the pointer meets it: the range swept by a create drag or
// a click, the dates of a range, the day column under x, the edge auto-scroll speed and the
// drop zone of a move.
//
// The pointer meets the timeline's scale (layout/WeekSegment.h) in 15-minute steps; minutes of
// a day run from 0 to 1440.
//
//     WeekCreateRange::fromDrag(2, 44, 62)   // {2, 60, 90}: 01:00–01:30 on the third day
//     WeekCreateRange::fromClick(2, 60, 866) // {2, 1425, 1440}
//     minuteRangeText(540, 1440)             // "09:00–24:00"
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

#include "calendar/CalendarSource.h"
#include "layout/WeekRange.h"
#include "layout/WeekSegment.h"

namespace velmoran {

// The nearest quarter hour to a y in the timeline's content, an exact half going to the later
// one, limited to 0…1440.
int weekSlotMinute(double y);

struct WeekCreateRange {
    int dayIndex = 0;     // in the shown week, 0 to 6
    int startMinute = 0;  // from the start of that day
    int endMinute = 0;    // 1440 is the end of the day

    // The slots under the drag's start and current y, in either order; at least one slot.
    static WeekCreateRange fromDrag(int dayIndex, double startY, double currentY);
    // `duration` minutes (at least 15) from the quarter hour the click lies in.
    static WeekCreateRange fromClick(int dayIndex, int duration, double y);

    // The start and end instants on the week's day; the index must be one of its days.
    [[nodiscard]] std::pair<QDateTime, QDateTime> times(const WeekRange& week,
                                                        const Calendar& calendar) const;

    bool operator==(const WeekCreateRange&) const = default;
};

// Minute `minute` of the day that starts at `day`: a wall time the day skips gives the time
// as far past the gap as it lay in it (02:30 in a 02:00–03:00 gap is 03:30), one the day has
// twice the first; 1440 or more the start of the next day.
QDateTime dateOfMinute(const QDateTime& day, int minute, const Calendar& calendar);

// "09:00–10:30"; the end minute 1440 reads 24:00.
QString minuteRangeText(int startMinute, int endMinute);

// The day column under x (in the week card's coordinates less a point) for a column width,
// after the time gutter of the clock style; none over the gutter and past the seventh column.
std::optional<int> weekDayIndex(double x, double columnWidth);
std::optional<int> weekDayIndex(double x, double columnWidth, bool uses24Hour);

// Points per second to scroll the visible area of height `height` with the pointer at y:
// up (negative) within 24 points of the top, down within 24 of the bottom, up to 360.
double weekEdgeScrollSpeed(double y, double height);

// Where the pointer is during a week move.
struct WeekDropZone {
    struct Timeline {
        int dayIndex = 0;
        double contentY = 0;  // the pointer's y in the timeline's content
        bool operator==(const Timeline&) const = default;
    };
    struct AllDay {
        int dayIndex = 0;
        bool operator==(const AllDay&) const = default;
    };
    struct Outside {
        bool operator==(const Outside&) const = default;
    };

    static WeekDropZone timeline(int dayIndex, double contentY) {
        return {Timeline{dayIndex, contentY}};
    }
    static WeekDropZone allDay(int dayIndex) { return {AllDay{dayIndex}}; }
    static WeekDropZone outside() { return {Outside{}}; }

    std::variant<Timeline, AllDay, Outside> value = Outside{};

    bool operator==(const WeekDropZone&) const = default;
};

}  // namespace velmoran
