#include "search/free_time.h"

#include <algorithm>
#include <limits>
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
    if (to.minutes < from.minutes) return false;
    return static_cast<uint64_t>(to.minutes) - static_cast<uint64_t>(from.minutes) >= length;
}

uint16_t window_minute(const Point& p, const LocalDate& day) {
    if (p.local.date > day) return minutes_per_day;
    return static_cast<uint16_t>(p.local.time.hour * 60 + p.local.time.minute);
}

bool hidden(const IdSet& hiddenIds, const FoundEvent& event) {
    return hiddenIds.contains(event.calendarId);
}

Result<FreeSlot> slot(const Point& from, const Point& to) {
    auto startOffset = offset_of(from);
    if (!startOffset) return std::move(startOffset).error();
    auto endOffset = offset_of(to);
    if (!endOffset) return std::move(endOffset).error();
    return FreeSlot{from.local, to.local, *startOffset, *endOffset};
}

struct Busy {
    Point start;
    Point end;
    const FoundEvent* event;
};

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
        if (!(entry.start < we && entry.end > ws)) continue;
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
    for (const Busy& b : busy) {
        if (at_least_apart(cursor, b.start, minMinutes)) {
            auto s = slot(cursor, b.start);
            if (!s) return std::move(s).error();
            out.slots.push_back(std::move(s).value());
        }
        if (b.end > cursor) cursor = b.end;
    }
    if (at_least_apart(cursor, we, minMinutes)) {
        auto s = slot(cursor, we);
        if (!s) return std::move(s).error();
        out.slots.push_back(std::move(s).value());
    }

    out.window = {window_minute(ws, day), window_minute(we, day)};
    return out;
}

Result<SearchOutcome::FreeTime> run_free_search(const SearchFields& search, const EventList& events,
                                                const std::vector<std::string>& hiddenIds,
                                                const ZoneOffsets& zone,
                                                const ParseContext& context) {
    IdSet hiddenSet(hiddenIds.begin(), hiddenIds.end());

    if (!search.freeWindow || !search.freeMinMinutes) {
        return invalid_context(std::string(free_fields_missing));
    }
    const TimeWindow window = *search.freeWindow;
    if (!(window.startMinute < window.endMinute && window.endMinute <= minutes_per_day)) {
        return invalid_context(std::string(free_window_invalid));
    }
    const uint32_t minMinutes = std::max(*search.freeMinMinutes, min_free_minutes);

    auto nowPoint = point_with_offset(context.now, zone.nowOffsetMinutes);
    if (!nowPoint) return std::move(nowPoint).error();
    auto rs = point_in_zone(search.rangeStart, zone);
    if (!rs) return std::move(rs).error();
    auto re = point_in_zone(search.rangeEnd, zone);
    if (!re) return std::move(re).error();

    std::vector<TimedEntry> timed;
    std::vector<AllDayEntry> allDay;
    for (const FoundEvent* event : events) {
        if (event->myAttendance == AttendeeStatus::declined) continue;
        if (const auto* days = std::get_if<EventTiming::AllDay>(&event->timing.value)) {
            if (days->end > days->start) allDay.push_back({days->start, days->end, event});
            continue;
        }
        auto points = event_points(*event, zone);
        if (!points) return std::move(points).error();
        if (points->end > points->start) timed.push_back({points->start, points->end, event});
    }

    SearchOutcome::FreeTime out;
    // Free time is never looked for before today.
    LocalDate day = std::max(search.rangeStart.date, context.now.date);
    int budget = max_free_days;
    for (;;) {
        const LocalDateTime dayStart{day, {0, 0}};
        auto midnight = date::add_minutes(dayStart, 0);
        if (!midnight) return std::move(midnight).error();
        if (*midnight >= search.rangeEnd) break;
        if (budget == 0) {
            out.truncated = true;
            break;
        }
        auto next = date::add_days(day, 1);
        if (!next) return std::move(next).error();

        // Laid out on the wall clock: a day when the clocks change has a longer or shorter
        // window.
        auto wsLocal = date::add_minutes(dayStart, window.startMinute);
        if (!wsLocal) return std::move(wsLocal).error();
        auto ws = point_in_zone(*wsLocal, zone);
        if (!ws) return std::move(ws).error();
        auto weLocal = date::add_minutes(dayStart, window.endMinute);
        if (!weLocal) return std::move(weLocal).error();
        auto we = point_in_zone(*weLocal, zone);
        if (!we) return std::move(we).error();

        Point start = *ws, end = *we;
        if (*rs > start) start = *rs;
        if (*re < end) end = *re;
        if (day == context.now.date && *nowPoint > start) start = *nowPoint;

        if (start < end) {
            auto free = free_day(day, start, end, timed, allDay, hiddenSet, minMinutes);
            if (!free) return std::move(free).error();
            out.days.push_back(std::move(free).value());
        }
        --budget;
        day = *next;
    }
    return out;
}

}  // namespace core::search
