/*
 * Stateless conversions, each working only from its arguments. The longest path is
 * makeEventDetail: it gets the rules once, builds the event with makeCalendarEvent, and hands the
 * same rules to recurrenceOfEvent and rulesEndByCount. Within recurrenceOfEvent, a single rule
 * goes through readRecurrence, which refuses what the app can't hold, picks a reader by frequency
 * and last fills in the week start and the end. A refusal there is no error: the event then
 * carries the canonical text of its rules. Unlisted status numbers and error codes also get an
 * answer, denied or a failed result.
 */
#include "calendar/IcsRecordReader.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "calendarstore/IcsRuleReading.h"

namespace velmoran::IcsRecordReader {
namespace {

using platform::StoreRecurrenceRule;

// Keeps the order given and yields an empty string for an empty list, so {1, 15} gives "1,15" and
// a rule part that is not set still shows as a bare "md=".
QString joined(const std::vector<int>& values) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(values.size()));
    for (const int v : values) parts.append(QString::number(v));
    return parts.join(u',');
}

// The switch has no default, so a compiler can warn when an enumerator lacks a case; the return
// after it catches a value outside the enumerators.
CalendarEvent::Availability availability(platform::StoreAvailability value) {
    using A = CalendarEvent::Availability;
    switch (value) {
        case platform::StoreAvailability::notSupported:
            return A::notSupported;
        case platform::StoreAvailability::busy:
            return A::busy;
        case platform::StoreAvailability::free:
            return A::free;
        case platform::StoreAvailability::tentative:
            return A::tentative;
        case platform::StoreAvailability::unavailable:
            return A::unavailable;
    }
    return A::notSupported;
}

// The user's own answer keeps all eight statuses apart, unlike attendeeStatus, which folds five of
// them into one.
CalendarEvent::Attendance attendance(platform::StoreParticipantStatus status) {
    using A = CalendarEvent::Attendance;
    using P = platform::StoreParticipantStatus;
    switch (status) {
        case P::unknown:
            return A::unknown;
        case P::pending:
            return A::pending;
        case P::accepted:
            return A::accepted;
        case P::declined:
            return A::declined;
        case P::tentative:
            return A::tentative;
        case P::delegated:
            return A::delegated;
        case P::completed:
            return A::completed;
        case P::inProcess:
            return A::inProcess;
    }
    return A::unknown;
}

// The folded statuses are listed by name instead of under a default, so that a new one has to be
// placed deliberately.
EventDetail::Attendee::Status attendeeStatus(platform::StoreParticipantStatus status) {
    using S = EventDetail::Attendee::Status;
    using P = platform::StoreParticipantStatus;
    switch (status) {
        case P::accepted:
            return S::accepted;
        case P::declined:
            return S::declined;
        case P::tentative:
            return S::tentative;
        case P::unknown:
        case P::pending:
        case P::delegated:
        case P::completed:
        case P::inProcess:
            break;
    }
    return S::pending;  // unknown, pending, and delegated onwards
}

// Addresses compare the way mail does: the scheme and the address without regard to case.
QString comparableAddress(QString address) {
    address = address.trimmed();
    // Trimming comes first, or a leading space would hide the scheme; 7 is the length of
    // "mailto:". " MAILTO:Ann" becomes "ann".
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address.remove(0, 7);
    return address.toLower();
}

// Rules the app's own rule can't hold: by weeks or days of the year, an interval beyond two
// digits, times of day, another calendar scale.
bool outsideAppRules(const StoreRecurrenceRule& rule) {
    // The readers called later don't look at these parts, so a rule let through here would lose
    // them silently and repeat on other dates. An interval of 0 is refused, not raised to 1.
    return !rule.weeksOfYear.empty() || !rule.daysOfYear.empty() || rule.interval < 1 ||
           rule.interval > 99 || !rule.hours.empty() || !rule.minutes.empty() ||
           !rule.seconds.empty() || rule.otherCalendarScale;
}

// Writes to `out` only once the whole rule has passed. A rule without weekdays is accepted and
// leaves the list empty.
bool readWeekly(const StoreRecurrenceRule& rule, InputRecurrence& out) {
    if (!rule.daysOfMonth.empty() || !rule.monthsOfYear.empty() || !rule.setPositions.empty()) {
        return false;
    }
    std::vector<int> weekdays;
    for (const platform::StoreRuleDay& day : rule.daysOfWeek) {
        // A number such as "second Tuesday" has no place in a weekly rule of the app; dropping it
        // would change the dates, so the rule is refused.
        if (day.weekNumber != 0) return false;
        weekdays.push_back(day.weekday);
    }
    // std::unique drops only neighbouring duplicates, hence the sort: {5, 2, 5} becomes {2, 5}.
    // The size test below then counts distinct days.
    std::sort(weekdays.begin(), weekdays.end());
    weekdays.erase(std::unique(weekdays.begin(), weekdays.end()), weekdays.end());
    // The first day of the week changes the dates only when weeks are skipped and several days are
    // chosen. Every second week on Tuesday and Sunday, a Sunday five days after the Tuesday is in
    // the same week if weeks start on Monday, but in the next, skipped one if they start on
    // Sunday. A first day of 0 counts as not given.
    if (rule.interval > 1 && weekdays.size() >= 2 && rule.firstDayOfWeek != 0 &&
        rule.firstDayOfWeek != platform::defaultRuleFirstWeekday) {
        return false;
    }
    out.frequency = InputRecurrence::Frequency::weekly;
    out.weekdays = std::move(weekdays);
    return true;
}

// One weekday of the month: by its number in the month, or the last one.
bool readMonthlyWeekday(const StoreRecurrenceRule& rule, InputRecurrence& out) {
    if (rule.daysOfWeek.size() != 1 || !rule.daysOfMonth.empty()) return false;
    const platform::StoreRuleDay& day = rule.daysOfWeek.front();
    const int w = day.weekNumber;
    // The last Friday can be written in two ways: week number -1 with no set position, or a plain
    // Friday with set position -1. Both end as week -1. A plain weekday without a position,
    // meaning every one in the month, is refused, as are a fifth one and a second-to-last one.
    if (rule.setPositions.empty() && (w == -1 || (w >= 1 && w <= 4))) {
        out.nthWeekday = InputRecurrence::NthWeekday{day.weekday, w};
    } else if (w == 0 && rule.setPositions == std::vector<int>{-1}) {
        out.nthWeekday = InputRecurrence::NthWeekday{day.weekday, -1};
    } else {
        return false;
    }
    return true;
}

// Takes either one weekday of the month or at most one day number, never a mix; with neither,
// monthDays stays empty.
bool readMonthly(const StoreRecurrenceRule& rule, InputRecurrence& out) {
    if (!rule.monthsOfYear.empty()) return false;
    if (!rule.daysOfWeek.empty()) {
        if (!readMonthlyWeekday(rule, out)) return false;
    } else {
        if (!rule.setPositions.empty() || rule.daysOfMonth.size() > 1) return false;
        // Days counted from the end of the month, such as -1, are refused here. The size was
        // checked just above, so looking at the first element alone is enough.
        if (!rule.daysOfMonth.empty() && (rule.daysOfMonth[0] < 1 || rule.daysOfMonth[0] > 31)) {
            return false;
        }
        out.monthDays = rule.daysOfMonth;
    }
    out.frequency = InputRecurrence::Frequency::monthly;
    return true;
}

// A yearly rule is the app's only on the start's own month and day.
bool readYearly(const StoreRecurrenceRule& rule, const QDate& day, InputRecurrence& out) {
    if (!rule.daysOfWeek.empty() || !rule.setPositions.empty()) return false;
    if (rule.monthsOfYear.size() > 1 || rule.daysOfMonth.size() > 1) return false;
    // A part left out agrees with any start. For a start on 14 March, month 3 with day 14 passes
    // and so does a rule with neither, while day 15 is refused. Only the frequency is stored, so
    // the date has to follow from the start.
    if (!rule.monthsOfYear.empty() && rule.monthsOfYear[0] != day.month()) return false;
    if (!rule.daysOfMonth.empty() && rule.daysOfMonth[0] != day.day()) return false;
    out.frequency = InputRecurrence::Frequency::yearly;
    return true;
}

// Only the yearly reader needs the start, and it needs it as a date in the given calendar, since
// the same instant can fall on different days in different time zones.
bool readFrequency(const StoreRecurrenceRule& rule, const QDateTime& start,
                   const Calendar& calendar, InputRecurrence& out) {
    switch (rule.frequency) {
        case platform::StoreFrequency::daily:
            // Each of these parts would narrow a daily rule to some days; without them the app's
            // rule would repeat on more days than the stored one.
            if (!rule.daysOfWeek.empty() || !rule.daysOfMonth.empty() ||
                !rule.monthsOfYear.empty() || !rule.setPositions.empty()) {
                return false;
            }
            out.frequency = InputRecurrence::Frequency::daily;
            return true;
        case platform::StoreFrequency::weekly:
            return readWeekly(rule, out);
        case platform::StoreFrequency::monthly:
            return readMonthly(rule, out);
        case platform::StoreFrequency::yearly:
            return readYearly(rule, calendar.date(start), out);
        case platform::StoreFrequency::hourly:
        case platform::StoreFrequency::minutely:
        case platform::StoreFrequency::secondly:
            return false;
    }
    return false;
}

// Runs after the frequency has been accepted and can't refuse: whatever it can't use falls back or
// stays unset.
void readWeekStartAndEnd(const StoreRecurrenceRule& rule, const Calendar& calendar,
                         InputRecurrence& out) {
    const auto isWeekday = [](int n) { return n >= 1 && n <= 7; };
    // The rule's own first day wins, then the platform default, then the calendar's; a number
    // outside 1 to 7 counts as missing at the first two steps.
    out.weekStart = isWeekday(rule.firstDayOfWeek) ? rule.firstDayOfWeek
                    : isWeekday(platform::defaultRuleFirstWeekday)
                        ? platform::defaultRuleFirstWeekday
                        : calendar.firstWeekday;
    // An end date takes precedence over a count, in the same order as in readRecurrenceRule. Its
    // time of day is dropped: an end on 10 June at 15:00 is held as the start of 10 June. A count
    // below 1 leaves the recurrence without an end.
    if (rule.endDate) {
        out.endDate = calendar.startOfDay(*rule.endDate);
    } else if (rule.occurrenceCount >= 1) {
        out.count = rule.occurrenceCount;
    }
}

}  // namespace

// The status is a plain int, so any number can arrive; the default gives those outside the list
// the cautious answer.
CalendarAuthorization authorization(int rawStatus) {
    switch (rawStatus) {
        case platform::StoreStatus::notDetermined:
            return CalendarAuthorization::notDetermined;
        case platform::StoreStatus::restricted:
            return CalendarAuthorization::restricted;
        case platform::StoreStatus::denied:
            return CalendarAuthorization::denied;
        case platform::StoreStatus::fullAccess:
            return CalendarAuthorization::fullAccess;
        case platform::StoreStatus::writeOnly:
            return CalendarAuthorization::writeOnly;
        default:
            return CalendarAuthorization::denied;
    }
}

CalendarInfo makeCalendarInfo(const platform::StoreCalendar& calendar,
                              const std::optional<QString>& defaultCalendarID) {
    CalendarInfo info;
    info.id = calendar.id;
    info.title = calendar.title;
    // Dividing by 255.0 and not 255 keeps the fraction should the channels be integers: 51 gives
    // 0.2, not 0.
    info.color = calendar.color ? CalendarColors::RGB{calendar.color->red / 255.0,
                                                      calendar.color->green / 255.0,
                                                      calendar.color->blue / 255.0}
                                : defaultCalendarColor;
    info.isReadOnly = !calendar.allowsModifications;
    // Without a default calendar ID no calendar is marked, not even one whose own ID is empty.
    info.isDefault = defaultCalendarID && *defaultCalendarID == calendar.id;
    info.sourceTitle = calendar.sourceTitle;
    info.sourceID = calendar.sourceID;
    return info;
}

// Accepts both kinds of read, with whole fields or with a summary only, and gives the same record
// from either.
CalendarEvent makeCalendarEvent(const platform::StoreEvent& event) {
    // A read of summaries (the schedule's) has one to lend; a read of whole events makes it.
    std::optional<platform::StoreEventSummary> made;
    // Both arms are references, so a lent summary is not copied. `made` is declared outside the
    // expression because `summary` may point into it until the function returns.
    const platform::StoreEventSummary& summary =
        event.fields ? made.emplace(platform::StoreEventSummary::of(*event.fields)) : event.summary;
    CalendarEvent out;
    out.itemID = event.itemID;
    // A series given by dates alone (RDATE) repeats too, so its occurrences need ids of
    // their own as well.
    out.isRecurring = event.repeats || event.isDetached;
    // The occurrence date, where valid, is preferred to the start, so the id below need not change
    // when an occurrence has been given another start.
    const QDateTime occurrence =
        event.occurrenceDate.isValid() ? event.occurrenceDate : event.start;
    if (out.isRecurring) {
        // Whole seconds, truncated towards zero (C++ division), so -9.5 s gives "-9"; made in
        // one block, as a month holds thousands of occurrences.
        char seconds[24];
        // A 64-bit number takes at most 20 characters with its sign, so 24 suffice and the
        // conversion can't run out of room. For item "A" at 1700000000500 ms the id becomes
        // "A-1700000000".
        const auto written = std::to_chars(std::begin(seconds), std::end(seconds),
                                           occurrence.toMSecsSinceEpoch() / 1000);
        // std::to_chars writes no terminating zero, so the length has to come from the end
        // pointer.
        const qsizetype digits = qsizetype(written.ptr - seconds);
        out.id.reserve(event.itemID.size() + 1 + digits);
        out.id.append(event.itemID).append(u'-').append(QLatin1String(seconds, digits));
    } else {
        out.id = event.itemID;
    }
    out.title = summary.title.value_or(QString());
    out.start = event.start;
    out.end = event.end;
    out.isAllDay = event.isAllDay;
    out.calendarID = event.calendarID;
    out.occurrenceDate = occurrence;
    out.isDetached = event.isDetached;
    out.hasAlarms = summary.hasAlarms;
    out.hasAttendees = summary.hasAttendees;
    // When the summary doesn't say who organizes the event, it counts as the user's own.
    out.isOrganizer = summary.organizerIsCurrentUser.value_or(true);
    out.availability = availability(summary.availability);
    // No status at all means the user is not among the invited, which is kept apart from an
    // invitation whose status is unknown.
    out.myAttendance = summary.currentUserStatus ? attendance(*summary.currentUserStatus)
                                                 : CalendarEvent::Attendance::notInvited;
    return out;
}

// Lists keep their stored order, so two rules with the same days in a different order give
// different texts.
QString readRecurrenceRule(const StoreRecurrenceRule& rule) {
    QStringList days;
    for (const platform::StoreRuleDay& day : rule.daysOfWeek) {
        // The week number comes first and is written even when it is 0: weekday 3 gives "0/3"
        // without a number and "2/3" with week number 2.
        days.append(QStringLiteral("%1/%2").arg(day.weekNumber).arg(day.weekday));
    }
    QString end = QStringLiteral("-");
    if (rule.endDate) {
        end = QStringLiteral("until=") + QString::number(rule.endDate->toMSecsSinceEpoch() / 1000);
    } else if (rule.occurrenceCount > 0) {
        end = QStringLiteral("count=") + QString::number(rule.occurrenceCount);
    }
    // Every part is written even when empty, which keeps the positions fixed. After the frequency,
    // a rule for every second week on weekdays 3 and 5, ten times, reads
    // "i=2|fd=0|d=0/3,0/5|md=|m=|w=|yd=|sp=|count=10" if no first day is set.
    QString text =
        QStringLiteral("f=%1|i=%2|fd=%3|d=%4|md=%5|m=%6|w=%7|yd=%8|sp=%9|")
            .arg(QString::number(platform::rawValue(rule.frequency)),
                 QString::number(rule.interval), QString::number(rule.firstDayOfWeek),
                 days.join(u','), joined(rule.daysOfMonth), joined(rule.monthsOfYear),
                 joined(rule.weeksOfYear), joined(rule.daysOfYear), joined(rule.setPositions)) +
        end;
    // Hours, minutes and seconds of a rule would otherwise leave two different rules one text.
    if (!rule.hours.empty() || !rule.minutes.empty() || !rule.seconds.empty()) {
        // All three parts appear once one is set: hour 9 with minutes 0 and 30 gives "|t=9/0,30/".
        text += QStringLiteral("|t=%1/%2/%3")
                    .arg(joined(rule.hours), joined(rule.minutes), joined(rule.seconds));
    }
    return text;
}

// A reader may refuse at any step; the partly filled `out` is then dropped, so callers get a
// complete recurrence or none.
std::optional<InputRecurrence> readRecurrence(const StoreRecurrenceRule& rule,
                                              const QDateTime& start, const Calendar& calendar) {
    if (outsideAppRules(rule)) return std::nullopt;
    InputRecurrence out;
    out.interval = rule.interval;
    if (!readFrequency(rule, start, calendar, out)) return std::nullopt;
    readWeekStartAndEnd(rule, calendar, out);
    return out;
}

EventDetail::Recurrence recurrenceOfEvent(const std::vector<StoreRecurrenceRule>& rules,
                                          const QDateTime& start, const Calendar& calendar) {
    if (rules.empty()) return {};
    QStringList texts;
    for (const StoreRecurrenceRule& rule : rules) texts.append(readRecurrenceRule(rule));
    // Two or more rules always end as text, even if each would fit alone, because the app's
    // recurrence holds a single rule.
    if (rules.size() == 1) {
        if (std::optional<InputRecurrence> rule = readRecurrence(rules.front(), start, calendar)) {
            return EventDetail::Recurrence::makeRule(std::move(*rule));
        }
    }
    return EventDetail::Recurrence::makeUnrepresentable(texts.join(u';'));
}

// Looks at the stored rules themselves, so it also answers for an event whose recurrence could
// only be given as text.
bool rulesEndByCount(const std::vector<StoreRecurrenceRule>& rules) {
    return std::any_of(rules.begin(), rules.end(),
                       [](const StoreRecurrenceRule& rule) { return rule.occurrenceCount > 0; });
}

// Unlike comparableAddress, this keeps the letter case, since the result is a name and not a key.
// With neither name nor address it is empty.
QString participantName(const platform::StoreParticipant& participant) {
    if (!participant.name.isEmpty()) return participant.name;
    QString address = participant.address;
    if (address.startsWith(QLatin1String("mailto:"))) address.remove(0, 7);
    return address;
}

std::vector<EventDetail::Attendee> readAttendees(const platform::StoreEventFields& fields) {
    std::vector<EventDetail::Attendee> out;
    // An organizer without attendees gives an empty list too, so this test has to come before the
    // organizer is added.
    if (fields.attendees.empty()) return out;
    QString organizerAddress;
    if (fields.organizer) {
        // The organizer is entered as accepted, whatever status the record holds.
        out.push_back({participantName(*fields.organizer), EventDetail::Attendee::Status::accepted,
                       true, fields.organizer->isCurrentUser});
        organizerAddress = comparableAddress(fields.organizer->address);
    }
    for (const platform::StoreParticipant& attendee : fields.attendees) {
        // An organizer may also be listed among the attendees; comparing the normalized addresses
        // keeps them from appearing twice.
        if (fields.organizer && comparableAddress(attendee.address) == organizerAddress) continue;
        out.push_back({participantName(attendee), attendeeStatus(attendee.status), false,
                       attendee.isCurrentUser});
    }
    return out;
}

// Needs an event read with its whole fields: `fields` is dereferenced without a test, so one
// holding only a summary must not be passed.
EventDetail makeEventDetail(const platform::StoreEvent& event, bool calendarIsReadOnly,
                            const Calendar& calendar) {
    const platform::StoreEventFields& fields = *event.fields;
    const std::vector<StoreRecurrenceRule> rules =
        platform::recurrenceRules(event, calendar.timeZone);

    EventDetail detail;
    detail.event = makeCalendarEvent(event);
    detail.recurrence = recurrenceOfEvent(rules, event.start, calendar);
    detail.location = fields.location;
    detail.hasStructuredLocation = fields.hasGeoLocation;
    if (fields.url) {
        // Text that fails strict parsing leaves the URL unset, and the rest of the detail is still
        // built.
        const QUrl url(*fields.url, QUrl::StrictMode);
        if (url.isValid()) detail.url = url;
    }
    detail.notes = fields.notes;
    for (const platform::StoreAlarm& alarm : fields.alarms) {
        // An alarm with a fixed time is taken as absolute, and its relative seconds are then
        // ignored.
        detail.alarms.push_back(alarm.absolute ? EventDetail::Alarm::absolute(*alarm.absolute)
                                               : EventDetail::Alarm::relative(
                                                     static_cast<double>(alarm.relativeSeconds)));
    }
    detail.attendees = readAttendees(fields);
    detail.calendarIsReadOnly = calendarIsReadOnly;
    detail.endsByCount = rulesEndByCount(rules);
    return detail;
}

WriteResult writeResult(const platform::StoreError& error) {
    // A code has its meaning only within its own domain; one from elsewhere could share a number
    // with a store code, so it is passed on unchanged.
    if (error.domain != platform::storeErrorDomain)
        return WriteResult::failed(error.domain, error.code);
    namespace Code = platform::StoreErrorCode;
    switch (error.code) {
        case Code::eventNotMutable:
        case Code::calendarReadOnly:
        case Code::calendarImmutable:
        case Code::calendarRefusesEvents:
            return WriteResult::Kind::readOnly;
        case Code::noCalendar:
            return WriteResult::Kind::noWritableCalendar;
        case Code::objectInOtherStore:
            return WriteResult::Kind::notFound;
        case Code::notAuthorized:
            return WriteResult::Kind::unauthorized;
        case Code::changedSinceRead:
            return WriteResult::Kind::changedElsewhere;
        default:
            // Codes without a result of their own keep domain and number, so the cause isn't lost.
            return WriteResult::failed(error.domain, error.code);
    }
}

}  // namespace velmoran::IcsRecordReader
