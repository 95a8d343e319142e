/*
 * Works out new times and the notes to keep when a row of the add preview is edited or the event
 * is shifted by a day. timesForRowEdit() and shiftedOneDay() both move an event through
 * timesMovedByDays(). All-day times move from day start to day start, timed ones as local dates
 * and times that are turned back into instants at the end. assumptionNotes() uses owningRow() to
 * drop what an edit has settled.
 */
#include "input/RowEditTimes.h"

#include <algorithm>

#include "foundation/WallTime.h"

namespace velmoran {
namespace {

// Gives the row whose edit settles the assumption.
std::optional<PreviewRowKind> owningRow(InputAssumption assumption) {
    using A = InputAssumption;
    switch (assumption) {
        case A::titleMissing:
            return PreviewRowKind::title;
        case A::pastDateRolledForward:
        case A::dateMissing:
        case A::ambiguousWeek:
        case A::pastDateKept:
        case A::sameWeekdayNextWeek:
        case A::vagueDate:
        case A::weekdayMismatchIgnored:
            return PreviewRowKind::date;
        case A::meridiemGuessed:
        case A::defaultDuration:
        case A::endBeforeStartFixed:
        case A::nonexistentTimeShifted:
        case A::ambiguousTimeFirstOccurrence:
        case A::vagueTime:
        case A::meridiemFlippedPast:
            return PreviewRowKind::time;
        case A::unsupportedRecurrence:
            return PreviewRowKind::recurrence;
        case A::unknownCalendarTag:
        case A::readOnlyCalendarTag:
        case A::extraHashtagIgnored:
        case A::duplicateCalendarByAccount:
        case A::duplicateCalendarUnresolved:
            return PreviewRowKind::calendar;
        // These belong to no row, so assumptionNotes() keeps them whichever row is edited.
        case A::hashtagIgnoredForFreeTime:
        case A::unsupportedAlarm:
        case A::unsupportedSearchKind:
        case A::fixedDateKept:
        case A::unsupportedLanguage:
        case A::inputTruncated:
            return std::nullopt;
    }
    return std::nullopt;
}

// These two depend on the day and the clock time together, so they go stale when either moves,
// though owningRow() files them under the time row.
bool isDaylightSavingNote(InputAssumption assumption) {
    return assumption == InputAssumption::nonexistentTimeShifted ||
           assumption == InputAssumption::ambiguousTimeFirstOccurrence;
}

// The start of the day `days` days after the day of `dayStart`; the same instant when the
// calendar has no such day.
QDateTime dayStartMoved(const QDateTime& dayStart, int days, const Calendar& calendar) {
    const QDateTime moved = calendar.startOfDay(calendar.date(dayStart).addDays(days));
    return moved.isValid() ? moved : dayStart;
}

}  // namespace

std::optional<QDateTime> statedStartDate(const std::optional<ParsedInput>& parsed) {
    const ParsedEvent* event = parsed ? parsed->intent.event() : nullptr;
    if (!event) return std::nullopt;
    // The event has a start in this case too, but it is not passed on as a stated one.
    const auto& assumptions = parsed->assumptions;
    if (std::find(assumptions.cbegin(), assumptions.cend(), InputAssumption::dateMissing) !=
        assumptions.cend())
        return std::nullopt;
    return event->times.start;
}

std::optional<EventTimes> timesForRowEdit(const QString& text,
                                          const std::optional<ParsedInput>& parsed,
                                          const QDateTime& day, const Calendar& calendar) {
    // Spaces and tabs only: a line break around the word is not trimmed away.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isLineSpace(text.at(from))) ++from;
    while (to > from && isLineSpace(text.at(to - 1))) --to;
    // The word means "all day" and is tested before the event, so it works without any reading.
    // The result covers one day, ending at the start of the next.
    if (QStringView(text).mid(from, to - from) == u"종일") {
        const QDateTime start = calendar.startOfDay(day);
        return EventTimes::allDay(start, dayStartMoved(start, 1, calendar));
    }
    const ParsedEvent* event = parsed ? parsed->intent.event() : nullptr;
    // From here the text plays no part: a timed event moves to `day`, and an all-day event or no
    // event gives nothing.
    if (!event || event->times.isAllDay()) return std::nullopt;
    const int offset = daysBetween(event->times.start, calendar.startOfDay(day), calendar);
    const auto moved = timesMovedByDays(event->times, offset, calendar);
    if (!moved) return std::nullopt;
    return moved->times;
}

std::vector<InputAssumption> assumptionNotes(
    const std::vector<InputAssumption>& assumptions, PreviewRowKind row,
    const std::optional<std::vector<InputAssumption>>& replacements) {
    std::vector<InputAssumption> kept;
    for (const InputAssumption assumption : assumptions) {
        if (owningRow(assumption) == row) continue;
        // An empty replacement list still drops the daylight saving notes; an absent one keeps
        // them unless the time row is edited. For the date row, {dateMissing,
        // nonexistentTimeShifted, titleMissing} with replacements {ambiguousTimeFirstOccurrence}
        // gives {ambiguousTimeFirstOccurrence, titleMissing}.
        if (replacements && isDaylightSavingNote(assumption)) continue;
        kept.push_back(assumption);
    }
    if (!replacements) return kept;
    std::vector<InputAssumption> out = *replacements;
    out.insert(out.end(), kept.cbegin(), kept.cend());
    return out;
}

std::optional<CoreBridge::TimesReading> timesMovedByDays(const EventTimes& times, int days,
                                                         const Calendar& calendar) {
    // Each end moves by calendar days, not by a fixed number of hours, because a day with a clock
    // change is not 24 hours long.
    if (times.isAllDay()) {
        return CoreBridge::TimesReading{
            EventTimes::allDay(dayStartMoved(times.start, days, calendar),
                               dayStartMoved(times.end, days, calendar)),
            {}};
    }
    const auto start = CoreBridge::localDateTime(times.start, calendar);
    const auto end = CoreBridge::localDateTime(times.end, calendar);
    // Whole days are added to the local time, so an event at 09:00 stays at 09:00 across a clock
    // change; two days are 2880 minutes. The count is widened before multiplying so that the
    // product is not computed in int.
    const auto movedStart = CoreBridge::addingMinutes(days * std::int64_t{minutesPerDay}, start);
    // The end is set from the moved start by the length on the local clock: 23:30 to 00:30 stays
    // 60 minutes.
    const auto movedEnd =
        CoreBridge::addingMinutes(CoreBridge::minutesBetween(start, end), movedStart);
    const velmoran_core::EventTiming timing{
        velmoran_core::EventTiming::Timed{movedStart, movedEnd}};
    // Turning local times back into instants comes last, since only the new day decides whether a
    // clock time is skipped or occurs twice there.
    return CoreBridge::eventTimes(timing, false, calendar);
}

CoreBridge::TimesReading shiftedOneDay(const EventTimes& times, const Calendar& calendar,
                                       bool later) {
    const auto moved = timesMovedByDays(times, later ? 1 : -1, calendar);
    // If the move gives nothing, the times come back unchanged with no notes, whereas
    // timesForRowEdit() passes the absence on to its caller.
    return moved ? *moved : CoreBridge::TimesReading{times, {}};
}

}  // namespace velmoran
