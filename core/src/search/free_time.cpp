/*
 * Finds the free stretches of each day in a searched range by sweeping over the events that take
 * time. run_free_search checks the request, turns now and the range ends into points, drops
 * declined and empty events, then walks the days. Each day's window is clipped first, and what is
 * left of it goes to free_day. Overlaps and gaps are measured on Point minutes, while all-day
 * events stay as dates and take no time from the slots. The first error met is returned in place
 * of the whole result.
 */
#include "search/free_time.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "date/date.h"

namespace core::search {
namespace {

constexpr std::string_view free_fields_missing = "빈 시간 검색에 freeWindow·freeMinMinutes가 없다";
constexpr std::string_view free_window_invalid = "freeWindow가 하루 안의 올바른 구간이 아니다";

constexpr uint16_t minutes_per_day = 1440;

// to - from >= length, for any two minute counts, without overflow.
bool at_least_apart(const Point& from, const Point& to, uint32_t length) {
    // This test has to come first: the unsigned subtraction below would wrap to a huge value if
    // `to` were earlier, as it is when an event starts before the sweep's cursor.
    if (to.minutes < from.minutes) return false;
    return static_cast<uint64_t>(to.minutes) - static_cast<uint64_t>(from.minutes) >= length;
}

// Minutes since midnight on the wall clock. A window running to the end of the day ends at 00:00
// of the next date, whose own reading would give 0, so a later date is reported as 1440. 18:30 on
// the day itself gives 18 * 60 + 30 = 1110.
uint16_t window_minute(const Point& p, const LocalDate& day) {
    if (p.local.date > day) return minutes_per_day;
    return static_cast<uint16_t>(p.local.time.hour * 60 + p.local.time.minute);
}

bool hidden(const IdSet& hiddenIds, const FoundEvent& event) {
    return hiddenIds.contains(event.calendarId);
}

// A Point does not store its offset, so each end's offset is recovered from its reading and its
// instant. The two can differ when an end comes from an event with its own offset or the clocks
// change inside the slot.
Result<FreeSlot> slot(const Point& from, const Point& to) {
    auto startOffset = offset_of(from);
    if (!startOffset) return std::move(startOffset).error();
    auto endOffset = offset_of(to);
    if (!endOffset) return std::move(endOffset).error();
    return FreeSlot{from.local, to.local, *startOffset, *endOffset};
}

// The part of an event inside the window. An end that was cut off is replaced by the window's own
// Point, so reading and instant still belong together.
struct Busy {
    Point start;
    Point end;
    const FoundEvent* event;
};

// `start` is the event's real start, not clipped to the window; `key` points into the event, which
// must outlive this.
struct Shown {
    int64_t start;
    const std::string* key;
};

}  // namespace

Result<FreeDay> free_day(const LocalDate& day, const Point& ws, const Point& we,
                         const std::vector<TimedEntry>& timed,
                         const std::vector<AllDayEntry>& allDay, const IdSet& hiddenIds,
                         uint32_t minMinutes) {
    auto next = date::add_days(day, 1);
    if (!next) return std::move(next).error();

    FreeDay out;
    out.date = day;

    std::vector<const AllDayEntry*> listed;
    for (const AllDayEntry& entry : allDay) {
        // Both spans are half-open: an event from the 3rd to the 5th is listed on the 3rd and the
        // 4th but not on the 5th.
        if (entry.start < *next && entry.end > day && !hidden(hiddenIds, *entry.event)) {
            listed.push_back(&entry);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [](const AllDayEntry* a, const AllDayEntry* b) {
        if (a->start != b->start) return a->start < b->start;
        if (a->event->tieRank != b->event->tieRank) return a->event->tieRank < b->event->tieRank;
        return a->event->eventKey < b->event->eventKey;
    });
    for (const AllDayEntry* entry : listed) out.shownEventKeys.push_back(entry->event->eventKey);

    std::vector<Shown> shown;
    std::vector<Busy> busy;
    for (const TimedEntry& entry : timed) {
        // An event that merely touches the window, ending at `ws` or starting at `we`, does not
        // count as inside it.
        if (!(entry.start < we && entry.end > ws)) continue;
        // An event marked free blocks nothing. If its calendar is hidden as well, it leaves no
        // trace in the result.
        if (entry.event->availability == EventAvailability::free) {
            if (!hidden(hiddenIds, *entry.event)) {
                shown.push_back({entry.start.minutes, &entry.event->eventKey});
            }
            continue;
        }
        busy.push_back(
            {entry.start < ws ? ws : entry.start, entry.end > we ? we : entry.end, entry.event});
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.start < b.start; });
    for (const Shown& s : shown) out.shownEventKeys.push_back(*s.key);

    // Starts are already clipped here, so events running since before the window tie at `ws` and
    // the one ending sooner comes first. The sweep below relies on the order by start.
    std::stable_sort(busy.begin(), busy.end(), [](const Busy& a, const Busy& b) {
        if (a.start != b.start) return a.start < b.start;
        return a.end < b.end;
    });
    uint64_t hiddenCount = 0;
    for (const Busy& b : busy) {
        if (hidden(hiddenIds, *b.event)) {
            ++hiddenCount;
        } else {
            out.overlappingEventKeys.push_back(b.event->eventKey);
        }
    }
    out.hiddenOverlapCount = static_cast<uint32_t>(
        std::min<uint64_t>(hiddenCount, std::numeric_limits<uint32_t>::max()));

    // Hidden calendars' events take time too: they only stay out of the lists.
    Point cursor = ws;
    // The cursor is the end of the busy time seen so far. With a window of 09:00 to 18:00, a
    // minimum of 30 and events at 10:00-12:00 and 11:00-11:30, the first event yields the slot
    // 09:00-10:00 and moves the cursor to 12:00; the second starts before the cursor and yields
    // nothing.
    for (const Busy& b : busy) {
        if (at_least_apart(cursor, b.start, minMinutes)) {
            auto s = slot(cursor, b.start);
            if (!s) return std::move(s).error();
            out.slots.push_back(std::move(s).value());
        }
        // The cursor must not move back for an event nested in a longer one, or time already taken
        // would be offered as free.
        if (b.end > cursor) cursor = b.end;
    }
    // What remains after the last event; with no events at all this is the whole window.
    if (at_least_apart(cursor, we, minMinutes)) {
        auto s = slot(cursor, we);
        if (!s) return std::move(s).error();
        out.slots.push_back(std::move(s).value());
    }

    out.window = {window_minute(ws, day), window_minute(we, day)};
    return out;
}

namespace {

// The window and the shortest slot asked for, checked.
struct FreeAsk {
    TimeWindow window;
    uint32_t minMinutes;
};

Result<FreeAsk> free_ask(const SearchFields& search) {
    if (!search.freeWindow || !search.freeMinMinutes) {
        return invalid_context(std::string(free_fields_missing));
    }
    const TimeWindow window = *search.freeWindow;
    // An end of 1440, the next midnight, is allowed; an empty or reversed window is refused.
    if (!(window.startMinute < window.endMinute && window.endMinute <= minutes_per_day)) {
        return invalid_context(std::string(free_window_invalid));
    }
    // Shorter requests are raised to the minimum: 10 becomes 30, while 45 stays.
    return FreeAsk{window, std::max(*search.freeMinMinutes, min_free_minutes)};
}

// Now and the searched range, as points in the zone.
struct Bounds {
    Point now;
    Point rangeStart;
    Point rangeEnd;
};

Result<Bounds> search_bounds(const SearchFields& search, const ZoneOffsets& zone,
                             const ParseContext& context) {
    // Now is converted with its own offset, not looked up in the zone: in an hour that the clocks
    // repeat, the lookup would always pick the first pass.
    auto nowPoint = point_with_offset(context.now, zone.nowOffsetMinutes);
    if (!nowPoint) return std::move(nowPoint).error();
    auto rs = point_in_zone(search.rangeStart, zone);
    if (!rs) return std::move(rs).error();
    auto re = point_in_zone(search.rangeEnd, zone);
    if (!re) return std::move(re).error();
    return Bounds{*nowPoint, *rs, *re};
}

// The events that take time, timed and all-day apart; declined ones and empty ones left out.
struct Entries {
    std::vector<TimedEntry> timed;
    std::vector<AllDayEntry> allDay;
};

Result<Entries> entries_of(const EventList& events, const ZoneOffsets& zone) {
    Entries out;
    for (const FoundEvent* event : events) {
        if (event->myAttendance == AttendeeStatus::declined) continue;
        if (const auto* days = std::get_if<EventTiming::AllDay>(&event->timing.value)) {
            // The dates are kept as they are, with no conversion to points, because free_day
            // compares them with calendar days.
            if (days->end > days->start) out.allDay.push_back({days->start, days->end, event});
            continue;
        }
        auto points = event_points(*event, zone);
        if (!points) return std::move(points).error();
        if (points->end > points->start) out.timed.push_back({points->start, points->end, event});
    }
    return out;
}

// The minute `minute` of `dayStart` on the wall clock, as a point in the zone.
Result<Point> wall_point(const LocalDateTime& dayStart, uint16_t minute, const ZoneOffsets& zone) {
    auto local = date::add_minutes(dayStart, minute);
    if (!local) return std::move(local).error();
    return point_in_zone(*local, zone);
}

// The day's window clipped to the searched range and, today, to now; empty when nothing is
// left of it.
Result<std::optional<std::pair<Point, Point>>> clipped_window(const LocalDate& day,
                                                              const TimeWindow& window,
                                                              const Bounds& bounds,
                                                              const ZoneOffsets& zone,
                                                              const ParseContext& context) {
    // Laid out on the wall clock: a day when the clocks change has a longer or shorter window.
    const LocalDateTime dayStart{day, {0, 0}};
    auto ws = wall_point(dayStart, window.startMinute, zone);
    if (!ws) return std::move(ws).error();
    auto we = wall_point(dayStart, window.endMinute, zone);
    if (!we) return std::move(we).error();
    Point start = *ws, end = *we;
    if (bounds.rangeStart > start) start = bounds.rangeStart;
    if (bounds.rangeEnd < end) end = bounds.rangeEnd;
    // Today's past is cut off: with a window from 09:00 and now at 14:20, the day starts at 14:20.
    if (day == context.now.date && bounds.now > start) start = bounds.now;
    // An empty optional means the day has nothing left, which is not an error; free_days skips
    // such a day.
    if (!(start < end)) return std::optional<std::pair<Point, Point>>();
    return std::optional<std::pair<Point, Point>>(std::pair{start, end});
}

// Each day of the range from today on, at most max_free_days of them.
Result<SearchOutcome::FreeTime> free_days(const SearchFields& search, const FreeAsk& asked,
                                          const Bounds& bounds, const Entries& entries,
                                          const IdSet& hiddenIds, const ZoneOffsets& zone,
                                          const ParseContext& context) {
    SearchOutcome::FreeTime out;
    // Free time is never looked for before today.
    LocalDate day = std::max(search.rangeStart.date, context.now.date);
    for (int budget = max_free_days;; --budget) {
        auto midnight = date::add_minutes(LocalDateTime{day, {0, 0}}, 0);
        if (!midnight) return std::move(midnight).error();
        // The range end is tested before the budget, so a range of exactly max_free_days days ends
        // here and is not marked as truncated.
        if (*midnight >= search.rangeEnd) break;
        if (budget == 0) {
            out.truncated = true;
            break;
        }
        auto next = date::add_days(day, 1);
        if (!next) return std::move(next).error();
        auto clipped = clipped_window(day, asked.window, bounds, zone, context);
        if (!clipped) return std::move(clipped).error();
        // A day without a window adds no entry to the result, yet it has still used up one step of
        // the budget.
        if (*clipped) {
            const auto& [start, end] = **clipped;
            auto free = free_day(day, start, end, entries.timed, entries.allDay, hiddenIds,
                                 asked.minMinutes);
            if (!free) return std::move(free).error();
            out.days.push_back(std::move(free).value());
        }
        day = *next;
    }
    return out;
}

}  // namespace

Result<SearchOutcome::FreeTime> run_free_search(const SearchFields& search, const EventList& events,
                                                const std::vector<std::string>& hiddenIds,
                                                const ZoneOffsets& zone,
                                                const ParseContext& context) {
    auto asked = free_ask(search);
    if (!asked) return std::move(asked).error();
    auto bounds = search_bounds(search, zone, context);
    if (!bounds) return std::move(bounds).error();
    auto entries = entries_of(events, zone);
    if (!entries) return std::move(entries).error();
    // The set holds views into `hiddenIds`, so those strings must stay unchanged while it is in
    // use.
    const IdSet hiddenSet(hiddenIds.begin(), hiddenIds.end());
    return free_days(search, *asked, *bounds, *entries, hiddenSet, zone, context);
}

}  // namespace core::search
