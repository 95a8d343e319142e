/*
 * Carries the app's changes towards the folders. makeRecurrenceRule is the counterpart of
 * readRecurrence and corrects or drops values out of range instead of refusing them. writeFields
 * calls the writer only for the fields a request names, and IcsFieldWriter collects those calls in
 * edit_.
 */
#include "calendar/IcsRecordWriter.h"

#include <algorithm>

namespace velmoran::IcsRecordWriter {
namespace {

platform::StoreFrequency frequencyOf(InputRecurrence::Frequency frequency) {
    switch (frequency) {
        case InputRecurrence::Frequency::daily:
            return platform::StoreFrequency::daily;
        case InputRecurrence::Frequency::weekly:
            return platform::StoreFrequency::weekly;
        case InputRecurrence::Frequency::monthly:
            return platform::StoreFrequency::monthly;
        case InputRecurrence::Frequency::yearly:
            break;
    }
    return platform::StoreFrequency::yearly;
}

bool isWeekday(int n) { return n >= 1 && n <= 7; }

}  // namespace

platform::StoreRecurrenceRule makeRecurrenceRule(const InputRecurrence& recurrence,
                                                 const Calendar& calendar) {
    platform::StoreRecurrenceRule rule;
    rule.frequency = frequencyOf(recurrence.frequency);
    // An interval of 0 or less is raised to 1.
    rule.interval = std::max(1, recurrence.interval);
    for (const int weekday : recurrence.weekdays) {
        if (isWeekday(weekday)) rule.daysOfWeek.push_back({0, weekday});
    }
    if (recurrence.nthWeekday) {
        if (isWeekday(recurrence.nthWeekday->weekday)) {
            // Replaces the weekdays gathered above, and the days of the month are left out,
            // because a monthly rule with both would not be read back.
            rule.daysOfWeek = {{recurrence.nthWeekday->week, recurrence.nthWeekday->weekday}};
        }
    } else {
        rule.daysOfMonth = recurrence.monthDays;
    }
    if (recurrence.endDate) {
        // The end day counts in full: 10 June becomes 11 June 00:00 less a second, 10 June
        // 23:59:59. Stepping by date and not by 24 hours stays right on days when the clocks
        // change.
        const QDate day = calendar.date(*recurrence.endDate);
        const QDateTime next = calendar.startOfDay(day.addDays(1));
        // A day the calendar cannot place leaves the end date itself, less a second; an
        // invalid end date stays invalid and is refused, never read as 1970.
        rule.endDate = (next.isValid() ? next : *recurrence.endDate).addSecs(-1);
    } else if (recurrence.count) {
        rule.occurrenceCount = *recurrence.count >= 1 ? *recurrence.count : -1;
    }
    return rule;
}

// Works on its own copy and clears the end date, leaving the count as the only end.
platform::StoreRecurrenceRule ruleWithOccurrenceCount(platform::StoreRecurrenceRule rule,
                                                      int count) {
    rule.endDate.reset();
    rule.occurrenceCount = count >= 1 ? count : -1;
    return rule;
}

void IcsFieldWriter::title(const QString& title) { edit_.title = title; }

void IcsFieldWriter::times(const QDateTime& start, const QDateTime& end, bool isAllDay) {
    // All-day ends are kept exclusive: the folders write them as the date after the last day.
    edit_.times = platform::StoreTimes{start, end, isAllDay};
}

void IcsFieldWriter::location(const std::optional<QString>& location, bool clearsStructured) {
    // No location is stored as an empty string, so the edit still carries the removal.
    edit_.location = location.value_or(QString());
    edit_.removesGeoLocation = clearsStructured;
}

void IcsFieldWriter::url(const std::optional<QUrl>& url) {
    // Full encoding gives plain ASCII text; a space becomes "%20".
    edit_.url = url ? url->toString(QUrl::FullyEncoded) : QString();
}

void IcsFieldWriter::notes(const std::optional<QString>& notes) {
    edit_.notes = notes.value_or(QString());
}

// An absent field is left alone, while a present but empty location or notes clears what is
// stored. The structured location can be cleared only along with a location.
void writeFields(const UpdateEventRequest& request, EventFieldWriting& writer) {
    if (request.title) writer.title(*request.title);
    if (request.times) {
        writer.times(request.times->start, request.times->end, request.times->isAllDay());
    }
    if (request.location) {
        writer.location(request.location->isEmpty() ? std::nullopt : request.location,
                        request.clearsStructuredLocation);
    }
    // Clearing wins if the request also carries a URL.
    if (request.clearsURL) {
        writer.url(std::nullopt);
    } else if (request.url) {
        writer.url(request.url);
    }
    if (request.notes) writer.notes(request.notes->isEmpty() ? std::nullopt : request.notes);
}

}  // namespace velmoran::IcsRecordWriter
