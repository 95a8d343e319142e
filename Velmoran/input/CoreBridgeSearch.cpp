// A search through the core: the fetched events handed over with their tie ranks and the
// zone's offsets, and the answer's hits and free days found again among those events.
#include <QHash>
#include <algorithm>
#include <optional>

#include "input/CoreBridge.h"

// The core's free day names its slots `slots`, which Qt defines as a keyword; this file
// declares no Qt slots.
#undef slots

namespace velmoran {
namespace {

namespace core = velmoran_core;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Follows the order of the keys and copies each event. Keys that match no event are left out, so
// the result can be shorter than the list of keys.
std::vector<CalendarEvent> eventsOf(const std::vector<std::string>& keys,
                                    const CoreBridge::SearchEvents& made) {
    std::vector<CalendarEvent> events;
    for (const std::string& key : keys) {
        if (const CalendarEvent* found = made.firstWithID(text(key))) events.push_back(*found);
    }
    return events;
}

// Each slot is given both as wall times and as instants. The instants come from the offsets the
// core sent with the slot, so a slot in a repeated hour keeps the occurrence the core meant.
// Returns nothing if the start of the day cannot be placed.
std::optional<SearchAnswer::FreeDay> freeDay(const core::FreeDay& day,
                                             const CoreBridge::SearchEvents& made,
                                             const Calendar& calendar) {
    const auto start = CoreBridge::date(day.date, calendar);
    if (!start) return std::nullopt;
    SearchAnswer::FreeDay converted;
    converted.day = *start;
    converted.dayWall = WallTime{day.date.year, day.date.month, day.date.day, 0, 0};
    converted.window = SearchQuery::MinuteWindow{day.window.startMinute, day.window.endMinute};
    for (const core::FreeSlot& slot : day.slots) {
        converted.freeSlots.push_back(
            {CoreBridge::wallTime(slot.start), CoreBridge::wallTime(slot.end),
             CoreBridge::instantAtOffset(slot.start, slot.startUtcOffsetMinutes),
             CoreBridge::instantAtOffset(slot.end, slot.endUtcOffsetMinutes)});
    }
    converted.shown = eventsOf(day.shownEventKeys, made);
    converted.overlapping = eventsOf(day.overlappingEventKeys, made);
    // The core's own count; it is not worked out from the two lists above.
    converted.hiddenOverlap = static_cast<int>(day.hiddenOverlapCount);
    return converted;
}

// Turns whichever outcome the core returned into the matching answer body. All three share one
// error, and a single day that cannot be placed fails the whole answer instead of leaving a gap in
// it.
Result<SearchAnswer::Body, CoreError> answerBody(const core::SearchOutcome& outcome,
                                                 const CoreBridge::SearchEvents& made,
                                                 const Calendar& calendar) {
    const CoreError noInstant =
        CoreError::invalidDateTime(QStringLiteral("검색 결과의 날짜에 시각이 없음"));
    if (const auto* found = std::get_if<core::SearchOutcome::Events>(&outcome.value)) {
        auto hits = CoreBridge::searchHits(found->hits, made, calendar);
        if (!hits) return noInstant;
        return SearchAnswer::Body{SearchAnswer::Events{std::move(*hits)}};
    }
    if (const auto* counted = std::get_if<core::SearchOutcome::Count>(&outcome.value)) {
        auto hits = CoreBridge::searchHits(counted->hits, made, calendar);
        if (!hits) return noInstant;
        return SearchAnswer::Body{SearchAnswer::Count{std::move(*hits)}};
    }
    const auto& free = std::get<core::SearchOutcome::FreeTime>(outcome.value);
    SearchAnswer::FreeTime body{{}, free.truncated};
    for (const core::FreeDay& day : free.days) {
        auto converted = freeDay(day, made, calendar);
        if (!converted) return noInstant;
        body.days.push_back(std::move(*converted));
    }
    return SearchAnswer::Body{std::move(body)};
}

}  // namespace

// Widens the range by 86400 seconds, one day of 24 hours, on each side: in UTC, 10 March 00:00 to
// 12 March 00:00 fetches from 9 March to 13 March. If the end comes before the start, std::max
// uses the start for both, so the interval never runs backwards.
DateInterval CoreBridge::fetchInterval(const SearchQuery& query, const Calendar& calendar) {
    const auto start = instant(localDateTime(query.rangeStart), calendar);
    const auto end = instant(localDateTime(query.rangeEnd), calendar);
    if (!start || !end) return {};  // a range the calendar cannot place fetches nothing
    return {start->instant.addSecs(-86400), std::max(start->instant, end->instant).addSecs(86400)};
}

// The pointer leads into the shared event list, so it must not outlive that list. It is null for
// an unknown id, and callers take that as a reason to skip the key.
const CalendarEvent* CoreBridge::SearchEvents::firstWithID(const QString& id) const {
    const auto place = firstOfID.constFind(id);
    return place == firstOfID.cend() ? nullptr : &(*events)[*place];
}

// Tells whether this prepared set can be used again for the given input. The calendars matter
// because the tie ranks are made from them. The event lists are compared last, and a shared list
// is recognised by its pointer before the events are compared one by one.
bool CoreBridge::SearchEvents::madeFrom(const SharedEvents& otherEvents,
                                        const std::vector<CalendarInfo>& otherCalendars,
                                        const Calendar& otherCalendar) const {
    return calendar.timeZone == otherCalendar.timeZone && calendars == otherCalendars &&
           (events == otherEvents || *events == *otherEvents);
}

namespace {

// Where each event of `made` stands, by its id, to find an unchanged one again.
QMultiHash<QString, std::size_t> placesByID(const std::vector<CalendarEvent>& made) {
    // A multi-hash, because several events may carry the same id and each of them needs its own
    // place.
    QMultiHash<QString, std::size_t> places;
    places.reserve(qsizetype(made.size()));
    for (std::size_t i = 0; i < made.size(); ++i) places.insert(made[i].id, i);
    return places;
}

}  // namespace

// Prepares the events for the core, reusing from an earlier set whatever was made of events that
// have not changed. The lists found and titleKeys run in step with events: index i means the same
// event in all three, and both the reuse and the ranking below depend on that.
std::shared_ptr<const CoreBridge::SearchEvents> CoreBridge::searchEvents(
    SharedEvents events, std::vector<CalendarInfo> calendars, const Calendar& calendar,
    const SearchEvents* before) {
    // An event converts the same way in the same zone: what was made of it before stands.
    if (before && before->calendar.timeZone != calendar.timeZone) before = nullptr;
    // Empty when there is no earlier set to use, so unchanged() finds nothing and before is not
    // dereferenced.
    const QMultiHash<QString, std::size_t> madeBefore =
        before ? placesByID(*before->events) : QMultiHash<QString, std::size_t>();
    const auto unchanged = [&](const CalendarEvent& event) -> std::optional<std::size_t> {
        // Entries with equal keys stand next to each other, so the walk ends at the first
        // different id. The id alone is not enough: the whole event must be equal, or an edited
        // event would keep its old conversion.
        for (auto it = madeBefore.constFind(event.id);
             it != madeBefore.cend() && it.key() == event.id; ++it) {
            if ((*before->events)[it.value()] == event) return it.value();
        }
        return std::nullopt;
    };

    auto prepared = std::make_shared<SearchEvents>();
    const std::vector<CalendarEvent>& list = *events;
    prepared->found.reserve(list.size());
    prepared->titleKeys.reserve(list.size());
    for (const CalendarEvent& event : list) {
        if (const std::optional<std::size_t> same = unchanged(event)) {
            // The copy brings along its tie rank from the earlier set, which is overwritten below.
            prepared->found.push_back(before->found[*same]);
            prepared->titleKeys.push_back(before->titleKeys[*same]);
        } else {
            // The 0 holds the place of the tie rank until the ranks are known.
            prepared->found.push_back(foundEvent(event, 0, calendar));
            prepared->titleKeys.push_back(titleKey(event.title));
        }
    }
    // The ranks place each event among all the others: they are made anew each time.
    IDPlaces places = idPlaces(list);
    // Needs the complete titleKeys, so it runs after the loop. It also reads calendars, which may
    // be moved away only afterwards.
    const std::vector<std::uint32_t> ranks =
        eventTieRanks(list, calendars, prepared->titleKeys, places.firstOfEvent);
    for (std::size_t i = 0; i < list.size(); ++i) prepared->found[i].tieRank = ranks[i];
    prepared->firstOfID = std::move(places.firstOfID);
    // After the move, list still refers to the same events, now held by prepared.
    prepared->events = std::move(events);
    prepared->calendars = std::move(calendars);
    prepared->calendar = calendar;
    return prepared;
}

// For a single search: the events are prepared from scratch and the set is dropped when the call
// ends. Repeated searches can keep a set from searchEvents and use the overload below.
Result<SearchAnswer, CoreError> CoreBridge::search(const SearchQuery& query,
                                                   const std::vector<CalendarEvent>& events,
                                                   const std::vector<CalendarInfo>& calendars,
                                                   const QStringList& hiddenCalendarIDs,
                                                   const ParseRequest& request) {
    return search(query, *searchEvents(shareEvents(events), calendars, request.calendar),
                  hiddenCalendarIDs, request);
}

// Places the range first, then gives the core the events, the hidden calendars and the zone's
// offsets, and finally matches its answer to the same prepared events. Each step that fails ends
// the search with its error.
Result<SearchAnswer, CoreError> CoreBridge::search(const SearchQuery& query,
                                                   const SearchEvents& events,
                                                   const QStringList& hiddenCalendarIDs,
                                                   const ParseRequest& request) {
    const DateInterval interval = fetchInterval(query, request.calendar);
    // An invalid start is how fetchInterval reports a range it could not place.
    if (!interval.start.isValid()) {
        return CoreError::invalidDateTime(QStringLiteral("검색 범위에 시각이 없음"));
    }
    // The offsets must cover now as well as the range. For a search over next month they run from
    // now to a day past the range's end; for a past range they run from a day before it up to now.
    const core::ZoneOffsets offsets =
        zoneOffsets(std::min(request.now, interval.start), std::max(request.now, interval.end),
                    request.now, request.calendar.timeZone);
    std::vector<std::string> hidden;
    for (const QString& id : hiddenCalendarIDs) hidden.push_back(id.toStdString());
    const core::SearchFields fields = searchFields(query);
    const core::ParseContext context = parseContext(request);

    const auto outcome = catchingCore(
        [&] { return core::runSearch(fields, events.found, hidden, offsets, context); });
    if (!outcome.ok()) return outcome.error();
    auto body = answerBody(outcome.value(), events, request.calendar);
    if (!body.ok()) return body.error();
    return SearchAnswer{query, std::move(body).value()};
}

}  // namespace velmoran
