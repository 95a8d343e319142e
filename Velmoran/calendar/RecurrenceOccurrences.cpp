/*
 * Works out the dates on which a recurrence rule repeats, by walking it period by period: a day,
 * week, month or year at a time. RulePeriods finds where a period begins and which of its days
 * match, and alignStart turns those days into instants at the start's time of day, dropping or
 * stopping at those out of bounds. The two counting functions are built on alignStart, so they
 * follow the same limits. The walk depends on periods and their days coming in ascending order,
 * because the first instant past a limit ends the list.
 */
#include "calendar/RecurrenceOccurrences.h"

#include <QTime>
#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "foundation/WallTime.h"

namespace velmoran {
namespace {

// Bounds the walk for rules that yield few days or none, such as a monthly rule whose only month
// day is 0. For a daily rule with interval 1 it reaches 20000 days, about 54 years.
constexpr int periodsExamined = 20000;
constexpr qint64 startToleranceMs = 1000;
constexpr int countingCap = 5000;

int weekStartOf(const InputRecurrence& rule) {
    return rule.weekStart >= 1 && rule.weekStart <= 7 ? rule.weekStart : 2;
}

// C++ keeps the sign of the dividend in %, so a plain remainder could be negative. Sunday (1) in a
// week starting Monday (2) gives -1 % 7 = -1, then 6: the last day of that week.
int positiveMod(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

bool isLeapYear(int year) {
    // Qt counts no year 0: 1 BC is -1.
    const int y = year < 0 ? year + 1 : year;
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

// The first of the month `months` after that of `day`; by hand, since the enumeration steps
// through many thousands of months.
QDate firstOfMonthAfter(const QDate& day, qint64 months) {
    if (day.year() <= 0) return {};  // before the common era: no rule reaches there
    // Months are counted from year 0, so the year carries by itself. November 2025 plus 3 is 2025
    // * 12 + 10 + 3 = 24313, which divides into year 2026 and remainder 1: February 2026.
    const qint64 index = static_cast<qint64>(day.year()) * 12 + (day.month() - 1) + months;
    if (index < 12 || index / 12 > std::numeric_limits<int>::max()) return {};
    return QDate(static_cast<int>(index / 12), static_cast<int>(index % 12) + 1, 1);
}

// One rule's periods from one start day, with what every period shares worked out once.
class RulePeriods {
public:
    // Keeps a reference to the rule, which must outlive this object. The sets sort the days and
    // drop duplicates, which gives candidates its ascending order.
    RulePeriods(const InputRecurrence& rule, const QDate& startDay)
        : rule_(rule), startDay_(startDay) {
        const int ws = weekStartOf(rule);
        switch (rule.frequency) {
            case InputRecurrence::Frequency::weekly: {
                // Goes back to the first day of the start's week. For a Tuesday (3) in a week
                // starting Monday (2) that is one day, and weekdays Monday and Wednesday become
                // offsets 0 and 2.
                weekFirst_ = startDay.addDays(-positiveMod(calendarWeekday(startDay) - ws, 7));
                std::set<int> offsets;
                if (rule.weekdays.empty()) {
                    offsets.insert(positiveMod(calendarWeekday(startDay) - ws, 7));
                }
                for (const int d : rule.weekdays) offsets.insert(positiveMod(d - ws, 7));
                days_.assign(offsets.begin(), offsets.end());
                break;
            }
            case InputRecurrence::Frequency::monthly: {
                std::set<int> monthDays(rule.monthDays.begin(), rule.monthDays.end());
                if (monthDays.empty()) monthDays.insert(startDay.day());
                days_.assign(monthDays.begin(), monthDays.end());
                break;
            }
            case InputRecurrence::Frequency::daily:
            case InputRecurrence::Frequency::yearly:
                break;
        }
    }

    // The first day of the period `offset` units after the start's; invalid when the
    // calendar has no such day.
    QDate first(qint64 offset) const {
        switch (rule_.frequency) {
            case InputRecurrence::Frequency::daily:
                return startDay_.addDays(offset);
            case InputRecurrence::Frequency::weekly:
                return weekFirst_.addDays(7 * offset);
            case InputRecurrence::Frequency::monthly:
                // Steps from the first of the month, so a start on the 31st still reaches months
                // that are shorter.
                return firstOfMonthAfter(startDay_, offset);
            case InputRecurrence::Frequency::yearly:
                return firstOfMonthAfter(QDate(startDay_.year(), 1, 1), 12 * offset);
        }
        return {};
    }

    // The candidate days of the period that begins on `first`, in order.
    void candidates(const QDate& first, std::vector<QDate>& out) const {
        out.clear();
        switch (rule_.frequency) {
            case InputRecurrence::Frequency::daily:
                out.push_back(first);
                return;
            case InputRecurrence::Frequency::weekly:
                for (const int offset : days_) out.push_back(first.addDays(offset));
                return;
            case InputRecurrence::Frequency::monthly:
                monthlyCandidates(first, out);
                return;
            case InputRecurrence::Frequency::yearly: {
                // A start on 29 February gives an invalid date in common years, so those years
                // have no candidate instead of a shifted one.
                const QDate day(first.year(), startDay_.month(), startDay_.day());
                if (day.isValid()) out.push_back(day);
                return;
            }
        }
    }

private:
    void monthlyCandidates(const QDate& first, std::vector<QDate>& out) const {
        // The n-th weekday takes precedence: month days are ignored when both are set.
        if (rule_.nthWeekday) {
            const std::optional<QDate> day =
                nthWeekdayDate(rule_.nthWeekday->weekday, rule_.nthWeekday->week, first);
            if (day) out.push_back(*day);
            return;
        }
        const int length = daysInMonth(first.year(), first.month());
        for (const int m : days_) {
            // Days the month lacks are skipped, not moved to its end: 31 gives nothing in April.
            if (m >= 1 && m <= length) out.push_back(first.addDays(m - 1));
        }
    }

    const InputRecurrence& rule_;
    QDate startDay_;
    QDate weekFirst_;
    std::vector<int> days_;  // weekly: day offsets in the week; monthly: days of the month
};

}  // namespace

// Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0, so adding 1 gives Sunday 1,
// Monday 2 and Saturday 7.
int calendarWeekday(const QDate& day) { return day.isValid() ? day.dayOfWeek() % 7 + 1 : 1; }

std::optional<QDate> nthWeekdayDate(int weekday, int week, const QDate& inMonth) {
    if (!inMonth.isValid() || week == 0 || week < -1) return std::nullopt;
    const QDate first(inMonth.year(), inMonth.month(), 1);
    if (!first.isValid()) return std::nullopt;
    const int length = first.daysInMonth();
    // The day of the month on which the weekday first falls. January 2025 begins on a Wednesday
    // (4), so Friday (6) gives 3; the last Friday is then 3 + 28 / 7 * 7 = 31.
    const int f = positiveMod(weekday - calendarWeekday(first), 7) + 1;
    int day = 0;
    if (week == -1) {
        day = f + (length - f) / 7 * 7;
    } else {
        day = f + 7 * (week - 1);
    }
    if (day > length) return std::nullopt;
    return first.addDays(day - 1);
}

std::optional<std::vector<QDate>> periodCandidates(const InputRecurrence& rule, int periodOffset,
                                                   const QDate& startDay,
                                                   const Calendar& calendar) {
    Q_UNUSED(calendar);
    const RulePeriods periods(rule, startDay);
    const QDate first = periods.first(periodOffset);
    // No value means the period itself has no date; an empty list means it exists but holds no
    // matching day.
    if (!first.isValid()) return std::nullopt;
    std::vector<QDate> days;
    periods.candidates(first, days);
    return days;
}

std::vector<QDateTime> alignStart(const InputRecurrence& rule, const QDateTime& start,
                                  const Calendar& calendar, const QDateTime& limit,
                                  bool includeStart, int maxCount) {
    std::vector<QDateTime> out;
    const QDate startDay = calendar.date(start);
    // Invalid when the rule has no end date.
    const QDate endDay = rule.endDate ? calendar.date(*rule.endDate) : QDate();
    if (includeStart) {
        if (endDay.isValid() && startDay > endDay) return out;
        if (start > limit) return out;
        if ((rule.count && *rule.count < 1) || maxCount < 1) return out;
        out.push_back(start);
    }
    // An interval of 0 would examine the same period over and over, and a negative one would walk
    // backwards.
    const int step = std::max(rule.interval, 1);
    const QDate limitDay = calendar.date(limit);
    const QTime local = start.toTimeZone(calendar.timeZone).time();
    // Milliseconds are dropped, so a start at 10:00:00.400 has its own candidate 400 ms earlier.
    // The tolerance below still takes that candidate for the start.
    const QTime timeOfDay(local.hour(), local.minute(), local.second());
    const auto full = [&] {
        return (rule.count && std::ssize(out) >= *rule.count) || std::ssize(out) >= maxCount;
    };
    const RulePeriods periods(rule, startDay);
    std::vector<QDate> candidates;
    for (int n = 0; n < periodsExamined; ++n) {
        const QDate first = periods.first(static_cast<qint64>(n) * step);
        if (!first.isValid()) return out;
        periods.candidates(first, candidates);
        for (const QDate& day : candidates) {
            const std::optional<QDateTime> o = resolveWallTime(day, timeOfDay, calendar.timeZone);
            if (!o) continue;
            const qint64 after = start.msecsTo(*o);
            // The first period can hold days before the start, such as Monday when a Monday and
            // Wednesday rule starts on a Tuesday.
            if (after <= -startToleranceMs) continue;
            // The start is already in the list, so its own candidate would be a duplicate.
            if (after < startToleranceMs && includeStart) continue;
            if (endDay.isValid() && calendar.date(*o) > endDay) return out;
            if (*o > limit || full()) return out;
            out.push_back(*o);
        }
        // A day begins after `limit` exactly when it is a later day than the limit's.
        if (first > limitDay) return out;
    }
    return out;
}

std::optional<int> occurrenceCount(const InputRecurrence& rule, const QDateTime& start,
                                   const Calendar& calendar) {
    if (rule.count) return *rule.count;
    if (!rule.endDate) return std::nullopt;
    const QDate endDay = calendar.date(*rule.endDate);
    const QDateTime next = calendar.startOfDay(endDay.addDays(1));
    // This limit is the midnight after the last day. An occurrence exactly at that midnight passes
    // the limit but is stopped by the end day check in alignStart.
    const QDateTime limit = next.isValid() ? next : *rule.endDate;
    return static_cast<int>(alignStart(rule, start, calendar, limit, true, countingCap).size());
}

int followingCount(const InputRecurrence& rule, int count, const QDateTime& seriesStart,
                   const QDateTime& occurrence, const Calendar& calendar) {
    // Works on a copy without end or count, since either could cut the listing short before it
    // reaches the occurrence.
    InputRecurrence open = rule;
    open.count.reset();
    open.endDate.reset();
    const std::vector<QDateTime> listed =
        alignStart(open, seriesStart, calendar, occurrence, true, std::max(count, 1));
    // The occurrence itself may be listed too and must not be counted. With a count of 10 and the
    // third occurrence, two lie before it and 8 remain.
    const auto before = std::count_if(listed.begin(), listed.end(), [&](const QDateTime& t) {
        return t.msecsTo(occurrence) >= startToleranceMs;
    });
    return static_cast<int>(std::max<qsizetype>(1, count - before));
}

}  // namespace velmoran
