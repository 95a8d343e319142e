/*
 * Turns wall-clock readings into instants that can be compared across offsets, and recovers the
 * offset from such an instant. Everything rests on local_minute_count, which validates a reading
 * and counts its minutes; subtracting an offset gives the UTC minute of a Point. Timed events use
 * their own offsets, while all-day events and other readings in the user's zone go through
 * point_in_zone. That function needs the sorted changes that `normalized` returns.
 */
#include "search/zone.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "date/date.h"

namespace core::search {
namespace {

constexpr std::string_view offset_outside_zone_range = "UTC 오프셋이 ±1080분 밖이다: ";
constexpr std::string_view offset_outside_int32 = "오프셋 범위 밖: ";

constexpr int64_t minutes_per_day = 1440;
constexpr int64_t epoch_days = date::days_from_civil({2000, 1, 1});

}  // namespace

ParseError offset_out_of_range(int32_t offset) {
    return invalid_context(std::string(offset_outside_zone_range) + std::to_string(offset));
}

// 2000-01-02 01:30 gives 1 * 1440 + 60 + 30 = 1530.
Result<int64_t> local_minute_count(const LocalDateTime& local) {
    if (auto d = date::to_civil_date(local.date); !d) return std::move(d).error();
    if (auto t = date::to_civil_time(local.time.hour, local.time.minute); !t) {
        return std::move(t).error();
    }
    // Valid years keep this within about ±5.3e9.
    return (date::days_from_civil(local.date) - epoch_days) * minutes_per_day +
           local.time.hour * 60 + local.time.minute;
}

Result<Point> point_with_offset(const LocalDateTime& local, int32_t offset) {
    auto count = local_minute_count(local);
    if (!count) return std::move(count).error();
    // Local time is UTC plus the offset, so the offset is subtracted: 2000-01-01 09:00 at 540
    // gives 540 - 540 = 0.
    return Point{*count - offset, local};
}

Result<Point> point_in_zone(const LocalDateTime& local, const ZoneOffsets& zone) {
    auto count = local_minute_count(local);
    if (!count) return std::move(count).error();
    const int64_t m = *count;
    int32_t offset = zone.initialOffsetMinutes;
    // Walks the changes in time order, keeping the offset after the last one reached. Unsorted
    // changes would make the early `break` stop too soon.
    for (const OffsetChange& change : zone.changes) {
        auto at = local_minute_count(change.at);
        if (!at) return std::move(at).error();
        const int64_t b = *at;
        // `at` is compared as a wall-clock reading. If clocks go back from 03:00 to 02:00 and `at`
        // is 03:00, then 02:30 is still before it and keeps the earlier offset, its first
        // occurrence.
        if (m < b) break;
        // The wall-clock stretch that a growing offset skips is read in the earlier offset.
        if (m < b + int64_t{change.offsetAfterMinutes} - change.offsetBeforeMinutes) {
            // With a change at 02:00 from 60 to 120, the readings from 02:00 up to 03:00 do not
            // exist. 02:30 is below 02:00 + 120 - 60 minutes, so it is taken at 60 and becomes
            // 01:30 UTC.
            offset = change.offsetBeforeMinutes;
            break;
        }
        offset = change.offsetAfterMinutes;
    }
    return Point{m - offset, local};
}

Result<int32_t> offset_of(const Point& point) {
    auto count = local_minute_count(point.local);
    if (!count) return std::move(count).error();
    // The difference of two int64 values needs 65 bits: take its sign and magnitude.
    const int64_t a = *count, b = point.minutes;
    const bool negative = a < b;
    const uint64_t magnitude = negative ? static_cast<uint64_t>(b) - static_cast<uint64_t>(a)
                                        : static_cast<uint64_t>(a) - static_cast<uint64_t>(b);
    constexpr auto int32_max = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // The negative side reaches one further, since the smallest int32 is -2147483648 and the
    // largest 2147483647.
    if (negative ? magnitude > int32_max + 1 : magnitude > int32_max) {
        return invalid_context(std::string(offset_outside_int32) + (negative ? "-" : "") +
                               std::to_string(magnitude));
    }
    // The sign is applied in 64 bits because a magnitude of 2147483648 does not fit in int32.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                         : static_cast<int64_t>(magnitude));
}

// Offsets are checked in a fixed order, initial, now, then the changes as given, and the first bad
// one is reported. The dates in `at` are not validated here; point_in_zone does that for each
// change it reaches.
Result<ZoneOffsets> normalized(const ZoneOffsets& zone) {
    if (!offset_allowed(zone.initialOffsetMinutes)) {
        return offset_out_of_range(zone.initialOffsetMinutes);
    }
    if (!offset_allowed(zone.nowOffsetMinutes)) return offset_out_of_range(zone.nowOffsetMinutes);
    for (const OffsetChange& change : zone.changes) {
        if (!offset_allowed(change.offsetBeforeMinutes)) {
            return offset_out_of_range(change.offsetBeforeMinutes);
        }
        if (!offset_allowed(change.offsetAfterMinutes)) {
            return offset_out_of_range(change.offsetAfterMinutes);
        }
    }
    ZoneOffsets out = zone;
    std::stable_sort(out.changes.begin(), out.changes.end(),
                     [](const OffsetChange& x, const OffsetChange& y) { return x.at < y.at; });
    return out;
}

Result<EventPoints> event_points(const FoundEvent& event, const ZoneOffsets& zone) {
    if (const auto* timed = std::get_if<EventTiming::Timed>(&event.timing.value)) {
        auto start = point_with_offset(timed->start, event.startUtcOffsetMinutes);
        if (!start) return std::move(start).error();
        auto end = point_with_offset(timed->end, event.endUtcOffsetMinutes);
        if (!end) return std::move(end).error();
        return EventPoints{*start, *end};
    }
    const auto& allDay = std::get<EventTiming::AllDay>(event.timing.value);
    // The end date is exclusive: an event from the 3rd to the 4th lasts from midnight to midnight,
    // one whole day unless the clocks change.
    auto start = point_in_zone({allDay.start, {0, 0}}, zone);
    if (!start) return std::move(start).error();
    auto end = point_in_zone({allDay.end, {0, 0}}, zone);
    if (!end) return std::move(end).error();
    return EventPoints{*start, *end};
}

}  // namespace core::search
