// The draft's times: typed date and time readings, the day shift they share, the start aligned
// to an edited rule, and the all-day switch. Wall-clock arithmetic runs on civil times written
// as UTC, where no change of offset applies.
#include <QTime>
#include <algorithm>

#include "calendar/RecurrenceOccurrences.h"
#include "detail/DetailDraft.h"
#include "foundation/WallTime.h"

namespace velmoran {
namespace {

constexpr int alignmentYears = 9;
constexpr int timedFromAllDayHour = 9;
constexpr qint64 oneHourSeconds = 3600;

// The wall-clock time of an instant in the calendar, to the minute, written as UTC.
QDateTime wallOf(const QDateTime& instant, const Calendar& calendar) {
    // Seconds are cut so that differences between two such times are whole minutes.
    const QDateTime local = instant.toTimeZone(calendar.timeZone);
    return {local.date(), QTime(local.time().hour(), local.time().minute()), QTimeZone::utc()};
}

std::optional<InputAssumption> noteOf(WallTimeFit fit) {
    switch (fit) {
        case WallTimeFit::exact:
            return std::nullopt;
        case WallTimeFit::pastGap:
            return InputAssumption::nonexistentTimeShifted;
        case WallTimeFit::firstOfTwo:
            return InputAssumption::ambiguousTimeFirstOccurrence;
    }
    return std::nullopt;
}

// Timed times from a wall-clock start over `minutes` of wall-clock time, the end counted from
// the start as read; each note once, the start's first.
std::optional<TimesWithNotes> timedFromWall(const QDateTime& startWall, qint64 minutes,
                                            const Calendar& calendar) {
    // Both ends are read back through the zone, so each can be moved out of a gap or found twice
    // independently of the other.
    const QTimeZone& zone = calendar.timeZone;
    const auto start = readTypedWallTime(startWall.date(), startWall.time(), zone);
    if (!start) return std::nullopt;
    // Counting from the start as read keeps the length. If a 02:30 start falls in a gap and is
    // read as 03:30, 60 minutes end at 04:30, not at 03:30.
    const QDateTime endWall = wallOf(start->instant, calendar).addSecs(minutes * 60);
    const auto end = readTypedWallTime(endWall.date(), endWall.time(), zone);
    if (!end) return std::nullopt;
    TimesWithNotes out{EventTimes::timed(start->instant, end->instant), {}};
    const std::optional<InputAssumption> startNote = noteOf(start->fit);
    const std::optional<InputAssumption> endNote = noteOf(end->fit);
    if (startNote) out.notes.push_back(*startNote);
    if (endNote && endNote != startNote) out.notes.push_back(*endNote);
    return out;
}

// Days are added in the calendar's zone, which keeps the clock time where a fixed 24 hours would
// not. A result out of range leaves the instant unmoved.
QDateTime addingDays(const QDateTime& instant, int days, const Calendar& calendar) {
    const QDateTime moved = instant.toTimeZone(calendar.timeZone).addDays(days);
    return moved.isValid() ? moved : instant;
}

// The day of `day` at the hour and minute of `clock`, both in the calendar, seconds 0; none
// when the calendar has no such time.
std::optional<QDateTime> onDayAtClockOf(const QDateTime& day, const QDateTime& clock,
                                        const Calendar& calendar) {
    const QTime time = clock.toTimeZone(calendar.timeZone).time();
    return resolveWallTime(calendar.date(day), QTime(time.hour(), time.minute()),
                           calendar.timeZone);
}

}  // namespace

TimesWithNotes shifted(const EventTimes& times, int days, const Calendar& calendar) {
    if (times.isAllDay()) {
        return {EventTimes::allDay(addingDays(times.start, days, calendar),
                                   addingDays(times.end, days, calendar)),
                {}};
    }
    const QDateTime start = wallOf(times.start, calendar);
    // This is wall-clock length, not elapsed time. From 23:00 to 04:00 over a night that skips an
    // hour, 240 minutes pass but 300 are counted, so on an ordinary day the event still ends at
    // 04:00.
    const qint64 minutes = start.secsTo(wallOf(times.end, calendar)) / 60;
    const std::optional<TimesWithNotes> moved =
        timedFromWall(start.addDays(days), minutes, calendar);
    // If either end cannot be read on the new day, the event stays where it is and carries no
    // note.
    return moved ? *moved : TimesWithNotes{times, {}};
}

const std::set<InputAssumption>& DetailDraft::keptReadingNotes() {
    static const std::set<InputAssumption> kept{InputAssumption::weekdayMismatchIgnored,
                                                InputAssumption::nonexistentTimeShifted,
                                                InputAssumption::ambiguousTimeFirstOccurrence};
    return kept;
}

TimesWithNotes DetailDraft::readDate(const DateFieldReading& reading, const EventTimes& current,
                                     const Calendar& calendar) {
    const EventTimes& read = reading.times;
    // Without a named date the event's own first day is the target, so a time typed alone does not
    // move the event to the day the reader assumed.
    const QDateTime target =
        calendar.startOfDay(reading.dateSpecified ? read.start : current.start);
    std::vector<InputAssumption> kept;
    for (const InputAssumption note : reading.assumptions) {
        if (keptReadingNotes().contains(note)) kept.push_back(note);
    }
    const auto withKept = [&](TimesWithNotes out) {
        out.notes.insert(out.notes.end(), kept.begin(), kept.end());
        return out;
    };
    if (reading.timeSpecified && !read.isAllDay()) {
        // The event keeps its length unless the text gave one or there is no timed length to keep.
        // For 14:00 to 15:30, typing 10:00 keeps 5400 seconds and gives 10:00 to 11:30.
        const qint64 length = reading.durationSpecified || current.isAllDay()
                                  ? read.start.secsTo(read.end)
                                  : current.start.secsTo(current.end);
        const EventTimes times = EventTimes::timed(read.start, read.start.addSecs(length));
        // The times are built on the reader's day and then carried to the target. With a named
        // date that is a shift of 0 days.
        return withKept(shifted(times, daysBetween(read.start, target, calendar), calendar));
    }
    if (!current.isAllDay()) {
        return withKept(shifted(current, daysBetween(current.start, target, calendar), calendar));
    }
    if (reading.dateSpecified && reading.durationSpecified && read.isAllDay()) {
        return {read, kept};
    }
    // The end is exclusive, so the span is the day count. An event from the 3rd to the 6th covers
    // 3 days and, moved to the 10th, ends at the start of the 13th. At least one day is kept.
    const int span = std::max(daysBetween(current.start, current.end, calendar), 1);
    const QDateTime end = calendar.startOfDay(calendar.date(target).addDays(span));
    return {EventTimes::allDay(target, end.isValid() ? end : target), kept};
}

std::optional<EventTimes> DetailDraft::readStart(const DateFieldReading& reading,
                                                 const EventTimes& current,
                                                 const Calendar& calendar) {
    if (!reading.timeSpecified || reading.times.isAllDay()) return std::nullopt;
    // Just the clock time of the reading is used, on the event's day; the reader's own instant
    // stands in when that day has no such time.
    const QDateTime start =
        onDayAtClockOf(current.start, reading.times.start, calendar).value_or(reading.times.start);
    const qint64 length = current.isAllDay() ? oneHourSeconds : current.start.secsTo(current.end);
    return EventTimes::timed(start, start.addSecs(length));
}

std::optional<DetailDraft::EndReading> DetailDraft::readEnd(const DateFieldReading& reading,
                                                            const EventTimes& current,
                                                            const Calendar& calendar) {
    if (!reading.timeSpecified || reading.times.isAllDay() || current.isAllDay()) {
        return std::nullopt;
    }
    QDateTime end =
        onDayAtClockOf(current.start, reading.times.start, calendar).value_or(reading.times.start);
    // An end equal to the start also goes to the next day: 22:00 typed for a 22:00 start gives a
    // full day. applyClockTime refuses that case instead.
    const bool nextDay = end <= current.start;
    if (nextDay) {
        const QDateTime dayAfter = addingDays(current.start, 1, calendar);
        end = onDayAtClockOf(dayAfter, reading.times.start, calendar).value_or(end);
    }
    return EndReading{EventTimes::timed(current.start, end), nextDay};
}

void DetailDraft::alignToRule(const Calendar& calendar) {
    // An editor the user has not touched leaves the start alone, so moving an event does not
    // realign it to its existing rule.
    if (!recurrence || !recurrence->touched) return;
    // Each alignment starts from the remembered base. From a Monday, a change to Wednesdays moves
    // the event to Wednesday; a further change to Tuesdays gives the Tuesday after that Monday,
    // not the one after the Wednesday.
    const EventTimes base = alignmentBase.value_or(values.times);
    alignmentBase = base;
    QDateTime aligned = base.start;
    if (std::optional<InputRecurrence> rule = recurrence->rule(base.start, calendar)) {
        // The rule's end is dropped for the search, so a low count or an early end date cannot
        // hide the first matching day.
        rule->count.reset();
        rule->endDate.reset();
        QDateTime horizon = base.start.toTimeZone(calendar.timeZone).addYears(alignmentYears);
        if (!horizon.isValid()) horizon = base.start;
        const std::vector<QDateTime> first =
            alignStart(*rule, base.start, calendar, horizon, false, 1);
        if (!first.empty()) aligned = first.front();
    }
    if (calendar.date(aligned) == calendar.date(base.start)) {
        // Base times are put back when an earlier alignment had moved them. The same path is taken
        // when no match lies within the horizon, as `aligned` is then still the base start.
        if (alignedStart) values.times = base;
        alignedStart.reset();
        alignmentUnseen = false;
        return;
    }
    values.times = shifted(base, daysBetween(base.start, aligned, calendar), calendar).times;
    // Raised when the aligned day is new. A rule edit that lands on the same day as before does
    // not raise it again.
    if (!alignedStart || calendar.date(*alignedStart) != calendar.date(aligned)) {
        alignmentUnseen = true;
    }
    alignedStart = aligned;
}

void DetailDraft::switchAllDay(bool allDay, const Calendar& calendar, int defaultDurationMinutes) {
    // This refers to `values.times` itself, so each branch must finish reading it before assigning
    // the new times.
    const EventTimes& times = values.times;
    if (times.isAllDay() == allDay) return;
    if (allDay) {
        timedBeforeAllDay = times;
        // One second is taken off so an end at midnight does not claim the next day: Monday 22:00
        // to Tuesday 00:00 covers Monday alone. The maximum keeps an event of no length on its own
        // day.
        const QDateTime last = std::max(times.end.addSecs(-1), times.start);
        const QDateTime next = calendar.startOfDay(calendar.date(last).addDays(1));
        values.times = EventTimes::allDay(calendar.startOfDay(times.start),
                                          next.isValid() ? next : calendar.startOfDay(last));
    } else if (timedBeforeAllDay) {
        // The days the all-day event was moved by are applied to the kept times, so 14:00 on the
        // 3rd returns as 14:00 on the 5th if the event was moved two days meanwhile.
        const int days = daysBetween(timedBeforeAllDay->start, times.start, calendar);
        values.times = shifted(*timedBeforeAllDay, days, calendar).times;
    } else {
        // A day without a 9:00 starts at its beginning instead.
        const QDateTime start = resolveWallTime(calendar.date(times.start),
                                                QTime(timedFromAllDayHour, 0), calendar.timeZone)
                                    .value_or(calendar.startOfDay(times.start));
        const qint64 minutes = std::max(defaultDurationMinutes, 1);
        values.times = EventTimes::timed(start, start.addSecs(minutes * 60));
    }
    endNextDay = false;
}

}  // namespace velmoran
