/*
 * Builds a week from a moment, steps between weeks, writes the header's date texts and converts
 * instants to minutes on the wall clock. Day starts are found by date through the calendar, so a
 * day of 23 or 25 hours does not shift the ones after it. A week does not store its calendar; the
 * caller passes one with each call.
 */
#include "layout/WeekRange.h"

namespace velmoran {
namespace {

constexpr qint64 secondsPerDay = 86'400;

// The start of the day `days` calendar days after the day that starts at `dayStart`; when
// the calendar has no such day, `days` whole days of seconds later.
QDateTime dayStartAfter(const QDateTime& dayStart, qint64 days, const Calendar& calendar) {
    const QDateTime moved = calendar.startOfDay(calendar.date(dayStart).addDays(days));
    return moved.isValid() ? moved : dayStart.addSecs(days * secondsPerDay);
}

// The app's weekday numbers: 1 Sunday … 7 Saturday.
int weekdayNumber(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

}  // namespace

WeekRange WeekRange::containing(const QDateTime& moment, const Calendar& calendar) {
    const QDateTime dayStart = calendar.startOfDay(moment);
    // Days back to the first weekday, 0 to 6; the 7 keeps the left side of `%` from going
    // negative. For a Sunday (1) in a week that starts on Monday (2), (1 − 2 + 7) % 7 = 6.
    const int back = (weekdayNumber(calendar.date(dayStart)) - calendar.firstWeekday + 7) % 7;
    const QDateTime first = dayStartAfter(dayStart, -back, calendar);
    WeekRange week;
    for (int i = 0; i < dayCount; ++i) {
        // Each day is counted from the first, not from the one before, so a day that needed the
        // fallback does not affect the next.
        week.days[static_cast<std::size_t>(i)] = i == 0 ? first : dayStartAfter(first, i, calendar);
    }
    week.end = dayStartAfter(first, dayCount, calendar);
    return week;
}

WeekRange WeekRange::offset(int weeks, const Calendar& calendar) const {
    // Multiplied in 64 bits, so a large `weeks` cannot overflow int.
    return containing(dayStartAfter(days.front(), qint64{dayCount} * weeks, calendar), calendar);
}

WeekRange::TitleParts WeekRange::titleParts(const Calendar& calendar) const {
    // An invalid date reads 0 for every component.
    const QDate first = calendar.date(days.front());
    const QDate last = calendar.date(days.back());
    const QString n1 = QString::number(first.month());
    const QString d1 = QString::number(first.day());
    const QString d2 = QString::number(last.day());
    TitleParts parts;
    // Comparing months without years is enough, as seven days cannot begin and end in the same
    // month of different years.
    if (first.month() == last.month()) {
        parts.range = QStringLiteral("%1월 %2일 – %3일").arg(n1, d1, d2);
    } else {
        parts.range =
            QStringLiteral("%1월 %2일 – %3월 %4일").arg(n1, d1, QString::number(last.month()), d2);
    }
    parts.year = first.year() == last.year()
                     ? QString::number(first.year())
                     : QStringLiteral("%1–%2").arg(first.year()).arg(last.year());
    return parts;
}

std::optional<double> WeekRange::nowMinute(const QDateTime& moment,
                                           const Calendar& calendar) const {
    // The end is exclusive: midnight after the seventh day belongs to the next week.
    if (moment < days.front() || !(moment < end)) return std::nullopt;
    return minuteOfDay(moment, calendar);
}

double minuteOfDay(const QDateTime& instant, const Calendar& calendar) {
    // Converted to the calendar's zone first, as the instant may carry another. Milliseconds are
    // dropped, and an invalid time gives 0.
    const QTime wall = instant.toTimeZone(calendar.timeZone).time();
    if (!wall.isValid()) return 0;
    return wall.hour() * 60 + wall.minute() + wall.second() / 60.0;
}

}  // namespace velmoran
