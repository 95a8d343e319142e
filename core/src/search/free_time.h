// Free-time search: per day of the range (from today on, at most 62 days), the free slots
// of at least the minimum length inside the day's window, the events that take time there
// and the events that are only shown.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "records.h"
#include "result.h"
#include "search/zone.h"

namespace core::search {

inline constexpr uint32_t min_free_minutes = 30;
inline constexpr int max_free_days = 62;

// The events a search works on, in the order received, duplicates removed.
using EventList = std::vector<const FoundEvent*>;
using IdSet = std::unordered_set<std::string_view>;

// A timed event that is not declined and ends after it starts.
struct TimedEntry {
    Point start;
    Point end;
    const FoundEvent* event;
};

// An all-day event that is not declined and ends after it starts (dates not validated).
struct AllDayEntry {
    LocalDate start;
    LocalDate end;
    const FoundEvent* event;
};

// The free time of `day` between `ws` and `we` (already clipped; ws before we).
Result<FreeDay> free_day(const LocalDate& day, const Point& ws, const Point& we,
                         const std::vector<TimedEntry>& timed,
                         const std::vector<AllDayEntry>& allDay, const IdSet& hiddenIds,
                         uint32_t minMinutes);

// `zone` must be normalised and `events` free of duplicate keys with allowed offsets.
Result<SearchOutcome::FreeTime> run_free_search(const SearchFields& search, const EventList& events,
                                                const std::vector<std::string>& hiddenIds,
                                                const ZoneOffsets& zone,
                                                const ParseContext& context);

}  // namespace core::search
