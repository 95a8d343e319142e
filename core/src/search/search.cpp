/*
 * Checks a search request and answers it from the events passed in. run_search validates the
 * range, normalises the zone, removes duplicate events and checks offsets, in that order; `list`
 * and run_free_search rely on all of this having been done. Event and count searches share `list`,
 * which filters by time, calendar and keywords and then sorts, while a free-time search goes to
 * run_free_search. The intermediate lists and sets hold pointers and views into the arguments, so
 * they are valid only during the call.
 */
#include "search/search.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "date/date.h"
#include "search/lowercase.h"

namespace core::search {
namespace {

constexpr std::string_view range_not_forward = "검색 구간의 끝이 시작보다 뒤가 아니다";

// A matching event with its sort keys worked out once, so that the comparison below does not
// convert times again.
struct Entry {
    const FoundEvent* event;
    Point start;
    LocalDate display_day;
    bool all_day;
};

// The calendars a search is limited to: the one it names, or all calendars sharing the
// name of its tag when there are several. Nothing when the search is not limited.
std::optional<IdSet> calendar_filter(const SearchFields& search,
                                     const std::vector<CalendarRef>& calendars) {
    // A calendar named directly takes precedence over the tag.
    if (search.calendar) return IdSet{search.calendar->id};
    if (!search.calendarTag) return std::nullopt;
    IdSet ids;
    std::size_t named = 0;
    for (const CalendarRef& calendar : calendars) {
        if (calendar.name != *search.calendarTag) continue;
        ++named;
        ids.insert(calendar.id);
    }
    // With fewer than two calendars of that name the tag does not limit the search, and `list`
    // falls back to the hidden calendars. Entries are counted here, not distinct ids.
    if (named < 2) return std::nullopt;
    return ids;
}

Result<LocalDateTime> valid_date_time(const LocalDateTime& value) {
    if (auto d = date::to_civil_date(value.date); !d) return std::move(d).error();
    if (auto t = date::to_civil_time(value.time.hour, value.time.minute); !t) {
        return std::move(t).error();
    }
    return value;
}

}  // namespace

Result<std::vector<SearchHit>> list(const SearchFields& search, const EventList& events,
                                    const std::vector<std::string>& hiddenIds,
                                    const ZoneOffsets& zone,
                                    const std::vector<CalendarRef>& calendars) {
    const std::optional<IdSet> filter = calendar_filter(search, calendars);
    const IdSet hidden(hiddenIds.begin(), hiddenIds.end());

    std::vector<std::string> keywords;
    keywords.reserve(search.keywords.size());
    for (const std::string& keyword : search.keywords) {
        // Titles are lowered by the same function, which makes the match ignore case. Empty
        // keywords are dropped; if none remain, the keyword test is skipped.
        if (!keyword.empty()) keywords.push_back(lower_case(keyword));
    }

    auto rs = point_in_zone(search.rangeStart, zone);
    if (!rs) return std::move(rs).error();
    auto re = point_in_zone(search.rangeEnd, zone);
    if (!re) return std::move(re).error();

    std::vector<Entry> entries;
    for (const FoundEvent* event : events) {
        auto points = event_points(*event, zone);
        // Conversion comes before every filter, so an event with an invalid date fails the search
        // even if its calendar is hidden.
        if (!points) return std::move(points).error();
        const Point& s = points->start;
        const Point& e = points->end;

        if (e < s) continue;
        // An event without duration is listed where it happens, not where it touches.
        const bool inRange = s == e ? (*rs <= s && s < *re) : (s < *re && e > *rs);
        // For a range from 11:00 to 12:00, an event from 10:00 to 11:00 is out, but one that both
        // starts and ends at 11:00 is in.
        if (!inRange) continue;

        // A calendar filter replaces the hidden list instead of adding to it, so events of a
        // hidden calendar are found when the search is limited to that calendar.
        if (filter ? !filter->contains(event->calendarId) : hidden.contains(event->calendarId)) {
            continue;
        }

        if (!keywords.empty()) {
            const std::string title = lower_case(event->title);
            // Every keyword must occur somewhere in the title, in any order and also inside a
            // word.
            const bool all = std::all_of(keywords.begin(), keywords.end(), [&](const auto& k) {
                return title.find(k) != std::string::npos;
            });
            if (!all) continue;
        }

        // An event already running when the range opens is shown on the range's first day: one
        // from 3 to 7 May appears under 5 May if the range starts then.
        const LocalDate display_day = s < *rs ? search.rangeStart.date : s.local.date;
        const bool all_day = std::holds_alternative<EventTiming::AllDay>(event->timing.value);
        entries.push_back({event, s, display_day, all_day});
    }

    const bool descending = search.sort == SearchSort::descending;
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
        // Descending order reverses the days alone. Within a day, all-day events still come first
        // and the rest run from early to late, with rank and key settling ties.
        if (a.display_day != b.display_day) {
            return descending ? b.display_day < a.display_day : a.display_day < b.display_day;
        }
        if (a.all_day != b.all_day) return a.all_day;
        if (a.start != b.start) return a.start < b.start;
        if (a.event->tieRank != b.event->tieRank) return a.event->tieRank < b.event->tieRank;
        return a.event->eventKey < b.event->eventKey;
    });

    std::vector<SearchHit> hits;
    hits.reserve(entries.size());
    for (const Entry& entry : entries) hits.push_back({entry.event->eventKey, entry.display_day});
    return hits;
}

Result<SearchOutcome> run_search(const SearchFields& search, const std::vector<FoundEvent>& events,
                                 const std::vector<std::string>& hiddenIds, const ZoneOffsets& zone,
                                 const ParseContext& context) {
    if (auto start = valid_date_time(search.rangeStart); !start) return std::move(start).error();
    if (auto end = valid_date_time(search.rangeEnd); !end) return std::move(end).error();
    if (!(search.rangeEnd > search.rangeStart))
        return invalid_context(std::string(range_not_forward));

    auto normal = normalized(zone);
    if (!normal) return std::move(normal).error();

    // The first occurrence of a key wins; later ones are not looked at at all.
    EventList kept;
    kept.reserve(events.size());
    {
        IdSet seen;
        seen.reserve(events.size());
        for (const FoundEvent& event : events) {
            // `insert` reports whether the key was new. `kept` stores addresses of elements of
            // `events`, in their original order.
            if (seen.insert(event.eventKey).second) kept.push_back(&event);
        }
    }
    // One offset outside the limits fails the whole search, even for an event that would not
    // match. Dropped duplicates are not checked.
    for (const FoundEvent* event : kept) {
        if (!offset_allowed(event->startUtcOffsetMinutes)) {
            return offset_out_of_range(event->startUtcOffsetMinutes);
        }
        if (!offset_allowed(event->endUtcOffsetMinutes)) {
            return offset_out_of_range(event->endUtcOffsetMinutes);
        }
    }

    if (search.searchKind == SearchKind::freeTime) {
        auto free = run_free_search(search, kept, hiddenIds, *normal, context);
        if (!free) return std::move(free).error();
        return SearchOutcome{std::move(free).value()};
    }
    auto hits = list(search, kept, hiddenIds, *normal, context.calendars);
    if (!hits) return std::move(hits).error();
    // A count carries the same hits as an event search, not a bare number.
    if (search.searchKind == SearchKind::count) {
        return SearchOutcome{SearchOutcome::Count{std::move(hits).value()}};
    }
    return SearchOutcome{SearchOutcome::Events{std::move(hits).value()}};
}

}  // namespace core::search
