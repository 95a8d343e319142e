// The Korean texts of a search answer and the summary prompt made from it.
#include <QTimeZone>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "detail/TimePieces.h"
#include "foundation/Graphemes.h"
#include "foundation/WallTime.h"
#include "input/SearchPresentation.h"

namespace velmoran {
namespace {

const QString spacedDash = QStringLiteral(" – ");
constexpr qsizetype keywordCharacterLimit = 12;
constexpr qsizetype summaryTitleLimit = 40;
constexpr qsizetype summaryEventLimit = 20;

// A date's civil fields in the calendar; what the calendar cannot give reads as 1.
struct CivilDay {
    int year = 1;
    int month = 1;
    int day = 1;
    int weekday = 1;  // 1 Sunday … 7 Saturday

    [[nodiscard]] bool sameMonth(const CivilDay& other) const {
        return year == other.year && month == other.month;
    }
};

CivilDay civilDay(const QDateTime& instant, const Calendar& calendar) {
    const QDate date = calendar.date(instant);
    if (!date.isValid()) return {};
    // Qt numbers Monday 1 to Sunday 7, and this turns it into Sunday 1 to Saturday 7: Sunday is 7
    // % 7 + 1 = 1 and Wednesday 3 % 7 + 1 = 4.
    return {date.year(), date.month(), date.day(), date.dayOfWeek() % 7 + 1};
}

QString yearPart(const CivilDay& day, int currentYear) {
    return day.year == currentYear ? QString() : QString::number(day.year) + QStringLiteral("년 ");
}

// The minutes of a free slot within its day; an end at midnight of a later day is 1440.
struct SlotMinutes {
    int start = 0;
    int end = 0;
    [[nodiscard]] bool isWholeDay() const { return start == 0 && end == minutesPerDay; }
};

SlotMinutes slotMinutes(const WallTime& start, const WallTime& end) {
    // A slot from 14:00 to 00:00 the next day gives 840 and 1440. Without the midnight case the
    // end would be 0, before the start, and no slot could read as the whole day.
    return {
        static_cast<int>(start.hour * 60 + start.minute),
        isLaterMidnight(start, end) ? minutesPerDay : static_cast<int>(end.hour * 60 + end.minute)};
}

// The last moment of an all-day event: a second before its end, never before its start.
QDateTime lastMoment(const CalendarEvent& event) {
    // The end is exclusive, so an event from 4 March to midnight at the start of 7 March has its
    // last moment on the 6th. The max keeps an event whose end equals its start from falling back
    // to the day before.
    return std::max(event.end.addSecs(-1), event.start);
}

QString summaryDay(const CalendarEvent& event, const Calendar& calendar, int currentYear) {
    // A timed event is listed under its start day even if it runs past midnight; only all-day
    // events get a span.
    const QDateTime last = event.isAllDay ? lastMoment(event) : event.start;
    return SearchPresentation::daySpanText(event.start, last, calendar, currentYear);
}

QString summaryTime(const CalendarEvent& event, const Calendar& calendar) {
    if (event.isAllDay) return QStringLiteral("종일");
    const ClockTime start = hourMinute(event.start, calendar);
    const ClockTime end = hourMinute(event.end, calendar);
    return formatClockTime(start.hour, start.minute, true) + u'–' +
           formatClockTime(end.hour, end.minute, true);
}

}  // namespace

QString SearchPresentation::dateText(const QDateTime& date, const Calendar& calendar,
                                     int currentYear, bool showMonth) {
    const CivilDay day = civilDay(date, calendar);
    const QString year = yearPart(day, currentYear);
    // A date in another year takes its month even when `showMonth` is false, since a year followed
    // by a bare day would not name a date.
    const QString month = showMonth || !year.isEmpty()
                              ? QString::number(day.month) + QStringLiteral("월 ")
                              : QString();
    return year + month + QString::number(day.day) + QStringLiteral("일(") +
           weekdayName(day.weekday) + u')';
}

QString SearchPresentation::dateHeader(const QDateTime& date, const Calendar& calendar,
                                       int currentYear) {
    const CivilDay day = civilDay(date, calendar);
    return yearPart(day, currentYear) + QString::number(day.month) + QStringLiteral("월 ") +
           QString::number(day.day) + QStringLiteral("일 ") + weekdayName(day.weekday) +
           QStringLiteral("요일");
}

QString SearchPresentation::daySpanText(const QDateTime& first, const QDateTime& last,
                                        const Calendar& calendar, int currentYear) {
    const QString head = dateText(first, calendar, currentYear, true);
    if (calendar.date(first) == calendar.date(last)) return head;
    const CivilDay firstDay = civilDay(first, calendar);
    const CivilDay lastDay = civilDay(last, calendar);
    // dateText adds the month itself for another year, so the month test matters for a last day in
    // the current one: from 30 December 2025 to 2 January 2026, read in 2026, the months differ
    // and the end keeps its month.
    const bool showMonth = lastDay.year != currentYear || !lastDay.sameMonth(firstDay);
    return head + spacedDash + dateText(last, calendar, currentYear, showMonth);
}

QString SearchPresentation::rangeText(const SearchQuery& query, const Calendar& calendar,
                                      int currentYear) {
    const QDateTime first = query.rangeStart.dayStart(calendar);
    const QDateTime endDay = query.rangeEnd.dayStart(calendar);
    // rangeEnd is the day after the last one, so a range from 2 to 9 March shows 8 March at its
    // end. Stepping back a calendar date, not 24 hours, stays right when a clock change makes a
    // day shorter or longer.
    QDateTime last = calendar.startOfDay(calendar.date(endDay).addDays(-1));
    // An invalid date falls back to the end day, and the next check keeps an empty range from
    // ending before it starts.
    if (!last.isValid()) last = endDay;
    if (last < first) last = first;
    if (query.isWholeMonth()) {
        const CivilDay day = civilDay(first, calendar);
        return yearPart(day, currentYear) + QString::number(day.month) + u'월';
    }
    return daySpanText(first, last, calendar, currentYear);
}

QString SearchPresentation::eventTimeText(const CalendarEvent& event, const Calendar& calendar,
                                          bool uses24Hour) {
    if (event.isAllDay) return QStringLiteral("종일");
    const ClockTime start = hourMinute(event.start, calendar);
    const ClockTime end = hourMinute(event.end, calendar);
    const QString startText = formatClockTime(start.hour, start.minute, uses24Hour);
    // The end drops its 오전 or 오후 only if it shares the day and the half of the day with the start.
    // A start in hour 0 or 12 is excluded, so 12:30 to 13:30 formats the end in full, while 9:00
    // to 10:30 takes the short form.
    const bool shortEnd = !uses24Hour && calendar.date(event.start) == calendar.date(event.end) &&
                          (start.hour < 12) == (end.hour < 12) && start.hour != 0 &&
                          start.hour != 12;
    if (!shortEnd) {
        return startText + spacedDash + formatClockTime(end.hour, end.minute, uses24Hour);
    }
    // Puts the hour on a 12-hour dial: 15 gives 3, and a remainder of 0 is written as 12.
    const int dial = end.hour % 12 == 0 ? 12 : end.hour % 12;
    return startText + spacedDash + QString::number(dial) + u':' +
           QString::asprintf("%02d", end.minute);
}

std::optional<QString> SearchPresentation::periodText(const CalendarEvent& event,
                                                      const Calendar& calendar) {
    if (!event.isAllDay) return std::nullopt;
    const QDate first = calendar.date(event.start);
    const QDate last = calendar.date(lastMoment(event));
    if (first == last || !first.isValid() || !last.isValid()) return std::nullopt;
    const QString lastMonth = last.month() != first.month()
                                  ? QString::number(last.month()) + QStringLiteral("월 ")
                                  : QString();
    return QString::number(first.month()) + QStringLiteral("월 ") + QString::number(first.day()) +
           QStringLiteral("일 – ") + lastMonth + QString::number(last.day()) + u'일';
}

QString SearchPresentation::slotTimeText(const WallTime& start, const WallTime& end,
                                         bool uses24Hour) {
    const SlotMinutes minutes = slotMinutes(start, end);
    // A whole day is put into words in just one of the two slot texts: here with the 12-hour
    // clock, where slotLengthText is empty, and there with the 24-hour clock, where this text
    // keeps the times.
    if (!uses24Hour && minutes.isWholeDay()) return QStringLiteral("종일");
    return formatMinuteRangeText(minutes.start, minutes.end, uses24Hour);
}

QString SearchPresentation::slotLengthText(const WallTime& start, const WallTime& end,
                                           bool uses24Hour) {
    const SlotMinutes minutes = slotMinutes(start, end);
    if (minutes.isWholeDay()) return uses24Hour ? QStringLiteral("하루 종일") : QString();
    // From 14:00 to 17:30 is 1050 - 840 = 210 minutes. An end before the start counts as 0, so
    // durationText is not given a negative length.
    return durationText(std::max(0, minutes.end - minutes.start));
}

std::optional<QString> SearchPresentation::keywordsText(const QStringList& keywords) {
    const QString joined = keywords.join(u' ');
    if (joined.isEmpty()) return std::nullopt;
    const QString head = leadingCharacters(joined, keywordCharacterLimit);
    // The head is compared with the whole text, not with the limit, since size() counts UTF-16
    // units and one character can take several. The ellipsis appears only when something was cut
    // off.
    const QString shown = head.size() < joined.size() ? head + u'…' : joined;
    return u'\'' + shown + u'\'';
}

QStringList SearchPresentation::eventSummaryLines(const std::vector<CalendarEvent>& events,
                                                  const QHash<QString, QString>& plainTitles,
                                                  const Calendar& calendar, int currentYear) {
    QStringList lines;
    const auto listed = std::min(static_cast<qsizetype>(events.size()), summaryEventLimit);
    for (qsizetype i = 0; i < listed; ++i) {
        const CalendarEvent& event = events[static_cast<std::size_t>(i)];
        const QString title = event.title.isEmpty()
                                  ? QStringLiteral("제목 없음")
                                  : leadingCharacters(event.title, summaryTitleLimit);
        lines.append(QStringLiteral("- ") + summaryDay(event, calendar, currentYear) + u' ' +
                     summaryTime(event, calendar) + QStringLiteral(" · ") + title +
                     QStringLiteral(" · ") + plainTitles.value(event.calendarID));
    }
    // Negative for a short list, which is why the subtraction is done in signed qsizetype;
    // unsigned it would wrap to a huge number. With 25 events it is 5.
    const auto more = static_cast<qsizetype>(events.size()) - summaryEventLimit;
    if (more > 0) lines.append(QStringLiteral("- 외 ") + QString::number(more) + u'개');
    return lines;
}

QString SearchPresentation::summaryPrompt(const QString& question, const QString& headline,
                                          const QStringList& lines) {
    // The lines go in unchanged, each after a line break; with none, the prompt ends at the "일정:"
    // label.
    QStringList all{QStringLiteral("질문: ") + question, QStringLiteral("첫 줄: ") + headline,
                    QStringLiteral("일정:")};
    all.append(lines);
    return all.join(u'\n');
}

}  // namespace velmoran
