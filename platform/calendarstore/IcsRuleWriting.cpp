/*
 * Checks recurrence records and turns them into libical's rule struct. icalRule writes the record
 * as RRULE text, part by part, and has libical parse that text instead of filling the struct field
 * by field. It does not repeat the checks of ruleProblem, so a rule has to pass those first.
 */
#include "calendarstore/IcsRuleWriting.h"

#include <QStringList>
#include <cstdlib>

#include "calendarstore/IcsItemData.h"

namespace velmoran::platform {
namespace {

StoreError invalidRule() {
    return StoreError{QString(storeErrorDomain), StoreErrorCode::invalidRule};
}

QString joined(const std::vector<int>& values) {
    QStringList parts;
    for (const int v : values) parts.append(QString::number(v));
    return parts.join(u',');
}

const char* frequencyText(StoreFrequency frequency) {
    switch (frequency) {
        case StoreFrequency::daily:
            return "DAILY";
        case StoreFrequency::weekly:
            return "WEEKLY";
        case StoreFrequency::monthly:
            return "MONTHLY";
        case StoreFrequency::yearly:
            return "YEARLY";
        case StoreFrequency::hourly:
            return "HOURLY";
        case StoreFrequency::minutely:
            return "MINUTELY";
        case StoreFrequency::secondly:
            break;
    }
    return "SECONDLY";
}

// 1 Sunday … 7 Saturday.
const char* weekdayText(int weekday) {
    // The weekday must be within 1…7, as the index is not checked here: ruleProblem does so for
    // BYDAY, and icalRule itself for WKST.
    static const char* const names[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return names[weekday - 1];
}

// The bounds hold for the absolute value, since a negative number counts from the end: with 1 to
// 31, both 31 and -31 pass, while 0 and 32 do not.
bool allWithin(const std::vector<int>& values, int low, int high, bool zeroAllowed) {
    for (const int v : values) {
        if (std::abs(v) < low || std::abs(v) > high || (v == 0 && !zeroAllowed)) return false;
    }
    return true;
}

QString untilText(const QDateTime& end, UntilForm form, const IcsZone& zone) {
    const qint64 instant = end.toSecsSinceEpoch();
    if (form == UntilForm::utc) {
        // The instant is written in UTC whatever time zone the end date itself carries.
        return QDateTime::fromSecsSinceEpoch(instant, Qt::UTC).toString(u"yyyyMMdd'T'HHmmss'Z'");
    }
    // The end may fall on another day in the zone: 23:30 UTC on 10 March 2024 in a zone one hour
    // ahead gives 20240311 as a date and 20240311T003000 as a floating time.
    const WallParts p = wallParts(zone.wallOf(instant));
    const QString day = QStringLiteral("%1%2%3")
                            .arg(p.year, 4, 10, QLatin1Char('0'))
                            .arg(p.month, 2, 10, QLatin1Char('0'))
                            .arg(p.day, 2, 10, QLatin1Char('0'));
    if (form == UntilForm::date) return day;
    return day + QStringLiteral("T%1%2%3")
                     .arg(p.hour, 2, 10, QLatin1Char('0'))
                     .arg(p.minute, 2, 10, QLatin1Char('0'))
                     .arg(p.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<StoreError> ruleProblem(const StoreRecurrenceRule& rule) {
    // A count of 0 passes, as it means a rule without COUNT.
    if (rule.interval < 1 || rule.occurrenceCount < 0) return invalidRule();
    if (!allWithin(rule.daysOfMonth, 1, 31, false) || !allWithin(rule.monthsOfYear, 1, 12, false) ||
        !allWithin(rule.weeksOfYear, 1, 53, false) || !allWithin(rule.daysOfYear, 1, 366, false) ||
        !allWithin(rule.setPositions, 1, 366, false) || !allWithin(rule.hours, 0, 23, true) ||
        !allWithin(rule.minutes, 0, 59, true) || !allWithin(rule.seconds, 0, 60, true)) {
        return invalidRule();
    }
    for (const StoreRuleDay& day : rule.daysOfWeek) {
        if (day.weekday < 1 || day.weekday > 7 || std::abs(day.weekNumber) > 53) {
            return invalidRule();
        }
    }
    if (rule.endDate && !rule.endDate->isValid()) return invalidRule();
    // libical would search such a rule second by second (see IcsItem).
    const bool dailyOrLonger =
        rule.frequency == StoreFrequency::daily || rule.frequency == StoreFrequency::weekly ||
        rule.frequency == StoreFrequency::monthly || rule.frequency == StoreFrequency::yearly;
    // Lists of hours, minutes and seconds stay allowed at these frequencies; the lists that pick
    // days, weeks, months or positions do not.
    if (!dailyOrLonger &&
        (!rule.daysOfWeek.empty() || !rule.daysOfMonth.empty() || !rule.monthsOfYear.empty() ||
         !rule.weeksOfYear.empty() || !rule.daysOfYear.empty() || !rule.setPositions.empty())) {
        return invalidRule();
    }
    return std::nullopt;
}

icalrecurrencetype icalRule(const StoreRecurrenceRule& rule, UntilForm form, const IcsZone& zone) {
    QStringList parts{QStringLiteral("FREQ=") + QLatin1String(frequencyText(rule.frequency))};
    if (rule.interval > 1) parts.append(QStringLiteral("INTERVAL=%1").arg(rule.interval));
    // An end date wins over a count, because an RRULE may hold UNTIL or COUNT but not both.
    if (rule.endDate) {
        parts.append(QStringLiteral("UNTIL=") + untilText(*rule.endDate, form, zone));
    } else if (rule.occurrenceCount > 0) {
        parts.append(QStringLiteral("COUNT=%1").arg(rule.occurrenceCount));
    }
    const auto list = [&parts](const char* name, const std::vector<int>& values) {
        if (!values.empty()) parts.append(QLatin1String(name) + u'=' + joined(values));
    };
    list("BYSECOND", rule.seconds);
    list("BYMINUTE", rule.minutes);
    list("BYHOUR", rule.hours);
    if (!rule.daysOfWeek.empty()) {
        QStringList days;
        for (const StoreRuleDay& day : rule.daysOfWeek) {
            // A week number of 0 leaves the weekday bare: -1 with weekday 6 gives -1FR, and 0 with
            // weekday 6 gives FR.
            days.append((day.weekNumber != 0 ? QString::number(day.weekNumber) : QString()) +
                        QLatin1String(weekdayText(day.weekday)));
        }
        parts.append(QStringLiteral("BYDAY=") + days.join(u','));
    }
    list("BYMONTHDAY", rule.daysOfMonth);
    list("BYYEARDAY", rule.daysOfYear);
    list("BYWEEKNO", rule.weeksOfYear);
    list("BYMONTH", rule.monthsOfYear);
    list("BYSETPOS", rule.setPositions);
    // Other values, such as the 0 that stands for "not set", write no WKST, and the rule then has
    // iCalendar's default of Monday.
    if (rule.firstDayOfWeek >= 1 && rule.firstDayOfWeek <= 7) {
        parts.append(QStringLiteral("WKST=") + QLatin1String(weekdayText(rule.firstDayOfWeek)));
    }
    icsitem::initialiseLibical();
    // libical reports text it cannot parse through the struct itself, whose frequency is then
    // ICAL_NO_RECURRENCE; no error is raised here.
    return icalrecurrencetype_from_string(parts.join(u';').toLatin1().constData());
}

}  // namespace velmoran::platform
