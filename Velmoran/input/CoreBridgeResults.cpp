// The way back from the core: its records turned into the app's, with civil times resolved to
// instants in the reading's calendar.
#include <QTime>
#include <algorithm>

#include "foundation/WallTime.h"
#include "input/CoreBridge.h"

namespace velmoran {
namespace {

namespace core = velmoran_core;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// An absent value stays absent, so it is not confused with an empty string; a present one goes
// through the overload above.
std::optional<QString> text(const std::optional<std::string>& utf8) {
    if (!utf8) return std::nullopt;
    return text(*utf8);
}

// Qt has no year 0: the core's 0 is Qt's -1.
int qtYear(std::int32_t coreYear) { return coreYear <= 0 ? coreYear - 1 : coreYear; }

// A day that does not exist, such as 30 February, gives an invalid QDate and no error here, so
// date() checks isValid() before using it. The year shift keeps the order of years: 1 stays 1, 0
// becomes -1 and -1 becomes -2.
QDate qtDate(const core::LocalDate& local) { return {qtYear(local.year), local.month, local.day}; }

// The civil time read as UTC, for arithmetic where no daylight saving applies.
QDateTime asUtc(const core::LocalDateTime& local) {
    // UTC skips and repeats no hour, so each valid civil time has exactly one instant here. The
    // result is good for differences and sums, but it is the real moment only once an offset is
    // applied, as instantAtOffset does.
    return {qtDate(local.date), QTime(local.time.hour, local.time.minute), QTimeZone::utc()};
}

// Built on the first call and shared afterwards. It turns an instant made by asUtc back into the
// civil time it came from, which needs the same zone in both directions.
const Calendar& utcCalendar() {
    static const Calendar calendar{QTimeZone::utc(), 1, 1, QLocale::c()};
    return calendar;
}

// The year is printed as the core counts it, without the qtYear shift, so the message shows the
// core's own date.
CoreError noInstant(const core::LocalDate& local) {
    return CoreError::invalidDateTime(QStringLiteral("시각이 없는 날짜: %1-%2-%3")
                                          .arg(local.year)
                                          .arg(local.month)
                                          .arg(local.day));
}

// The times arrive already resolved, so the one step here that can fail is the end date of a
// recurrence.
Result<ParsedEvent, CoreError> parsedEvent(const core::AddFields& fields, const EventTimes& times,
                                           const Calendar& calendar) {
    ParsedEvent event;
    event.title = text(fields.title);
    event.times = times;
    event.timeSpecified = fields.timeSpecified;
    event.durationSpecified = fields.durationSpecified;
    event.calendarTag = text(fields.calendarTag);
    if (fields.calendar) event.calendarID = text(fields.calendar->id);
    if (fields.recurrence) {
        event.recurrence = CoreBridge::inputRecurrence(*fields.recurrence, calendar);
        // inputRecurrence returns nothing only when an end date is present and cannot be placed,
        // so endDate holds a value here. Another way to fail added there would break this
        // dereference.
        if (!event.recurrence) return noInstant(*fields.recurrence->endDate);
    }
    event.location = text(fields.location);
    event.notes = text(fields.notes);
    return event;
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point at a core value
// added without a case. At run time such a value would fall through to the last return and be
// reported as meridiemGuessed.
InputAssumption CoreBridge::assumption(core::Assumption kind) {
    using A = core::Assumption;
    using I = InputAssumption;
    switch (kind) {
        case A::meridiemGuessed:
            return I::meridiemGuessed;
        case A::meridiemFlippedPast:
            return I::meridiemFlippedPast;
        case A::defaultDuration:
            return I::defaultDuration;
        case A::titleMissing:
            return I::titleMissing;
        case A::unknownCalendarTag:
            return I::unknownCalendarTag;
        case A::hashtagIgnoredForFreeTime:
            return I::hashtagIgnoredForFreeTime;
        case A::readOnlyCalendarTag:
            return I::readOnlyCalendarTag;
        case A::pastDateRolledForward:
            return I::pastDateRolledForward;
        case A::dateMissing:
            return I::dateMissing;
        case A::ambiguousWeek:
            return I::ambiguousWeek;
        case A::endBeforeStartFixed:
            return I::endBeforeStartFixed;
        case A::pastDateKept:
            return I::pastDateKept;
        case A::weekdayMismatchIgnored:
            return I::weekdayMismatchIgnored;
        case A::inputTruncated:
            return I::inputTruncated;
        case A::sameWeekdayNextWeek:
            return I::sameWeekdayNextWeek;
        case A::extraHashtagIgnored:
            return I::extraHashtagIgnored;
        case A::unsupportedAlarm:
            return I::unsupportedAlarm;
        case A::unsupportedRecurrence:
            return I::unsupportedRecurrence;
        case A::unsupportedSearchKind:
            return I::unsupportedSearchKind;
        case A::duplicateCalendarByAccount:
            return I::duplicateCalendarByAccount;
        case A::duplicateCalendarUnresolved:
            return I::duplicateCalendarUnresolved;
        case A::fixedDateKept:
            return I::fixedDateKept;
        case A::nonexistentTimeShifted:
            return I::nonexistentTimeShifted;
        case A::ambiguousTimeFirstOccurrence:
            return I::ambiguousTimeFirstOccurrence;
        case A::vagueDate:
            return I::vagueDate;
        case A::vagueTime:
            return I::vagueTime;
        case A::unsupportedLanguage:
            return I::unsupportedLanguage;
    }
    return I::meridiemGuessed;
}

// Puts the assumptions made while resolving times first and the core's after them. A kind found in
// both lists keeps only its place among the core's: times {nonexistentTimeShifted,
// ambiguousTimeFirstOccurrence} with core {dateMissing, nonexistentTimeShifted} give
// {ambiguousTimeFirstOccurrence, dateMissing, nonexistentTimeShifted}. Repeats within one list are
// kept.
std::vector<InputAssumption> CoreBridge::readingAssumptions(
    const std::vector<InputAssumption>& fromTimes, const std::vector<core::Assumption>& fromCore) {
    std::vector<InputAssumption> mapped;
    for (const core::Assumption kind : fromCore) mapped.push_back(assumption(kind));
    std::vector<InputAssumption> merged;
    for (const InputAssumption kind : fromTimes) {
        if (std::find(mapped.cbegin(), mapped.cend(), kind) == mapped.cend())
            merged.push_back(kind);
    }
    merged.insert(merged.end(), mapped.cbegin(), mapped.cend());
    return merged;
}

// Only an add can fail, since only its times must become instants at this point. A search keeps
// its range as wall times, which fetchInterval resolves when the search is run. For any other
// intent, input.intent keeps its default value and the core's assumptions are still passed on.
Result<ParsedInput, CoreError> CoreBridge::parsedInput(const core::ParseResult& result,
                                                       const Calendar& calendar) {
    ParsedInput input;
    input.modelText = text(result.modelText);
    if (const auto* add = std::get_if<core::Intent::Add>(&result.intent.value)) {
        // Resolved before the event is built, because the result holds both the times the event
        // needs and the assumptions merged in below.
        const auto times = eventTimes(add->fields.timing, add->fields.durationSpecified, calendar);
        if (!times) return CoreError::invalidDateTime(QStringLiteral("일정 시각을 정할 수 없음"));
        const auto event = parsedEvent(add->fields, times->times, calendar);
        if (!event.ok()) return event.error();
        input.intent = ParsedIntent::add(event.value());
        input.assumptions = readingAssumptions(times->assumptions, result.assumptions);
        return input;
    }
    if (const auto* search = std::get_if<core::Intent::Search>(&result.intent.value)) {
        input.intent = ParsedIntent::search(searchQuery(search->fields));
    }
    input.assumptions = readingAssumptions({}, result.assumptions);
    return input;
}

// Gives the instant at which the day starts in the calendar. There are two separate ways to get
// nothing: the date itself does not exist, or the calendar finds no valid start for it.
std::optional<QDateTime> CoreBridge::date(const core::LocalDate& local, const Calendar& calendar) {
    const QDate day = qtDate(local);
    if (!day.isValid()) return std::nullopt;
    const QDateTime start = calendar.startOfDay(day);
    if (!start.isValid()) return std::nullopt;
    return start;
}

// Resolves a wall time in the calendar's zone and says whether it had to be adjusted. A time the
// clock skips or shows twice still gets an instant, but it comes with an assumption so the caller
// can report the choice; an exact fit carries none.
std::optional<CoreBridge::InstantReading> CoreBridge::instant(const core::LocalDateTime& local,
                                                              const Calendar& calendar) {
    const std::optional<TypedWallTime> read = readTypedWallTime(
        qtDate(local.date), QTime(local.time.hour, local.time.minute), calendar.timeZone);
    if (!read) return std::nullopt;
    switch (read->fit) {
        case WallTimeFit::exact:
            return InstantReading{read->instant, std::nullopt};
        case WallTimeFit::pastGap:
            return InstantReading{read->instant, InputAssumption::nonexistentTimeShifted};
        case WallTimeFit::firstOfTwo:
            return InstantReading{read->instant, InputAssumption::ambiguousTimeFirstOccurrence};
    }
    return std::nullopt;
}

// An all-day event needs only the starts of its two days and adds no assumptions. For a timed
// event the start is resolved first, because the end may have to follow it when a clock change
// moves it.
std::optional<CoreBridge::TimesReading> CoreBridge::eventTimes(const core::EventTiming& timing,
                                                               bool durationSpecified,
                                                               const Calendar& calendar) {
    if (const auto* allDay = std::get_if<core::EventTiming::AllDay>(&timing.value)) {
        const auto start = date(allDay->start, calendar);
        const auto end = date(allDay->end, calendar);
        if (!start || !end) return std::nullopt;
        return TimesReading{EventTimes::allDay(*start, *end), {}};
    }
    const auto& timed = std::get<core::EventTiming::Timed>(timing.value);
    const auto start = instant(timed.start, calendar);
    if (!start) return std::nullopt;
    const std::int64_t minutes = minutesBetween(timed.start, timed.end);
    // The typed length is added to the start as it was resolved, not as it was typed. If 02:30 to
    // 03:30 has its start moved to 03:30, the length is 60 minutes and shiftedEnd is 04:30.
    const core::LocalDateTime shiftedEnd =
        addingMinutes(minutes, localDateTime(start->instant, calendar));
    // An end the user gave is taken at its word; otherwise the end keeps the event's length from
    // the resolved start.
    auto end = instant(durationSpecified ? timed.end : shiftedEnd, calendar);
    // Moving the start can leave a given end at or before it. In the case above, 03:30 is not
    // later than the moved 03:30, so the end becomes 04:30 and the event keeps its 60 minutes.
    if (end && durationSpecified && end->instant <= start->instant) {
        end = instant(shiftedEnd, calendar);
    }
    if (!end) return std::nullopt;
    TimesReading reading{EventTimes::timed(start->instant, end->instant), {}};
    if (start->assumption) reading.assumptions.push_back(*start->assumption);
    // When both ends were adjusted in the same way, the assumption is reported once. These are
    // optionals, so an adjusted end still counts as different when the start has no assumption.
    if (end->assumption && end->assumption != start->assumption) {
        reading.assumptions.push_back(*end->assumption);
    }
    return reading;
}

// Counts minutes on the clock face, not elapsed time: 01:30 to 03:30 is 120 even on a night when
// the clock skips an hour. The result is negative when the end comes first, and the division is
// exact because neither side has seconds.
std::int64_t CoreBridge::minutesBetween(const core::LocalDateTime& start,
                                        const core::LocalDateTime& end) {
    return asUtc(start).secsTo(asUtc(end)) / 60;
}

// Going through UTC carries over days, months and years: 23:30 plus 60 minutes is 00:30 the next
// day. The sum is still a wall time and may fall where the reading's zone skips an hour, so
// eventTimes passes it through instant().
core::LocalDateTime CoreBridge::addingMinutes(std::int64_t minutes,
                                              const core::LocalDateTime& local) {
    return localDateTime(asUtc(local).addSecs(minutes * 60), utcCalendar());
}

// Returns nothing only when the rule has an end date that date() cannot place. A rule without one
// is always converted.
std::optional<InputRecurrence> CoreBridge::inputRecurrence(const core::Recurrence& recurrence,
                                                           const Calendar& calendar) {
    InputRecurrence rule;
    switch (recurrence.frequency) {
        case core::RecurrenceFrequency::daily:
            rule.frequency = InputRecurrence::Frequency::daily;
            break;
        case core::RecurrenceFrequency::weekly:
            rule.frequency = InputRecurrence::Frequency::weekly;
            break;
        case core::RecurrenceFrequency::monthly:
            rule.frequency = InputRecurrence::Frequency::monthly;
            break;
        case core::RecurrenceFrequency::yearly:
            rule.frequency = InputRecurrence::Frequency::yearly;
            break;
    }
    rule.interval = static_cast<int>(recurrence.interval);
    // With the core's Monday as 0, Monday becomes 2 and Saturday, 5, becomes 7. Sunday, 6, would
    // come out as 8, so it is set to 1 on its own.
    for (const core::RecurrenceWeekday& day : recurrence.byWeekday) {
        // The core counts Monday first; the app numbers Sunday 1 … Saturday 7.
        rule.weekdays.push_back(
            static_cast<int>(day.weekday) == 6 ? 1 : static_cast<int>(day.weekday) + 2);
    }
    rule.monthDays.assign(recurrence.byMonthDay.cbegin(), recurrence.byMonthDay.cend());
    if (recurrence.endDate) {
        // This is the instant at which the end day starts, not the one at which it finishes.
        rule.endDate = date(*recurrence.endDate, calendar);
        if (!rule.endDate) return std::nullopt;
    }
    if (recurrence.count) rule.count = static_cast<int>(*recurrence.count);
    // Monday in the numbering used for the weekdays above. It is fixed here and does not follow
    // the calendar passed in.
    rule.weekStart = 2;
    return rule;
}

// Nothing here can fail, because the range stays in wall times and needs no zone.
SearchQuery CoreBridge::searchQuery(const core::SearchFields& fields) {
    SearchQuery query;
    query.rangeStart = CoreBridge::wallTime(fields.rangeStart);
    query.rangeEnd = CoreBridge::wallTime(fields.rangeEnd);
    query.rangeSpecified = fields.rangeSpecified;
    for (const std::string& keyword : fields.keywords) query.keywords.append(text(keyword));
    query.calendarTag = text(fields.calendarTag);
    if (fields.calendar) {
        query.calendar =
            SearchQuery::CalendarRef{text(fields.calendar->id), text(fields.calendar->name),
                                     text(fields.calendar->source), fields.calendar->writable};
    }
    switch (fields.searchKind) {
        case core::SearchKind::events:
            query.kind = SearchQuery::Kind::events;
            break;
        case core::SearchKind::freeTime:
            query.kind = SearchQuery::Kind::freeTime;
            break;
        case core::SearchKind::count:
            query.kind = SearchQuery::Kind::count;
            break;
    }
    if (fields.freeWindow) {
        query.freeWindow =
            SearchQuery::MinuteWindow{fields.freeWindow->startMinute, fields.freeWindow->endMinute};
    }
    if (fields.freeMinMinutes) query.freeMinMinutes = static_cast<int>(*fields.freeMinMinutes);
    query.sort = fields.sort == core::SearchSort::descending ? SearchQuery::Sort::descending
                                                             : SearchQuery::Sort::ascending;
    return query;
}

// Keeps the order of the hits and pairs each with its event and the start of the day it is shown
// under. A hit whose key matches no event is skipped before its day is looked at, while one day
// that cannot be placed drops the whole list.
std::optional<std::vector<SearchAnswer::Hit>> CoreBridge::searchHits(
    const std::vector<core::SearchHit>& hits, const SearchEvents& events,
    const Calendar& calendar) {
    std::vector<SearchAnswer::Hit> converted;
    converted.reserve(hits.size());
    // Hits come day by day, and a day's start in a zone is dear to find: found once a run.
    std::optional<core::LocalDate> lastDay;
    std::optional<QDateTime> lastStart;
    for (const core::SearchHit& hit : hits) {
        const CalendarEvent* event = events.firstWithID(text(hit.eventKey));
        if (!event) continue;
        // Only the previous day is remembered. Five hits over two days, in order, call date()
        // twice; hits out of order would still get the right start, just with more calls.
        if (!lastDay || !(*lastDay == hit.displayDay)) {
            lastDay = hit.displayDay;
            lastStart = date(hit.displayDay, calendar);
        }
        if (!lastStart) return std::nullopt;
        converted.push_back({*event, *lastStart});
    }
    return converted;
}

// Subtracting the offset from the wall time gives the instant: 09:00 at 540 minutes is 00:00 UTC.
// Since the offset is given, an hour that occurs twice is not ambiguous, as it would be if looked
// up by zone. The offset is widened to 64 bits before it is multiplied.
QDateTime CoreBridge::instantAtOffset(const core::LocalDateTime& local,
                                      std::int32_t offsetMinutes) {
    return asUtc(local).addSecs(-std::int64_t{offsetMinutes} * 60);
}

}  // namespace velmoran
