/*
 * Merges three sources into one set of values: what the user locked, what the reading of the typed
 * line gave, and the times of the form's kind. make settles the days and the clock first, derives
 * the times to save from them, and then has the helpers choose the calendar and place the notes.
 * The order matters, since the notes need the set of locked rows and the footer needs the final
 * start. Nothing is kept between calls.
 */
#include "quickadd/QuickValues.h"

#include <QStringList>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "input/WriteHelpers.h"

namespace velmoran {
namespace {

using Kind = QuickDisplay::Kind;

// An all-day base has days for its bounds and no time of day, so its minutes come from the default
// for now; a timed base keeps its own.
QuickClock baseClock(const EventTimes& base, const QDateTime& firstDay, const Calendar& calendar,
                     const QDateTime& now, int defaultDuration) {
    if (!base.isAllDay()) return QuickClock::of(base, firstDay, calendar);
    const auto [start, end] = QuickClock::defaultMinutes(now, calendar, defaultDuration);
    return {true, start, end};
}

// With writableOnly set, a read-only calendar counts as not listed. An empty list gives false.
bool listed(const std::vector<CalendarInfo>& calendars, const QString& id, bool writableOnly) {
    return std::any_of(calendars.cbegin(), calendars.cend(), [&](const CalendarInfo& c) {
        return c.id == id && !(writableOnly && c.isReadOnly);
    });
}

// The calendar a save writes to: the locked one, the line's, the draft's, the default.
std::optional<QString> calendarIDOf(const QuickLocks& locks,
                                    const std::optional<QuickDisplay>& display,
                                    const std::vector<CalendarInfo>& calendars,
                                    const std::optional<CalendarInfo>& fallback) {
    // A locked calendar that is not listed or is read-only is passed over, and the search goes on
    // with the next source.
    if (locks.calendarID && listed(calendars, *locks.calendarID, true)) return locks.calendarID;
    if (display && display->calendarID && listed(calendars, *display->calendarID, false)) {
        return display->calendarID;
    }
    // The fallback is taken as given, without a look in the list.
    if (fallback) return fallback->id;
    if (const auto writable = defaultWritableCalendar(calendars)) return writable->id;
    return std::nullopt;
}

// The calendar a save writes to and its shown name; a placeholder name without read access.
void nameCalendar(QuickValues& values, const QuickLocks& locks,
                  const std::optional<QuickDisplay>& display,
                  const std::vector<CalendarInfo>& calendars, CalendarAuthorization authorization,
                  const std::optional<CalendarInfo>& fallback) {
    // Under write-only access calendarID stays unset, and locks, line and fallback play no part.
    if (authorization == CalendarAuthorization::writeOnly) {
        values.calendarName = QuickDisplay::writeOnlyCalendarName();
        return;
    }
    values.calendarID = calendarIDOf(locks, display, calendars, fallback);
    if (values.calendarID) {
        const QString name = calendarDisplayName(*values.calendarID, calendars);
        // An empty name leaves calendarName unset while the ID is kept.
        if (!name.isEmpty()) values.calendarName = name;
    }
}

// The line's notes on their rows, except on locked rows; gives the first note of no row.
std::optional<QString> placeRowNotes(QuickValues& values,
                                     const std::optional<QuickDisplay>& display) {
    std::optional<QString> looseNote;
    if (!display) return looseNote;
    for (const QuickRowNote& note : display->rowNotes) {
        if (!note.row) {
            if (!looseNote) looseNote = note.note.text;
        } else if (!values.locked.contains(*note.row)) {
            values.rowNotes[*note.row].push_back(note.note);
        }
    }
    return looseNote;
}

}  // namespace

QuickValues QuickValues::make(const Kind& kind, const QString& text,
                              const std::optional<QuickDisplay>& display, const QuickLocks& locks,
                              const std::vector<CalendarInfo>& calendars,
                              CalendarAuthorization authorization,
                              const std::optional<CalendarInfo>& fallback, const Calendar& calendar,
                              const QDateTime& now, int defaultDuration) {
    const QString trimmed = text.trimmed();
    const EventTimes base =
        display ? display->event.times : kind.times(now, calendar, defaultDuration);
    const QDateTime firstDay = calendar.startOfDay(base.start);
    QDateTime lastDay = firstDay;
    // The end of an all-day base is the midnight after its last day, so a second is taken off
    // before the day is looked up: 3 May 00:00 to 5 May 00:00 gives 4 May, where the bare end
    // would give 5 May.
    if (base.isAllDay()) {
        const QDateTime before = base.end.addSecs(-1);
        if (before.isValid()) lastDay = calendar.startOfDay(before);
    }

    QuickValues values;
    // A line of blanks only leaves the title empty even when there is a reading.
    if (!trimmed.isEmpty()) values.title = display ? display->event.title : trimmed;
    if (locks.title) values.title = *locks.title;

    const QuickDays days = locks.days.value_or(QuickDays{firstDay, lastDay});
    const QuickClock clock =
        locks.clock.value_or(baseClock(base, firstDay, calendar, now, defaultDuration));
    const bool span = std::holds_alternative<Kind::MonthRange>(kind.value) || clock.allDay;
    // The days may come in either order: 9 to 5 gives first 5 and last 9 over whole days, but 5
    // for both when timed.
    values.first = std::min(days.first, days.last);
    values.last = span ? std::max(days.first, days.last) : values.first;
    // The all-day flag is span, not the clock's own, so a month range with a timed clock is stored
    // as whole days and still keeps the minutes.
    values.clock = {span, clock.start, clock.end};
    if (span) {
        values.times = Kind::monthRange(values.first, values.last).times(now, calendar, 0);
    } else {
        const QDateTime day = calendar.startOfDay(values.first);
        values.times = EventTimes::timed(QuickClock::dateAt(clock.start, day, calendar),
                                         QuickClock::dateAt(clock.end, day, calendar));
    }

    nameCalendar(values, locks, display, calendars, authorization, fallback);
    // Must run before placeRowNotes, which reads this set to leave out the notes of locked rows.
    for (const auto& [row, _] : EnumCases<QuickRow>::cases) {
        if (locks.isLocked(row)) values.locked.insert(row);
    }
    const std::optional<QString> looseNote = placeRowNotes(values, display);

    QStringList footer;
    if (display && display->event.recurrence && std::holds_alternative<Kind::Month>(kind.value)) {
        footer.append(recurrenceText(*display->event.recurrence, values.times.start, calendar,
                                     calendar.date(now).year()) +
                      QStringLiteral(" 반복"));
    }
    if (looseNote) footer.append(*looseNote);
    // A single part gets no separator, and with no parts the footer stays unset rather than empty.
    if (!footer.isEmpty()) values.footer = footer.join(QStringLiteral(" · "));
    return values;
}

}  // namespace velmoran
