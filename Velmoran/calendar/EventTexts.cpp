/*
 * Turns event times, recurrence rules, alarms, attendees and links into the Korean texts of the
 * calendar. Instants first become days or wall-clock hours in the given calendar's time zone;
 * small helpers then word the parts, and the public functions join them. The current year and the
 * choice of a 24-hour clock come from the caller, so nothing here reads the clock or a setting.
 * For the detail card, a table with one entry per row decides which rows have a value to show.
 */
#include "calendar/EventTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmoran {
namespace {

const QString rangeDash = QStringLiteral(" – ");
const QString partSeparator = QStringLiteral(" · ");
const QString itemSeparator = QStringLiteral("·");

// The platform's weekday number, 1 Sunday … 7 Saturday; 1 for a missing date.
int weekdayOf(const QDate& date) { return date.isValid() ? date.dayOfWeek() % 7 + 1 : 1; }

QString dayWithWeekday(const QDate& date) {
    return QStringLiteral("%1일 (%2)")
        .arg(QString::number(date.day()), weekdayName(weekdayOf(date)));
}

QString monthDayWithWeekday(const QDate& date) {
    return QStringLiteral("%1월 %2").arg(QString::number(date.month()), dayWithWeekday(date));
}

// A missing year never equals the current one.
bool isCurrentYear(const QDate& date, int currentYear) {
    return date.isValid() && date.year() == currentYear;
}

// With 2025 as the current year, 5 March 2025 reads "3월 5일 (수)"; in another current year "2025년 "
// goes before it. An invalid date takes the long form with zeros, as Qt gives 0 for its year,
// month and day.
QString dateLine(const QDate& date, int currentYear) {
    if (isCurrentYear(date, currentYear)) return monthDayWithWeekday(date);
    return QStringLiteral("%1년 %2").arg(QString::number(date.year()), monthDayWithWeekday(date));
}

QString allDayRangeText(const EventTimes& times, const Calendar& calendar, int currentYear) {
    const QDate first = calendar.date(times.start);
    // The end is exclusive: the last day is the one before it.
    const QDate afterLast = calendar.date(times.end);
    // An all-day event from 5 March to 6 March ends on the 5th and is one day long. A missing end
    // also counts as one day.
    const QDate last = afterLast.isValid() ? afterLast.addDays(-1) : first;
    // Fewer than one day between first and last covers the one-day event and an end that is not
    // after the start; both show a single date.
    if (!first.isValid() || !last.isValid() || first.daysTo(last) < 1)
        return dateLine(first, currentYear);
    QString endPart;
    // The end leaves out what the first date already says: "3월 5일 (수) – 7일 (금)" within a month,
    // "3월 31일 (월) – 4월 2일 (수)" across two. Outside the current year, or across a year's end,
    // dateLine decides for each date by itself whether its year is needed.
    if (first.year() == last.year() && isCurrentYear(last, currentYear)) {
        endPart = first.month() == last.month() ? dayWithWeekday(last) : monthDayWithWeekday(last);
    } else {
        endPart = dateLine(last, currentYear);
    }
    return dateLine(first, currentYear) + rangeDash + endPart;
}

struct HourMinute {
    int hour = 0;
    int minute = 0;
};

HourMinute hourMinute(const QDateTime& instant, const Calendar& calendar) {
    // An invalid instant reads as 0:00, so the callers always have numbers to format.
    if (!instant.isValid()) return {};
    // The hour is read in the calendar's zone, not in the one the instant carries, so that it
    // agrees with the days taken from the same calendar.
    const QTime time = instant.toTimeZone(calendar.timeZone).time();
    return {time.hour(), time.minute()};
}

// Hours 0 and 12 both stand at 12 on the dial; 13 becomes 1.
int twelveHourDial(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// Words the end of a range for an end on the start's day or the day after; clockText handles ends
// further away before it calls this.
QString sameDayEndText(HourMinute start, HourMinute end, bool sameDay, bool uses24Hour) {
    const bool sameHalf = (start.hour < 12) == (end.hour < 12);
    // On the 12-hour clock an end in the same half of the same day is bare digits: 13:30 to 14:05
    // ends in "2:05". A start in the hour of midnight or noon is excepted, and its end gets the
    // full clock text.
    if (!uses24Hour && sameDay && sameHalf && start.hour != 0 && start.hour != 12) {
        return QStringLiteral("%1:%2").arg(
            QString::number(twelveHourDial(end.hour)),
            QStringLiteral("%1").arg(end.minute, 2, 10, QLatin1Char('0')));
    }
    const QString clock = formatClockTime(end.hour, end.minute, uses24Hour);
    return sameDay ? clock : QStringLiteral("다음 날 ") + clock;
}

QString weeklyDays(const InputRecurrence& rule, const QDate& start) {
    std::vector<int> days = rule.weekdays;
    // A rule that names no weekday repeats on the weekday of the event's start.
    if (days.empty()) days.push_back(weekdayOf(start));
    // Monday first, Sunday last.
    std::stable_sort(days.begin(), days.end(),
                     [](int a, int b) { return (a + 5) % 7 < (b + 5) % 7; });
    // One day is written out as "월요일"; several are short names joined by dots, so 1, 2 and 4
    // become "월·수·일" after the sort.
    if (days.size() == 1) return weekdayName(days.front()) + QStringLiteral("요일");
    QStringList names;
    for (const int day : days) names << weekdayName(day);
    return names.join(itemSeparator);
}

QString monthlyDays(const InputRecurrence& rule, const QDate& start) {
    // An ordinal weekday wins over month days when the rule holds both.
    if (rule.nthWeekday) return ordinalWeekdayText(rule.nthWeekday->weekday, rule.nthWeekday->week);
    std::vector<int> days = rule.monthDays;
    // Without month days the start's day of the month stands in. Days that are given keep the
    // rule's order and are not sorted.
    if (days.empty()) days.push_back(start.day());
    QStringList texts;
    for (const int day : days) texts << QString::number(day) + QStringLiteral("일");
    return texts.join(itemSeparator);
}

// Words how often the rule repeats. An interval of 1 or less reads as every day, week, month or
// year, and the start day supplies whatever the rule leaves open.
QString frequencyPart(const InputRecurrence& rule, const QDate& start) {
    const int n = rule.interval;
    const QString count = QString::number(n);
    switch (rule.frequency) {
        case InputRecurrence::Frequency::daily:
            return n <= 1 ? QStringLiteral("매일") : count + QStringLiteral("일마다");
        case InputRecurrence::Frequency::weekly: {
            // Two weeks have a word of their own, "격주"; from three on the number is written, as in
            // "3주마다 ".
            const QString prefix = n <= 1   ? QStringLiteral("매주 ")
                                   : n == 2 ? QStringLiteral("격주 ")
                                            : count + QStringLiteral("주마다 ");
            return prefix + weeklyDays(rule, start);
        }
        case InputRecurrence::Frequency::monthly:
            return (n <= 1 ? QStringLiteral("매달 ") : count + QStringLiteral("달마다 ")) +
                   monthlyDays(rule, start);
        case InputRecurrence::Frequency::yearly:
            // The date of a yearly rule comes from the start day alone.
            return (n <= 1 ? QStringLiteral("매년") : count + QStringLiteral("년마다")) +
                   QStringLiteral(" %1월 %2일")
                       .arg(QString::number(start.month()), QString::number(start.day()));
    }
    return {};
}

// Words where the series ends, with its separator in front, so that the caller can append it
// directly and an endless rule adds nothing. An end date wins over a count.
QString endingPart(const InputRecurrence& rule, const Calendar& calendar, int currentYear) {
    if (rule.endDate) {
        const QDate end = calendar.date(*rule.endDate);
        const QString year = isCurrentYear(end, currentYear)
                                 ? QString()
                                 : QString::number(end.year()) + QStringLiteral("년 ");
        return partSeparator + year +
               QStringLiteral("%1월 %2일까지")
                   .arg(QString::number(end.month()), QString::number(end.day()));
    }
    if (rule.count) return partSeparator + QString::number(*rule.count) + QStringLiteral("번");
    return {};
}

QString momentText(const QDateTime& moment, const QDateTime& firstDay, const Calendar& calendar,
                   bool uses24Hour) {
    const HourMinute at = hourMinute(moment, calendar);
    const QString clock = formatClockTime(at.hour, at.minute, uses24Hour);
    // Days are counted from the event's first day, not from now: for an event on 5 March, a moment
    // on the 4th gives -1 and reads "1일 전 " and the clock time.
    const int d = daysBetween(firstDay, moment, calendar);
    if (d < 0) return QStringLiteral("%1일 전 ").arg(-d) + clock;
    if (d > 0) return QStringLiteral("%1일 후 ").arg(d) + clock;
    return QStringLiteral("당일 ") + clock;
}

// Text of nothing but white space counts as missing, so it brings up no row.
bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

QString shownEventTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("제목 없음") : title;
}

QString allDayText() { return QStringLiteral("종일"); }

QString weekdayName(int weekday) {
    static const std::array<QString, 7> names{
        QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
        QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};
    // A number outside 1 to 7 reads as Sunday instead of indexing past the table.
    if (weekday < 1 || weekday > 7) return names[0];
    return names[static_cast<std::size_t>(weekday - 1)];
}

QString ordinalWeekdayText(int weekday, int week) {
    static const std::array<QString, 4> ordinals{QStringLiteral("첫째"), QStringLiteral("둘째"),
                                                 QStringLiteral("셋째"), QStringLiteral("넷째")};
    // Week -1 is the last one of the month. Other values are clamped to 1 to 4 to stay inside the
    // table, so 0 reads as the first.
    const QString ordinal = week == -1
                                ? QStringLiteral("마지막")
                                : ordinals[static_cast<std::size_t>(std::clamp(week, 1, 4) - 1)];
    return ordinal + u' ' + weekdayName(weekday) + QStringLiteral("요일");
}

QString dateLineText(const QDateTime& date, const Calendar& calendar, int currentYear) {
    return dateLine(calendar.date(date), currentYear);
}

QString dateRangeText(const EventTimes& times, const Calendar& calendar, int currentYear) {
    // A timed event past midnight shows its first day; the clock text shows the rest.
    if (!times.isAllDay()) return dateLineText(times.start, calendar, currentYear);
    return allDayRangeText(times, calendar, currentYear);
}

QString clockText(const EventTimes& times, const Calendar& calendar, bool uses24Hour) {
    if (times.isAllDay()) return allDayText();
    const HourMinute start = hourMinute(times.start, calendar);
    const HourMinute end = hourMinute(times.end, calendar);
    const QString startText = formatClockTime(start.hour, start.minute, uses24Hour);
    // An end on an earlier day than the start counts as far apart.
    const int days = daysBetween(times.start, times.end, calendar);
    // An end that is neither on the start's day nor on the next needs its own month and day; "next
    // day" would not tell it.
    if (days > 1 || days < 0) {
        const QDate endDay = calendar.date(times.end);
        return startText + rangeDash +
               QStringLiteral("%1월 %2일 ")
                   .arg(QString::number(endDay.month()), QString::number(endDay.day())) +
               formatClockTime(end.hour, end.minute, uses24Hour);
    }
    // Here the end is at most one day later, so a different date can only mean the next day: 22:00
    // to 1:00 puts "다음 날 " before the end.
    const bool sameDay = calendar.date(times.start) == calendar.date(times.end);
    return startText + rangeDash + sameDayEndText(start, end, sameDay, uses24Hour);
}

// Joins frequency and ending. A rule for every second week on weekdays 2 and 4 with a count of 10
// gives "격주 월·수 · 10번".
QString recurrenceText(const InputRecurrence& rule, const QDateTime& start,
                       const Calendar& calendar, int currentYear) {
    const QDate startDay = calendar.date(start);
    return frequencyPart(rule, startDay) + endingPart(rule, calendar, currentYear);
}

// Collects the tags of a text in order of appearance, duplicates included, by cutting it at white
// space and looking for one tag in each piece.
QStringList hashtagNames(const QString& text) {
    QStringList names;
    QString piece;
    const auto take = [&] {
        // The first hash of a piece starts the name and later ones belong to it: "a#b#c" gives
        // "b#c". A hash with nothing after it gives no name.
        const qsizetype hash = piece.indexOf(u'#');
        if (hash >= 0 && hash + 1 < piece.size()) names << piece.mid(hash + 1);
        piece.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            take();
        } else {
            piece += c;
        }
    }
    // The last piece has no white space after it to end it, so it is taken here.
    take();
    return names;
}

// Gives the calendar's title, with its source added only where the title alone would be ambiguous.
// An unknown id gives an empty text.
QString calendarDisplayName(const QString& id, const std::vector<CalendarInfo>& calendars) {
    const auto found = std::find_if(calendars.begin(), calendars.end(),
                                    [&](const CalendarInfo& c) { return c.id == id; });
    if (found == calendars.end()) return {};
    const auto sameTitle =
        std::count_if(calendars.begin(), calendars.end(),
                      [&](const CalendarInfo& c) { return c.title == found->title; });
    // The count includes the calendar itself, so only 2 or more means that another one shares the
    // title.
    if (sameTitle > 1 && !found->sourceTitle.isEmpty())
        return found->title + partSeparator + found->sourceTitle;
    return found->title;
}

QString monthDayWeekday(int month, int day, int weekday) {
    return QString::number(month) + QStringLiteral("월 ") + QString::number(day) +
           QStringLiteral("일 ") + weekdayName(weekday) + QStringLiteral("요일");
}

QString dayListRowTime(const CalendarEvent& event, const QDateTime& day, const Calendar& calendar,
                       bool uses24Hour) {
    if (event.isAllDay) return allDayText();
    // An event that began on an earlier day shows the start of this day: one from 22:00 yesterday
    // is listed today from the day's first moment.
    const QDateTime shown = std::max(calendar.startOfDay(day), event.start);
    return formatClockTime(shown, calendar.timeZone, uses24Hour);
}

QString timeLabel(const CalendarEvent& event, const Calendar& calendar, bool uses24Hour) {
    // Hour and minute of the wall clock; 0:00 for what the calendar cannot tell.
    const auto wallTime = [&calendar](const QDateTime& instant) {
        const QTime time = instant.toTimeZone(calendar.timeZone).time();
        // Qt gives -1 for the hour and minute of an invalid time, which must not reach the
        // formatter.
        return time.isValid() ? time : QTime(0, 0);
    };
    const QTime start = wallTime(event.start);
    const QTime end = wallTime(event.end);
    return formatTimeRangeText(start.hour(), start.minute(), end.hour(), end.minute(), uses24Hour);
}

QString confirmDayText(const QDateTime& date, const Calendar& calendar) {
    // Passing the date's own year as the current one leaves the year out for any valid date.
    return dateLineText(date, calendar, calendar.date(date).year());
}

namespace EventDetailText {

namespace {

// The calendar's row table: what an event holds for each row below the divider.
struct RowValue {
    DetailRow row;
    bool (*has)(const EventDetail&) = nullptr;  // none: the row shows no value of its own
};

// A row's position here is its index in the lookup, so a new row belongs at its place in the
// enumeration. Rows without a function are never reported as having a value.
constexpr std::array<RowValue, 11> rowValues{{
    {DetailRow::calendar},
    {DetailRow::title},
    {DetailRow::date},
    {DetailRow::time},
    {DetailRow::allDay},
    {DetailRow::recurrence},
    {DetailRow::location, [](const EventDetail& d) { return hasText(d.location); }},
    {DetailRow::url, [](const EventDetail& d) { return d.url.has_value(); }},
    {DetailRow::alert, [](const EventDetail& d) { return !d.alarms.empty(); }},
    {DetailRow::attendees, [](const EventDetail& d) { return !d.attendees.empty(); }},
    {DetailRow::note, [](const EventDetail& d) { return hasText(d.notes); }},
}};
// Stops the build when a row is missing or out of order, which would make hasValue test another
// row's field.
static_assert(listsEveryDetailRow(rowValues));

}  // namespace

bool hasValue(DetailRow row, const EventDetail& detail) {
    const RowValue& entry = detailRowEntry(rowValues, row);
    // The pointer is tested first because several rows hold none.
    return entry.has && entry.has(detail);
}

// Lists the rows that have a value in the table's order, which is the card's; an event with notes
// and a link gives the link first.
std::vector<DetailRow> infoRows(const EventDetail& detail) {
    std::vector<DetailRow> rows;
    for (const RowValue& entry : rowValues) {
        if (entry.has && entry.has(detail)) rows.push_back(entry.row);
    }
    return rows;
}

QString relativeAlarmText(double offset) {
    // Whole minutes, halves away from zero; bounded so that the count stays an integer.
    const double minutes = std::min(std::round(std::abs(offset) / 60), 1e15);
    const auto m = static_cast<long long>(minutes);
    // Less than half a minute either way rounds to 0 and reads as the start. This must come before
    // the test for whole days, which 0 would pass too.
    if (m < 1) return QStringLiteral("시작할 때");
    const QString suffix = offset < 0 ? QStringLiteral("전") : QStringLiteral("후");
    // Only whole days are worded as days: 86400 seconds before is "1일 전", but 90000 seconds are
    // 1500 minutes and read "25시간 전".
    if (m % 1440 == 0) return QStringLiteral("%1일 %2").arg(QString::number(m / 1440), suffix);
    if (m % 60 != 0) {
        if (m < 61) return QStringLiteral("%1분 %2").arg(QString::number(m), suffix);
        // An offset of -5400 is 90 minutes and gives "1시간 30분 전"; the sign has already gone into
        // the suffix.
        return QStringLiteral("%1시간 %2분 %3")
            .arg(QString::number(m / 60), QString::number(m % 60), suffix);
    }
    return QStringLiteral("%1시간 %2").arg(QString::number(m / 60), suffix);
}

QString alarmsText(const std::vector<EventDetail::Alarm>& alarms, const CalendarEvent& event,
                   const Calendar& calendar, bool uses24Hour) {
    const QDateTime firstDay = calendar.startOfDay(event.start);
    QStringList texts;
    for (const EventDetail::Alarm& alarm : alarms) {
        // Only a relative alarm of a timed event is told by its distance from the start. An
        // all-day event has no clock time to measure from, so its alarms are told as a day and a
        // time, like absolute ones.
        if (alarm.kind() == EventDetail::Alarm::Kind::relative && !event.isAllDay) {
            texts << relativeAlarmText(alarm.offset());
            continue;
        }
        const QDateTime moment =
            alarm.kind() == EventDetail::Alarm::Kind::relative
                ? firstDay.addMSecs(static_cast<qint64>(std::llround(alarm.offset() * 1000)))
                : alarm.at();
        texts << momentText(moment, firstDay, calendar, uses24Hour);
    }
    return texts.join(QStringLiteral(", "));
}

QString attendeeSummary(const std::vector<EventDetail::Attendee>& attendees) {
    // The organizer is part of the number: three attendees, one of them me as organizer, give "3명
    // · 주최 나".
    QString text = QString::number(attendees.size()) + QStringLiteral("명");
    const auto organizer =
        std::find_if(attendees.begin(), attendees.end(),
                     [](const EventDetail::Attendee& a) { return a.isOrganizer; });
    if (organizer != attendees.end())
        text +=
            QStringLiteral(" · 주최 ") + (organizer->isMe ? QStringLiteral("나") : organizer->name);
    return text;
}

QString linkText(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    const QString host = link.host(QUrl::FullyDecoded);
    // A web link is shortened to host, path and query in readable, decoded form; port, user and
    // fragment are left out, so the result is for display and not for opening. Other links, and
    // web links without a host, are shown whole and encoded.
    if ((scheme == u"http" || scheme == u"https") && !host.isEmpty()) {
        const QString path = link.path(QUrl::FullyDecoded);
        const QString query = link.query(QUrl::FullyDecoded);
        QString text = host;
        // A lone slash says nothing beyond the host and is dropped.
        if (path != u"/") text += path;
        if (!query.isEmpty()) text += u'?' + query;
        return text;
    }
    return link.toString(QUrl::FullyEncoded);
}

QString cardLabel(const CalendarEvent& event) {
    return QStringLiteral("일정 상세, ") + shownEventTitle(event.title);
}

}  // namespace EventDetailText

}  // namespace velmoran
