/*
 * Turns the place a quick-add form sits in, its typed line and the last reading of that line into
 * the texts it shows and the event a save would write. make works on one event: it copies the
 * reading's event, or builds one from the trimmed line, and then binds it to the form's place,
 * since notes, calendar and time line are all derived from the bound event. Times the place gives
 * come from Kind::times, and the wording of the time line from lines. Nothing is kept between
 * calls.
 */
#include "quickadd/QuickDisplay.h"

#include <QTime>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "detail/TimePieces.h"
#include "input/WriteHelpers.h"

namespace velmoran {
namespace {

using A = InputAssumption;
using Level = PreviewNote::Level;
using Kind = QuickDisplay::Kind;

bool contains(const std::vector<InputAssumption>& list, InputAssumption kind) {
    return std::find(list.cbegin(), list.cend(), kind) != list.cend();
}

// Steps by calendar date rather than by 24 hours, so the result is still a day's start when a
// clock change makes the day longer or shorter. When the next date or its start is invalid,
// dayStart itself comes back.
QDateTime nextDayStart(const QDateTime& dayStart, const Calendar& calendar) {
    const QDate next = calendar.date(dayStart).addDays(1);
    const QDateTime start = next.isValid() ? calendar.startOfDay(next) : QDateTime();
    return start.isValid() ? start : dayStart;
}

// The notes of a reading, in table order, each with its row.
std::vector<QuickRowNote> notesOf(const Kind& kind, const QString& text, const ParsedEvent& event,
                                  const std::vector<InputAssumption>& assumptions,
                                  CalendarAuthorization authorization, const Calendar& calendar) {
    // The order of the add calls below matters: make shows the first note as the main one and puts
    // the rest in moreNotes. Guesses therefore come before the info notes.
    std::vector<QuickRowNote> notes;
    const auto add = [&](std::optional<QuickRow> row, Level level, QString sentence) {
        notes.push_back({row, {level, std::move(sentence)}});
    };
    // A week draft takes its times from the dragged block, so the notes on date, time, alarm and
    // recurrence are skipped for it; the calendar and hashtag notes still apply.
    const bool week = std::holds_alternative<Kind::Week>(kind.value);
    const bool writeOnly = authorization == CalendarAuthorization::writeOnly;
    const auto has = [&](InputAssumption a) { return contains(assumptions, a); };
    if (!week && has(A::fixedDateKept)) {
        if (const auto* month = std::get_if<Kind::Month>(&kind.value)) {
            const QDate day = calendar.date(month->day);
            add(QuickRow::date, Level::guess,
                QStringLiteral("날짜 표현은 빼고 %1월 %2일에 저장")
                    .arg(day.month())
                    .arg(day.day()));
        } else {
            // Week is ruled out above, so this is a span of cells, which has no single day to
            // name.
            add(QuickRow::date, Level::guess, QStringLiteral("날짜 표현은 빼고 고른 날짜에 저장"));
        }
    }
    if (!week && has(A::meridiemGuessed)) {
        // The start is read after bindToKind has run. A start at 15:00 passes false, false; 12:00
        // passes true, false; 9:00 passes false, true.
        const int hour = hourMinute(event.times.start, calendar).hour;
        add(QuickRow::time, Level::guess, PreviewNoteText::meridiemGuessed(hour == 12, hour < 12));
    }
    if (!week && has(A::vagueTime)) add(QuickRow::time, Level::guess, PreviewNoteText::vagueTime());
    if (!writeOnly && has(A::unknownCalendarTag)) {
        add(QuickRow::calendar, Level::guess,
            PreviewNoteText::unknownCalendarTag(event.calendarTag.value_or(QString())));
    }
    if (!writeOnly && has(A::readOnlyCalendarTag)) {
        add(QuickRow::calendar, Level::guess, velmoran::text(PreviewNotice::readOnlyCalendarTag));
    }
    if (!writeOnly && has(A::extraHashtagIgnored)) {
        add(std::nullopt, Level::guess, PreviewNoteText::extraHashtag(text));
    }
    // Replaces the three tag notes above, which write-only access suppresses. The raw text is
    // searched as well, so a # in the line brings the note even when there is no reading or the
    // reading holds no tag.
    if (writeOnly && (event.calendarTag || text.contains(u'#'))) {
        add(QuickRow::calendar, Level::guess, velmoran::text(PreviewNotice::writeOnlyAccess));
    }
    if (!week && has(A::endBeforeStartFixed)) {
        add(QuickRow::time, Level::info, PreviewNoteText::endBeforeStartFixed());
    }
    if (!week && has(A::unsupportedAlarm)) {
        add(std::nullopt, Level::info, velmoran::text(PreviewNotice::unsupportedAlarm));
    }
    if (!week && has(A::unsupportedRecurrence)) {
        add(std::nullopt, Level::info, velmoran::text(PreviewNotice::unsupportedRecurrence));
    }
    return notes;
}

// The event's times and recurrence as the kind allows them.
void bindToKind(ParsedEvent& event, const Kind& kind, const EventTimes& kindTimes) {
    // A month day keeps the times and recurrence that were read. An all-day reading without a
    // stated time, such as a bare title, gets the default slot instead; one with timeSpecified set
    // stays all-day.
    if (std::holds_alternative<Kind::Month>(kind.value)) {
        if (event.times.isAllDay() && !event.timeSpecified) event.times = kindTimes;
        return;
    }
    // A span or a week block fixes the times, so whatever the line said about them is replaced and
    // a recurrence is dropped.
    event.times = kindTimes;
    event.recurrence.reset();
}

// Both arguments must already be trimmed, or the equality test would miss. "3시 회의" with the title
// "회의" gives "제목: 회의"; "회의" with the title "회의" gives none, as the line already says it. An empty
// title shows the same substitute that make stores in the event.
std::optional<QString> titleLineOf(const QString& trimmedText, const QString& trimmedTitle) {
    if (trimmedText.isEmpty()) return std::nullopt;
    if (trimmedTitle.isEmpty()) return QStringLiteral("제목: 새 일정");
    if (trimmedTitle == trimmedText) return std::nullopt;
    return QStringLiteral("제목: ") + trimmedTitle;
}

// The writable calendar the event goes to: the one it names, else the default.
std::optional<CalendarInfo> chosenCalendar(const ParsedEvent& event,
                                           const std::vector<CalendarInfo>& calendars) {
    if (event.calendarID) {
        const auto named = std::find_if(calendars.cbegin(), calendars.cend(), [&](const auto& c) {
            return c.id == *event.calendarID && !c.isReadOnly;
        });
        // A named calendar that is gone or read-only falls through to the default instead of
        // failing.
        if (named != calendars.cend()) return *named;
    }
    return defaultWritableCalendar(calendars);
}

}  // namespace

EventTimes Kind::times(const QDateTime& now, const Calendar& calendar, int defaultDuration) const {
    if (const auto* month = std::get_if<Month>(&value)) {
        const auto [start, end] = QuickClock::defaultMinutes(now, calendar, defaultDuration);
        const QDateTime day = calendar.startOfDay(month->day);
        return EventTimes::timed(QuickClock::dateAt(start, day, calendar),
                                 QuickClock::dateAt(end, day, calendar));
    }
    if (const auto* range = std::get_if<MonthRange>(&value)) {
        const QDateTime a = calendar.startOfDay(range->first);
        const QDateTime b = calendar.startOfDay(range->last);
        // The span may have been given backwards, so the ends are put in order here. The end is
        // the start of the day after the later one: 14 to 16 March runs from the start of the 14th
        // to the start of the 17th.
        const QDateTime& lo = std::min(a, b);
        const QDateTime& hi = std::max(a, b);
        return EventTimes::allDay(lo, nextDayStart(hi, calendar));
    }
    // Week is the one alternative left; a new alternative needs its own branch above, or std::get
    // throws here.
    return std::get<Week>(value).times;
}

QuickDisplay QuickDisplay::make(const Kind& kind, const QString& text,
                                const std::optional<ParsedInput>& parsed,
                                const std::vector<CalendarInfo>& calendars,
                                CalendarAuthorization authorization, const Calendar& calendar,
                                const QDateTime& now, int defaultDuration) {
    const int currentYear = calendar.date(now).year();
    const QString trimmedText = text.trimmed();
    const EventTimes kindTimes = kind.times(now, calendar, defaultDuration);
    const ParsedEvent* parsedEvent = parsed ? parsed->intent.event() : nullptr;
    // Static so that the reference below can bind to it without copying the reading's list. A
    // reading that is not an add loses its assumptions along with its event.
    static const std::vector<InputAssumption> noAssumptions;
    const std::vector<InputAssumption>& assumptions =
        parsedEvent != nullptr ? parsed->assumptions : noAssumptions;

    ParsedEvent event;
    if (parsedEvent != nullptr) {
        event = *parsedEvent;
    } else {
        event.title = trimmedText;
        event.times = kindTimes;
    }
    // Has to come before notesOf and lines, which both read the event's times.
    bindToKind(event, kind, kindTimes);

    QuickDisplay display;
    const QString trimmedTitle = event.title.trimmed();
    display.titleLine = titleLineOf(trimmedText, trimmedTitle);
    display.rowNotes = notesOf(kind, text, event, assumptions, authorization, calendar);

    if (authorization == CalendarAuthorization::writeOnly) {
        event.calendarID.reset();
        display.calendarName = writeOnlyCalendarName();
    } else {
        const std::optional<CalendarInfo> chosen = chosenCalendar(event, calendars);
        // Written back so that the saved event and the calendar shown agree, even when the named
        // calendar was passed over. Both are none when no calendar was chosen.
        event.calendarID = chosen ? std::optional(chosen->id) : std::nullopt;
        display.calendarID = event.calendarID;
        if (chosen) display.calendarName = chosen->title;
    }
    event.title = trimmedTitle.isEmpty() ? QStringLiteral("새 일정") : trimmedTitle;
    display.timeLine = lines(event, calendar, currentYear);
    for (const QuickRowNote& rowNote : display.rowNotes) {
        if (!display.note) {
            display.note = rowNote.note;
        } else {
            display.moreNotes.push_back(rowNote.note);
        }
    }
    display.event = std::move(event);
    return display;
}

QString QuickDisplay::writeOnlyCalendarName() { return QStringLiteral("기본 캘린더"); }

QString QuickDisplay::lines(const ParsedEvent& event, const Calendar& calendar, int currentYear,
                            bool uses24Hour) {
    const EventTimes& times = event.times;
    // Base for the two timed cases; the all-day case replaces it with a date range.
    QString line = dateLineText(times.start, calendar, currentYear);
    if (times.isAllDay()) {
        line = dateRangeText(times, calendar, currentYear) + QStringLiteral(" · ") + allDayText();
    } else if (daysBetween(times.start, times.end, calendar) != 0) {
        line += u' ' + clockText(times, calendar, uses24Hour);
    } else {
        const ClockTime start = hourMinute(times.start, calendar);
        const ClockTime end = hourMinute(times.end, calendar);
        const bool sameHalf = (start.hour < 12) == (end.hour < 12);
        // The end drops its half-day marker when the start's marker covers it: 15:00 to 16:05 ends
        // in "4:05". 11:00 to 12:00 crosses the halves and keeps both markers, and so does 12:00
        // to 13:00, because a start in hour 0 or 12 rules the short form out.
        const bool shortEnd = !uses24Hour && sameHalf && start.hour != 0 && start.hour != 12;
        const QString endText = shortEnd ? QStringLiteral("%1:%2")
                                               .arg(dialHour(end.hour))
                                               .arg(end.minute, 2, 10, QLatin1Char('0'))
                                         : formatClockTime(end.hour, end.minute, uses24Hour);
        line +=
            u' ' + formatClockTime(start.hour, start.minute, uses24Hour) + QChar(0x2013) + endText;
    }
    if (event.recurrence) {
        line += QStringLiteral(" · ") +
                recurrenceText(*event.recurrence, times.start, calendar, currentYear);
    }
    return line;
}

}  // namespace velmoran
