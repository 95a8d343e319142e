// Instants of the search. The core has no time-zone rules: the caller hands over UTC
// offsets (minutes east of UTC, local = UTC + offset), per event and for the user's zone
// over the searched window, and everything the search compares is turned into a Point
// here first.
#pragma once

#include <cstdint>

#include "records.h"
#include "result.h"

namespace core::search {

inline constexpr int32_t max_offset_minutes = 1080;

// An instant: whole minutes since 2000-01-01 00:00 UTC, with the wall-clock reading it was
// formed from so that results can report local times. Ordered and compared by `minutes`
// alone.
struct Point {
    int64_t minutes = 0;
    LocalDateTime local;

    friend bool operator==(const Point& a, const Point& b) { return a.minutes == b.minutes; }
    friend auto operator<=>(const Point& a, const Point& b) { return a.minutes <=> b.minutes; }
};

struct EventPoints {
    Point start;
    Point end;
};

// Whole minutes from 2000-01-01 00:00 to the reading in civil arithmetic (negative before).
// The date and then the time are validated first.
Result<int64_t> local_minute_count(const LocalDateTime& local);

// True when |offset| <= 1080.
constexpr bool offset_allowed(int32_t offset) {
    return offset >= -max_offset_minutes && offset <= max_offset_minutes;
}
// "UTC 오프셋이 ±1080분 밖이다: {offset}".
ParseError offset_out_of_range(int32_t offset);

Result<Point> point_with_offset(const LocalDateTime& local, int32_t offset);
// The reading under the offset in force at it; `zone` must be normalised. A skipped
// reading is read in the earlier offset, a repeated one gets its first occurrence.
Result<Point> point_in_zone(const LocalDateTime& local, const ZoneOffsets& zone);
// The offset the Point was formed with: its reading's minute count minus its minutes.
Result<int32_t> offset_of(const Point& point);
// The zone with its offsets checked and its changes sorted by `at` (stably).
Result<ZoneOffsets> normalized(const ZoneOffsets& zone);
// A timed event by its own offsets; an all-day event from midnight to midnight of the
// user's zone. The start is converted (and may fail) first.
Result<EventPoints> event_points(const FoundEvent& event, const ZoneOffsets& zone);

}  // namespace core::search
