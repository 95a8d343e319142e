// Timed events cut into one piece per day of the shown week, placed on the week timeline.
//
// The timeline's scale, shared by everything that draws on it or reads a pointer from it:
// minute m of a day lies at y = m ÷ 60 × 36 + 8 points (midnight at 8, noon at 440, the next
// midnight at 872). A block leaves a 1-point gap at each end that lies inside the day and is
// never shorter than 18 points, half an hour.
//
//     // 22:00 Monday to 02:00 Tuesday:
//     WeekSegment::split(events, week, calendar)
//     //   [0]: 1320–1440, clippedBottom     [1]: 0–120, clippedTop
//     // a 10-minute event at 09:00: blockTop 333, blockBottom 351 (not 337)
//
// The off-screen queries take the visible part of the timeline as its top and bottom edge
// in timeline points; a block counts as above when its bottom is at or above the top edge and
// as below when its top is at or below the bottom edge.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "layout/WeekRange.h"

namespace velmoran {

inline constexpr double weekPointsPerHour = 36;
inline constexpr double weekTopInset = 8;
inline constexpr double weekMinutesPerDay = 1440;
inline constexpr double weekMinimumBlockHeight = 18;

// The y of minute `minute` of a day on the timeline.
[[nodiscard]] constexpr double weekTimelineY(double minute) {
    return minute / 60 * weekPointsPerHour + weekTopInset;
}

// The part of one timed event that falls on one day of the week.
struct WeekSegment {
    CalendarEvent event;
    int dayIndex = 0;            // 0 to 6, into the week's days
    double startMinute = 0;      // after that day's midnight, by the wall clock, 0 to 1440
    double endMinute = 0;        // never less than startMinute, at most 1440
    bool clippedTop = false;     // the event began before this day
    bool clippedBottom = false;  // the event ends after this day

    // The segments of each day of a week, in the order of the week's days.
    using Days = std::array<std::vector<WeekSegment>, WeekRange::dayCount>;

    struct OffscreenCounts {
        int above = 0;
        int below = 0;
        bool operator==(const OffscreenCounts&) const = default;
    };
    struct OffscreenCalendarIDs {
        std::optional<QString> above;
        std::optional<QString> below;
        bool operator==(const OffscreenCalendarIDs&) const = default;
    };

    // The event's id, "#" and the day index: "e1#3".
    [[nodiscard]] QString id() const;
    [[nodiscard]] double blockTop() const;
    [[nodiscard]] double blockBottom() const;

    // The timed events of `events` that fall on each day of the week, each list in the order
    // of `events`. All-day events are left to the all-day band.
    [[nodiscard]] static Days split(const std::vector<CalendarEvent>& events, const WeekRange& week,
                                    const Calendar& calendar);

    // How many of one day's blocks lie wholly above and wholly below the visible part.
    [[nodiscard]] static OffscreenCounts offscreenCounts(std::span<const WeekSegment> segments,
                                                         double topEdge, double bottomEdge);
    // The sums of offscreenCounts over several days: any range of segment lists, such as the
    // days of split or the segments of the seven column layouts.
    template <std::ranges::input_range DayLists>
    [[nodiscard]] static OffscreenCounts offscreenTotals(const DayLists& days, double topEdge,
                                                         double bottomEdge) {
        OffscreenCounts totals;
        for (const auto& day : days) {
            const OffscreenCounts counts = offscreenCounts(day, topEdge, bottomEdge);
            totals.above += counts.above;
            totals.below += counts.below;
        }
        return totals;
    }
    // Upward: the lowest block wholly above (the greatest top); downward: the highest block
    // wholly below (the smallest top). Of equal tops the first given wins.
    [[nodiscard]] static std::optional<WeekSegment> nearestOffscreen(
        std::span<const WeekSegment> segments, bool upward, double topEdge, double bottomEdge);
    // The calendars of the two blocks nearestOffscreen finds within one day.
    [[nodiscard]] static OffscreenCalendarIDs offscreenCalendarIDs(
        std::span<const WeekSegment> segments, double topEdge, double bottomEdge);

    bool operator==(const WeekSegment&) const = default;
};

}  // namespace velmoran
