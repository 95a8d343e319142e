// How the calendar store turns the app's write requests into the records of the iCalendar
// folders: recurrence rules, times and the fields of an update.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

#include "calendar/CalendarSource.h"
#include "calendar/InputRecurrence.h"
#include "calendar/UpdateEventRequest.h"
#include "calendarstore/StoreWrite.h"

namespace velmoran::IcsRecordWriter {

// The rule of a recurrence: weekdays 1…7 (others dropped), or the one n-th weekday, else the
// month days; an end date ends the rule at 23:59:59 of that day in the calendar, else the
// count does. An interval below 1 is written as 1. A count below 1 gives a rule the folders
// refuse (StoreErrorCode::invalidRule), so it is never written as a rule without an end.
platform::StoreRecurrenceRule makeRecurrenceRule(const InputRecurrence& recurrence,
                                                 const Calendar& calendar);
// The same rule, ending after `count` occurrences instead.
platform::StoreRecurrenceRule ruleWithOccurrenceCount(platform::StoreRecurrenceRule rule,
                                                      int count);

// The five writes an update makes onto one event.
class EventFieldWriting {
public:
    virtual ~EventFieldWriting() = default;
    virtual void title(const QString& title) = 0;
    // All-day ends are the start of the day after the last day.
    virtual void times(const QDateTime& start, const QDateTime& end, bool isAllDay) = 0;
    virtual void location(const std::optional<QString>& location, bool clearsStructured) = 0;
    virtual void url(const std::optional<QUrl>& url) = 0;
    virtual void notes(const std::optional<QString>& notes) = 0;
};

// Writes into the edit of the folders' save.
class IcsFieldWriter final : public EventFieldWriting {
public:
    explicit IcsFieldWriter(platform::StoreEventEdit& edit) : edit_(edit) {}
    void title(const QString& title) override;
    void times(const QDateTime& start, const QDateTime& end, bool isAllDay) override;
    void location(const std::optional<QString>& location, bool clearsStructured) override;
    void url(const std::optional<QUrl>& url) override;
    void notes(const std::optional<QString>& notes) override;

private:
    platform::StoreEventEdit& edit_;
};

// The request's fields in order: title, times, location (empty: removed), link (removed
// when cleared), notes (empty: removed). What the request leaves absent is not touched.
void writeFields(const UpdateEventRequest& request, EventFieldWriting& writer);

}  // namespace velmoran::IcsRecordWriter
