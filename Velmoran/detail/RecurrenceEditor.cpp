/*
 * Holds the detail card's repeat settings as a plain value and turns them back into a recurrence
 * rule. An editor starts from the event's existing rule, which it keeps in `base`; the setters
 * then change single settings and mark it touched. That mark decides what comes out: an untouched
 * editor returns `base` as it came, a touched one builds a new rule from the settings and the
 * event's current start. The static functions stand apart from this state: they bring rules into a
 * comparable form, find a date's place in its month and write the notes shown to the user.
 */
#include "detail/RecurrenceEditor.h"

#include <algorithm>

#include "calendar/EventTexts.h"
#include "calendar/EventTimes.h"
#include "calendar/RecurrenceOccurrences.h"

namespace velmoran {
namespace {

using Frequency = InputRecurrence::Frequency;

constexpr int defaultEndCount = 10;
constexpr int endDateMinimumDays = 7;

RecurrenceEditor::Unit unitOf(Frequency frequency) {
    switch (frequency) {
        case Frequency::daily:
            return RecurrenceEditor::Unit::day;
        case Frequency::weekly:
            return RecurrenceEditor::Unit::week;
        case Frequency::monthly:
            return RecurrenceEditor::Unit::month;
        case Frequency::yearly:
            return RecurrenceEditor::Unit::year;
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new frequency is left out here.
    return RecurrenceEditor::Unit::week;
}

Frequency frequencyOf(RecurrenceEditor::Unit unit) {
    switch (unit) {
        case RecurrenceEditor::Unit::day:
            return Frequency::daily;
        case RecurrenceEditor::Unit::week:
            return Frequency::weekly;
        case RecurrenceEditor::Unit::month:
            return Frequency::monthly;
        case RecurrenceEditor::Unit::year:
            return Frequency::yearly;
    }
    return Frequency::weekly;
}

RecurrenceEditor::Choice presetOf(Frequency frequency) {
    switch (frequency) {
        case Frequency::daily:
            return RecurrenceEditor::Choice::daily;
        case Frequency::weekly:
            return RecurrenceEditor::Choice::weekly;
        case Frequency::monthly:
            return RecurrenceEditor::Choice::monthly;
        case Frequency::yearly:
            return RecurrenceEditor::Choice::yearly;
    }
    return RecurrenceEditor::Choice::none;
}

// Sorting has to come first, since std::unique drops only neighbouring repeats: {4, 2, 4} becomes
// {2, 4, 4}, then {2, 4}.
std::vector<int> sortedUnique(const std::vector<int>& values) {
    std::vector<int> out = values;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The month position a touched editor by weekday builds: the base rule's own while the start
// still falls on it, so that "the fourth Friday" on a 25th is not renamed "the last Friday".
InputRecurrence::NthWeekday weekdayPosition(const std::optional<InputRecurrence>& base,
                                            const QDateTime& start, const Calendar& calendar) {
    if (base && base->nthWeekday) {
        const QDate day = calendar.date(start);
        // Once the start has moved off the base rule's position, the position is taken anew from
        // the start: a fourth Friday moved to Thursday the 24th of a 31-day month becomes the
        // fourth Thursday.
        if (nthWeekdayDate(base->nthWeekday->weekday, base->nthWeekday->week, day) == day) {
            return *base->nthWeekday;
        }
    }
    return RecurrenceEditor::monthPosition(start, calendar);
}

}  // namespace

// Only the field that belongs to the kind is compared, so a leftover date or count of another kind
// can't make two ends differ.
bool RecurrenceEditor::End::operator==(const End& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case EndKind::none:
            return true;
        case EndKind::date:
            return date == other.date;
        case EndKind::count:
            return count == other.count;
    }
    return false;
}

RecurrenceEditor RecurrenceEditor::fromRecurrence(const std::optional<InputRecurrence>& rule,
                                                  const QDateTime& start,
                                                  const Calendar& calendar) {
    RecurrenceEditor editor;
    editor.base = rule;
    const int weekday = calendarWeekday(calendar.date(start));
    if (!rule) {
        editor.choice = Choice::none;
        editor.weekdays = {weekday};
        return editor;
    }
    editor.unit = unitOf(rule->frequency);
    // A preset leaves `interval` at its initial 2, so a later switch to custom begins at every 2
    // units, in the rule's own unit. An interval above 99 is cut only in the editor; `base` keeps
    // it, and an untouched editor still returns it.
    if (rule->interval < 2) {
        editor.choice = presetOf(rule->frequency);
    } else {
        editor.choice = Choice::custom;
        editor.interval = std::min(rule->interval, maxInterval);
    }
    editor.weekdays = std::set<int>(rule->weekdays.begin(), rule->weekdays.end());
    if (editor.weekdays.empty()) editor.weekdays = {weekday};
    editor.monthlyMode = rule->nthWeekday ? MonthlyMode::weekday : MonthlyMode::day;
    // The editor holds one end only, so the end date wins when a rule carries both a date and a
    // count.
    if (rule->endDate) {
        editor.end = End::onDate(calendar.startOfDay(*rule->endDate));
    } else if (rule->count) {
        editor.end = End::afterCount(*rule->count);
    }
    return editor;
}

void RecurrenceEditor::toggleWeekday(int weekday) {
    if (weekdays.contains(weekday)) {
        // An empty set would make rule() build a weekly rule without weekdays. Returning here also
        // skips the touched mark; adding a day and removing it again, by contrast, leaves the
        // editor touched.
        if (weekdays.size() == 1) return;
        weekdays.erase(weekday);
    } else {
        weekdays.insert(weekday);
    }
    touched = true;
}

void RecurrenceEditor::setEndKind(EndKind kind, const QDateTime& start, const Calendar& calendar) {
    if (end.kind == kind) return;
    switch (kind) {
        case EndKind::none:
            end = End::none();
            break;
        case EndKind::count:
            end = End::afterCount(defaultEndCount);
            break;
        case EndKind::date: {
            const QDate startDay = calendar.date(start);
            QDateTime yearEnd = calendar.startOfDay(QDate(startDay.year(), 12, 31));
            if (!yearEnd.isValid()) yearEnd = start;
            // The days are added in the calendar's time zone, so the clock time stays the same
            // across a daylight saving change.
            QDateTime weekLater = start.toTimeZone(calendar.timeZone).addDays(endDateMinimumDays);
            if (!weekLater.isValid()) weekLater = start;
            // A start on 10 March gets 31 December. The comparison is by instant: 24 December
            // 00:00 still gets 31 December, but 24 December 09:00 reaches 31 December 09:00, past
            // that day's start, and so gets 24 January.
            if (yearEnd >= weekLater) {
                end = End::onDate(yearEnd);
            } else {
                const QDateTime monthLater = calendar.startOfDay(startDay.addMonths(1));
                end = End::onDate(monthLater.isValid() ? monthLater : calendar.startOfDay(start));
            }
            break;
        }
    }
    touched = true;
}

// The other settings stay as they are, so going from custom to a preset and back brings the same
// interval and unit again.
void RecurrenceEditor::setChoice(Choice value) {
    choice = value;
    touched = true;
}

void RecurrenceEditor::setUnit(Unit value) {
    unit = value;
    touched = true;
}

void RecurrenceEditor::setMonthlyMode(MonthlyMode value) {
    monthlyMode = value;
    touched = true;
}

void RecurrenceEditor::setInterval(int value) {
    interval = std::clamp(value, minInterval, maxInterval);
    touched = true;
}

void RecurrenceEditor::setEndDate(const QDateTime& day) {
    end = End::onDate(day);
    touched = true;
}

void RecurrenceEditor::setEndCount(int count) {
    end = End::afterCount(count);
    touched = true;
}

std::optional<RecurrenceEditor::Unit> RecurrenceEditor::effectiveUnit() const {
    switch (choice) {
        case Choice::none:
            return std::nullopt;
        case Choice::daily:
            return Unit::day;
        case Choice::weekly:
            return Unit::week;
        case Choice::monthly:
            return Unit::month;
        case Choice::yearly:
            return Unit::year;
        case Choice::custom:
            return unit;
    }
    return std::nullopt;
}

std::optional<InputRecurrence> RecurrenceEditor::rule(const QDateTime& start,
                                                      const Calendar& calendar) const {
    // This keeps what the editor has no setting for, such as several month days or another week
    // start.
    if (!touched) return base;
    const std::optional<Unit> effective = effectiveUnit();
    // Touched with the choice `none` means the event no longer repeats, whatever `base` holds.
    if (!effective) return std::nullopt;
    InputRecurrence out;
    out.frequency = frequencyOf(*effective);
    // A custom interval may still be stored while a preset is chosen, so presets use 1. The clamp
    // is repeated because the field is public and can be set without setInterval().
    out.interval = choice == Choice::custom ? std::clamp(interval, minInterval, maxInterval) : 1;
    out.weekStart = 2;
    if (out.frequency == Frequency::weekly) out.weekdays.assign(weekdays.begin(), weekdays.end());
    if (out.frequency == Frequency::monthly) {
        if (monthlyMode == MonthlyMode::weekday) {
            out.nthWeekday = weekdayPosition(base, start, calendar);
        } else {
            out.monthDays = {calendar.date(start).day()};
        }
    }
    switch (end.kind) {
        case EndKind::none:
            break;
        case EndKind::count:
            // setEndCount() stores any number, so 0 or a negative count becomes 1 here.
            out.count = std::max(end.count, 1);
            break;
        case EndKind::date:
            out.endDate = calendar.startOfDay(end.date);
            break;
    }
    return out;
}

InputRecurrence RecurrenceEditor::normalizedRule(const InputRecurrence& rule,
                                                 const QDateTime& start, const Calendar& calendar) {
    InputRecurrence out = rule;
    out.interval = std::max(rule.interval, 1);
    const QDate startDay = calendar.date(start);
    if (out.frequency == Frequency::weekly) {
        out.weekdays = sortedUnique(rule.weekdays);
        if (out.weekdays.empty()) out.weekdays = {calendarWeekday(startDay)};
    }
    if (out.frequency == Frequency::monthly && !out.nthWeekday) {
        out.monthDays = sortedUnique(rule.monthDays);
        if (out.monthDays.empty()) out.monthDays = {startDay.day()};
    }
    if (out.endDate) out.endDate = calendar.startOfDay(*out.endDate);
    // The week start changes the dates only when weeks are skipped and hold several weekdays.
    // Every 2 weeks on Sunday and Monday from Monday the 1st, a week starting on Monday includes
    // Sunday the 7th; one starting on Sunday puts that day in the skipped week. Weekdays are
    // counted after repeats are gone.
    const bool weekStartMatters =
        out.frequency == Frequency::weekly && rule.interval >= 2 && out.weekdays.size() >= 2;
    if (!weekStartMatters || out.weekStart < 1 || out.weekStart > 7) out.weekStart = 2;
    return out;
}

InputRecurrence::NthWeekday RecurrenceEditor::monthPosition(const QDateTime& date,
                                                            const Calendar& calendar) {
    const QDate day = calendar.date(date);
    const int d = day.isValid() ? day.day() : 1;
    const int length = day.isValid() ? day.daysInMonth() : 31;
    // When seven days later falls outside the month, the weekday is its last: in a 31-day month
    // the 24th gives (24 - 1) / 7 + 1 = 4, the 25th gives -1. A fifth weekday is therefore always
    // -1, never 5.
    const int week = d + 7 > length ? -1 : (d - 1) / 7 + 1;
    return {calendarWeekday(day), week};
}

std::optional<QString> RecurrenceEditor::skipNote(const std::optional<InputRecurrence>& rule,
                                                  const QDateTime& start,
                                                  const Calendar& calendar) {
    if (!rule) return std::nullopt;
    const QDate day = calendar.date(start);
    if (rule->frequency == Frequency::yearly) {
        if (day.month() == 2 && day.day() == 29) {
            return QStringLiteral("2월 29일이 없는 해는 건너뛰어요.");
        }
        return std::nullopt;
    }
    if (rule->frequency != Frequency::monthly || rule->nthWeekday) return std::nullopt;
    // Only a single month day gets a note, the start's own day standing in when the rule lists
    // none. Every month has 28 days, so the note begins at 29; days counted from the month's end
    // are negative and pass as well.
    if (rule->monthDays.size() >= 2) return std::nullopt;
    const int m = rule->monthDays.empty() ? day.day() : rule->monthDays.front();
    if (m <= 28) return std::nullopt;
    return QString::number(m) + QStringLiteral("일이 없는 달은 건너뛰어요.");
}

QString RecurrenceEditor::alignmentNote(const QDateTime& alignedStart, const Calendar& calendar,
                                        const QDateTime& now) {
    const QDate day = calendar.date(alignedStart);
    const QDateTime first = calendar.startOfDay(day);
    QDateTime next = calendar.startOfDay(day.addDays(1));
    // Without a valid next day the range ends where it begins, so the text is still built from a
    // valid date.
    if (!next.isValid()) next = first;
    const QString dateText =
        dateRangeText(EventTimes::allDay(first, next), calendar, calendar.date(now).year());
    return QStringLiteral("반복 요일에 맞춰 ") + dateText + QStringLiteral("부터");
}

}  // namespace velmoran
