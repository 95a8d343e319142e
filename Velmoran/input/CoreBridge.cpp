/*
 * Turns the app's requests, events and queries into the core's records and runs the two calls that
 * read a line of text. Both calls take one path: the text becomes composed UTF-8, parseContext
 * builds the context, the core runs inside catchingCore, and a good result goes to parsedInput
 * with the request's calendar. Events take another: title keys and id places give eventTieRanks
 * its input, and the rank goes into foundEvent beside the event's wall times. The name collator,
 * kept per thread, is the only state that outlives a call.
 */
#include "input/CoreBridge.h"

#include <QCollator>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

#include "calendar/TextLocale.h"

namespace velmoran {
namespace {

namespace core = velmoran_core;

std::string utf8(const QString& text) { return text.toStdString(); }

// Composes the text first, so that an "e" followed by a combining accent and a single "é" reach
// the core as the same bytes. Ids go through utf8 instead, because they must come back unchanged
// to be looked up.
std::string nfcUtf8(const QString& text) {
    return utf8(text.normalized(QString::NormalizationForm_C));
}

// The core's year of a Qt year: Qt's -1 is 1 BC, which the core counts as 0.
std::int32_t coreYear(int qtYear) { return qtYear < 0 ? qtYear + 1 : qtYear; }

// Keeps the low eight bits, so 256 would become 0: fit for months, days, hours and minutes, not
// for years.
std::uint8_t small(int value) { return static_cast<std::uint8_t>(value); }

// Clamps before the cast, because a plain cast would turn -1 into 4294967295; here it becomes 0.
std::uint32_t clampedMinutes(std::int64_t minutes) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(minutes, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Qt gives seconds and the division drops what is left of a minute, toward zero: 20700 becomes
// 345, -17762 becomes -296.
std::int32_t offsetMinutes(const QTimeZone& zone, const QDateTime& instant) {
    return zone.offsetFromUtc(instant) / 60;
}

core::Weekday weekStart(int firstWeekday) {
    static constexpr std::array<core::Weekday, 7> days{
        core::Weekday::sunday,    core::Weekday::monday,   core::Weekday::tuesday,
        core::Weekday::wednesday, core::Weekday::thursday, core::Weekday::friday,
        core::Weekday::saturday};
    // Days count from 1 for Sunday, so 2 reads days[1], Monday. A number outside 1 to 7 falls back
    // to Sunday rather than reading past the array.
    if (firstWeekday < 1 || firstWeekday > 7) return core::Weekday::sunday;
    return days[static_cast<std::size_t>(firstWeekday - 1)];
}

core::CalendarRef calendarRef(const CalendarInfo& info) {
    // The core's last field says whether the calendar can be written, so the read-only flag is
    // inverted.
    return {utf8(info.id), utf8(info.title), utf8(info.sourceID), !info.isReadOnly};
}

core::EventAvailability availability(CalendarEvent::Availability value) {
    using A = CalendarEvent::Availability;
    switch (value) {
        case A::notSupported:
            return core::EventAvailability::notSupported;
        case A::busy:
            return core::EventAvailability::busy;
        case A::free:
            return core::EventAvailability::free;
        case A::tentative:
            return core::EventAvailability::tentative;
        case A::unavailable:
            return core::EventAvailability::unavailable;
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets the compiler warn when an enumerator is added without a case.
    return core::EventAvailability::notSupported;
}

core::AttendeeStatus attendance(CalendarEvent::Attendance value) {
    using A = CalendarEvent::Attendance;
    switch (value) {
        case A::notInvited:
            return core::AttendeeStatus::notInvited;
        case A::unknown:
            return core::AttendeeStatus::unknown;
        case A::pending:
            return core::AttendeeStatus::pending;
        case A::accepted:
            return core::AttendeeStatus::accepted;
        case A::declined:
            return core::AttendeeStatus::declined;
        case A::tentative:
            return core::AttendeeStatus::tentative;
        case A::delegated:
            return core::AttendeeStatus::delegated;
        case A::completed:
            return core::AttendeeStatus::completed;
        case A::inProcess:
            return core::AttendeeStatus::inProcess;
    }
    return core::AttendeeStatus::notInvited;
}

// The day after the last day of an all-day event: the last day is that of the later of
// `end` minus one second and `start`.
QDateTime allDayEnd(const QDateTime& start, const QDateTime& end, const Calendar& calendar) {
    // With a start of 3 May 00:00 and an end of 5 May 00:00, the last moment is 4 May 23:59:59 and
    // the result is the start of 5 May. An end at or before the start counts as the start, so the
    // event still covers one day.
    const QDateTime lastMoment = std::max(end.addSecs(-1), start);
    const QDate lastDay = calendar.date(lastMoment);
    const QDateTime next = calendar.startOfDay(lastDay.addDays(1));
    return next.isValid() ? next : calendar.startOfDay(lastDay).addSecs(86400);
}

}  // namespace

core::LocalDateTime CoreBridge::localDateTime(const QDateTime& instant, const Calendar& calendar) {
    const QDateTime local = instant.toTimeZone(calendar.timeZone);
    // An invalid instant, or one the zone can't convert, becomes 1970-01-01 00:00 instead of a
    // date with meaningless fields.
    if (!instant.isValid() || !local.isValid()) return {{1970, 1, 1}, {0, 0}};
    const QDate date = local.date();
    const QTime time = local.time();
    return {{coreYear(date.year()), small(date.month()), small(date.day())},
            {small(time.hour()), small(time.minute())}};
}

core::LocalDateTime CoreBridge::localDateTime(const WallTime& wall) {
    return {{static_cast<std::int32_t>(wall.year), small(static_cast<int>(wall.month)),
             small(static_cast<int>(wall.day))},
            {small(static_cast<int>(wall.hour)), small(static_cast<int>(wall.minute))}};
}

WallTime CoreBridge::wallTime(const core::LocalDateTime& local) {
    return {local.date.year, local.date.month, local.date.day, local.time.hour, local.time.minute};
}

core::LocalDate CoreBridge::localDate(const QDateTime& instant, const Calendar& calendar) {
    return localDateTime(instant, calendar).date;
}

core::ParseContext CoreBridge::parseContext(const ParseRequest& request) {
    core::ParseContext context{};
    context.now = localDateTime(request.now, request.calendar);
    context.timeZone = request.calendar.timeZone.id().toStdString();
    // Without full access the context names no calendars and no default.
    if (request.authorization == CalendarAuthorization::fullAccess) {
        for (const CalendarInfo& info : request.calendars) {
            context.calendars.push_back(calendarRef(info));
            // The first calendar marked as default wins; later ones are still listed but don't
            // replace it.
            if (info.isDefault && !context.defaultCalendarId)
                context.defaultCalendarId = utf8(info.id);
        }
    }
    context.weekStart = weekStart(request.calendar.firstWeekday);
    context.scope = inputScope(request.scope, request.calendar);
    context.defaultDurationMinutes = clampedMinutes(request.defaultDurationMinutes);
    context.defaultFreeMinutes = clampedMinutes(request.defaultFreeMinutes);
    return context;
}

core::InputScope CoreBridge::inputScope(const ParseScope& scope, const Calendar& calendar) {
    // One call operator for each kind of scope and no catch-all, so a kind added to the variant
    // fails to compile until it is handled here.
    struct Visitor {
        const Calendar& calendar;
        core::InputScope operator()(const ParseScope::Full&) const {
            return {core::InputScope::Full{}};
        }
        core::InputScope operator()(const ParseScope::AddOnly&) const {
            return {core::InputScope::AddOnly{}};
        }
        core::InputScope operator()(const ParseScope::SearchOnly&) const {
            return {core::InputScope::SearchOnly{}};
        }
        core::InputScope operator()(const ParseScope::FixedDate& fixed) const {
            return {core::InputScope::FixedDate{localDate(fixed.day, calendar)}};
        }
        core::InputScope operator()(const ParseScope::HashtagOnly& tagged) const {
            const EventTimes& times = tagged.times;
            // All-day times pass as dates alone, timed ones as date and time, both read in the
            // calendar's zone.
            if (times.isAllDay()) {
                return {core::InputScope::HashtagOnly{{core::EventTiming::AllDay{
                    localDate(times.start, calendar), localDate(times.end, calendar)}}}};
            }
            return {core::InputScope::HashtagOnly{{core::EventTiming::Timed{
                localDateTime(times.start, calendar), localDateTime(times.end, calendar)}}}};
        }
    };
    return std::visit(Visitor{calendar}, scope.value);
}

core::ModelSegments CoreBridge::modelSegments(const ModelOutput& output) {
    core::ModelSegments segments{};
    // The match is exact and case-sensitive: "Add" or an empty intent becomes unknown.
    if (output.intent == u"add") {
        segments.intent = core::IntentKind::add;
    } else if (output.intent == u"search") {
        segments.intent = core::IntentKind::search;
    } else {
        segments.intent = core::IntentKind::unknown;
    }
    segments.title = utf8(output.title.trimmed());
    segments.dateText = utf8(output.dateText.trimmed());
    if (output.location) {
        const QString location = output.location->trimmed();
        // A location of nothing but spaces stays unset, so the core sees no place rather than an
        // empty one. Title and date text are passed on even when empty.
        if (!location.isEmpty()) segments.location = utf8(location);
    }
    return segments;
}

core::SearchFields CoreBridge::searchFields(const SearchQuery& query) {
    core::SearchFields fields{};
    fields.rangeStart = localDateTime(query.rangeStart);
    fields.rangeEnd = localDateTime(query.rangeEnd);
    fields.rangeSpecified = query.rangeSpecified;
    for (const QString& keyword : query.keywords) fields.keywords.push_back(utf8(keyword));
    if (query.calendarTag) fields.calendarTag = utf8(*query.calendarTag);
    if (query.calendar) {
        fields.calendar =
            core::CalendarRef{utf8(query.calendar->id), utf8(query.calendar->name),
                              utf8(query.calendar->sourceID), query.calendar->writable};
    }
    switch (query.kind) {
        case SearchQuery::Kind::events:
            fields.searchKind = core::SearchKind::events;
            break;
        case SearchQuery::Kind::freeTime:
            fields.searchKind = core::SearchKind::freeTime;
            break;
        case SearchQuery::Kind::count:
            fields.searchKind = core::SearchKind::count;
            break;
    }
    if (query.freeWindow) {
        // The casts keep sixteen bits, so both bounds must lie within 0 to 65535.
        fields.freeWindow = core::TimeWindow{static_cast<std::uint16_t>(query.freeWindow->start),
                                             static_cast<std::uint16_t>(query.freeWindow->end)};
    }
    if (query.freeMinMinutes)
        fields.freeMinMinutes = static_cast<std::uint32_t>(*query.freeMinMinutes);
    fields.sort = query.sort == SearchQuery::Sort::descending ? core::SearchSort::descending
                                                              : core::SearchSort::ascending;
    return fields;
}

namespace {

// The order lists of names take: Korean whatever the system's locale, letter case aside, digits
// by their value. Each thread keeps its own.
const QCollator& nameCollator() {
    // Built at the thread's first use and not rebuilt after. One collator for every thread would
    // need a lock, as the bridge may be called from any of them.
    thread_local const QCollator collator = [] {
        QCollator made(textLocale());
        // Makes "Week 2" sort before "Week 10".
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

}  // namespace

// Composes the title first, so both spellings of an accented letter give the same key. Sort keys
// compare meaningfully only when made by collators with the same settings, so each comes from
// nameCollator.
QCollatorSortKey CoreBridge::titleKey(const QString& title) {
    return nameCollator().sortKey(title.normalized(QString::NormalizationForm_C));
}

QHash<QString, std::uint32_t> CoreBridge::tieRanks(const std::vector<CalendarEvent>& events,
                                                   const std::vector<CalendarInfo>& calendars) {
    std::vector<QCollatorSortKey> titleKeys;
    titleKeys.reserve(events.size());
    for (const CalendarEvent& event : events) titleKeys.push_back(titleKey(event.title));
    const IDPlaces places = idPlaces(events);
    const std::vector<std::uint32_t> eventRanks =
        eventTieRanks(events, calendars, titleKeys, places.firstOfEvent);
    QHash<QString, std::uint32_t> ranks;
    ranks.reserve(places.firstOfID.size());
    // The map holds the index of each id's first event. All events of an id share one rank, so
    // reading it there is enough.
    for (auto it = places.firstOfID.cbegin(); it != places.firstOfID.cend(); ++it)
        ranks.insert(it.key(), eventRanks[it.value()]);
    return ranks;
}

// Ids a, b, a give firstOfID a: 0, b: 1 and firstOfEvent 0, 1, 0. An id is inserted only when it
// is not found, which keeps the earliest index.
CoreBridge::IDPlaces CoreBridge::idPlaces(const std::vector<CalendarEvent>& events) {
    IDPlaces places;
    places.firstOfID.reserve(qsizetype(events.size()));
    places.firstOfEvent.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto first = places.firstOfID.find(events[i].id);
        if (first == places.firstOfID.end())
            first = places.firstOfID.insert(events[i].id, std::uint32_t(i));
        places.firstOfEvent.push_back(*first);
    }
    return places;
}

// Groups events by title and calendar, sorts the groups, numbers them densely, then gives all
// events of an id the lowest number among them. titleKeys and firstOfEvent must hold one entry for
// each event, in the events' order, since they are read by the event's index.
std::vector<std::uint32_t> CoreBridge::eventTieRanks(
    const std::vector<CalendarEvent>& events, const std::vector<CalendarInfo>& calendars,
    const std::vector<QCollatorSortKey>& titleKeys,
    const std::vector<std::uint32_t>& firstOfEvent) {
    // Sort keys are made once per text, so the sort compares keys rather than texts.
    const QCollator& collator = nameCollator();
    std::unordered_map<QString, QCollatorSortKey> calendarKeys;
    for (const CalendarInfo& info : calendars) {
        // When an id is listed twice, the first calendar's title is the one used.
        if (!calendarKeys.contains(info.id))
            calendarKeys.emplace(info.id, collator.sortKey(info.title));
    }
    // An event whose calendar is not in the list sorts as if the calendar's title were empty.
    const QCollatorSortKey untitled = collator.sortKey(QString());

    // The occurrences of a series share their title and calendar: each pair is sorted once.
    struct Group {
        // Borrowed pointers: titleKeys is not changed here, and calendarKeys gets no more entries
        // once the groups are being built, so they hold until the function returns.
        const QCollatorSortKey* title;
        const QCollatorSortKey* calendarTitle;
    };
    std::vector<Group> groups;
    std::vector<std::uint32_t> groupOfEvent(events.size());
    QHash<std::pair<QString, QString>, std::uint32_t> groupOfPair;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The pair is the raw text, so "Lunch" and "lunch" make two groups. Their keys compare
        // equal, and with equal calendar titles they still end up with one rank.
        const std::pair<QString, QString> pair(events[i].title, events[i].calendarID);
        auto found = groupOfPair.find(pair);
        if (found == groupOfPair.end()) {
            const auto calendar = calendarKeys.find(events[i].calendarID);
            found = groupOfPair.insert(pair, std::uint32_t(groups.size()));
            groups.push_back(
                {&titleKeys[i], calendar == calendarKeys.end() ? &untitled : &calendar->second});
        }
        groupOfEvent[i] = *found;
    }
    // The calendar's title decides only between equal titles.
    const auto compare = [&groups](std::uint32_t a, std::uint32_t b) {
        const int byTitle = groups[a].title->compare(*groups[b].title);
        return byTitle != 0 ? byTitle : groups[a].calendarTitle->compare(*groups[b].calendarTitle);
    };
    std::vector<std::uint32_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0u);
    // Equal groups may come out in either order, which does no harm because they get the same rank
    // below.
    std::sort(order.begin(), order.end(),
              [&compare](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });

    std::vector<std::uint32_t> groupRank(groups.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The rank rises only where a group differs from the one before it: sorted groups A, A, B
        // get 0, 0, 1, with no number skipped.
        if (i > 0 && compare(order[i - 1], order[i]) != 0) ++rank;
        groupRank[order[i]] = rank;
    }
    // An id keeps the first (lowest) rank of its events.
    std::vector<std::uint32_t> lowest(events.size(), std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Ids a, b, a with group ranks 2, 1, 0 leave 0 at index 0 and 1 at index 1. Index 2 keeps
        // the maximum and is not read, because firstOfEvent sends that event to index 0.
        std::uint32_t& ofID = lowest[firstOfEvent[i]];
        ofID = std::min(ofID, groupRank[groupOfEvent[i]]);
    }
    std::vector<std::uint32_t> ranks(events.size());
    // A second pass is needed because a later event can still lower its id's rank: above, the
    // first a has 2 until the last event is seen. The result is 0, 1, 0.
    for (std::size_t i = 0; i < events.size(); ++i) ranks[i] = lowest[firstOfEvent[i]];
    return ranks;
}

core::FoundEvent CoreBridge::foundEvent(const CalendarEvent& event, std::uint32_t tieRank,
                                        const Calendar& calendar) {
    core::FoundEvent found{};
    // The core's answer names events by this key, so the id is passed without normalizing.
    found.eventKey = utf8(event.id);
    found.calendarId = utf8(event.calendarID);
    found.tieRank = tieRank;
    found.title = nfcUtf8(event.title);
    if (event.isAllDay) {
        found.timing.value = core::EventTiming::AllDay{
            localDate(calendar.startOfDay(event.start), calendar),
            localDate(allDayEnd(event.start, event.end, calendar), calendar)};
    } else {
        found.timing.value =
            core::EventTiming::Timed{localDateTime(event.start, calendar),
                                     localDateTime(std::max(event.end, event.start), calendar)};
    }
    found.availability = availability(event.availability);
    found.myAttendance = attendance(event.myAttendance);
    // Wall times alone can't tell the two passes of a repeated hour apart. In Berlin on 26 October
    // 2025, 02:30 has the offset 120 the first time and 60 the second.
    found.startUtcOffsetMinutes = offsetMinutes(calendar.timeZone, event.start);
    found.endUtcOffsetMinutes = offsetMinutes(calendar.timeZone, event.end);
    return found;
}

core::ZoneOffsets CoreBridge::zoneOffsets(const QDateTime& start, const QDateTime& end,
                                          const QDateTime& now, const QTimeZone& timeZone) {
    constexpr std::size_t maxChanges = 64;
    // A calendar in UTC lets localDateTime write out an already shifted instant as it stands,
    // without moving it again.
    const Calendar utcCalendar{QTimeZone::utc(), 1, 1, QLocale::c()};
    core::ZoneOffsets offsets{};
    offsets.initialOffsetMinutes = offsetMinutes(timeZone, start);
    offsets.nowOffsetMinutes = offsetMinutes(timeZone, now);
    QDateTime cursor = start;
    while (offsets.changes.size() < maxChanges) {
        const QTimeZone::OffsetData next = timeZone.nextTransition(cursor);
        // Stops when the zone has no further change, or at one that falls on or after the end.
        if (!next.atUtc.isValid() || next.atUtc >= end) break;
        // One second before the change the old offset is still in force.
        const int before = timeZone.offsetFromUtc(next.atUtc.addSecs(-1));
        // The change is given as the old clock would show it, with the offsets before and after.
        // Berlin's change at 01:00 UTC on 30 March 2025 becomes 02:00, 60, 120.
        offsets.changes.push_back({localDateTime(next.atUtc.addSecs(before), utcCalendar),
                                   before / 60, next.offsetFromUtc / 60});
        // Steps past the change just recorded, so the next lookup can't return it again.
        cursor = next.atUtc.addSecs(1);
    }
    return offsets;
}

}  // namespace velmoran

namespace velmoran {

Result<ParsedInput, CoreError> CoreBridge::parse(const QString& text, const ParseRequest& request) {
    const std::string line = nfcUtf8(text);
    const velmoran_core::ParseContext context = parseContext(request);
    const auto result = catchingCore([&] { return velmoran_core::parseInput(line, context); });
    if (!result.ok()) return result.error();
    // The calendar that turned the request into wall times also reads the answer back, so both
    // directions use one time zone.
    return parsedInput(result.value(), request.calendar);
}

Result<ParsedInput, CoreError> CoreBridge::resolve(const QString& text, const ModelOutput& output,
                                                   const ParseRequest& request) {
    // Composed just as in parse, so for the same text the core gets the same bytes in both calls.
    const std::string line = nfcUtf8(text);
    const velmoran_core::ModelSegments segments = modelSegments(output);
    const velmoran_core::ParseContext context = parseContext(request);
    const auto result =
        catchingCore([&] { return velmoran_core::resolveInput(line, segments, context); });
    if (!result.ok()) return result.error();
    return parsedInput(result.value(), request.calendar);
}

}  // namespace velmoran
