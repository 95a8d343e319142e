// How the calendar store turns the records of the iCalendar folders into the app's records:
// calendars, occurrences, event details with their recurrence, attendees and alarms, the
// authorization and the errors of writes.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventDetail.h"
#include "calendar/InputRecurrence.h"
#include "calendar/WriteResult.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::IcsRecordReader {

// Raw status 0 notDetermined, 1 restricted, 2 denied, 3 fullAccess, 4 writeOnly; any other
// number denied.
CalendarAuthorization authorization(int rawStatus);

// The colour of a calendar that has none.
inline constexpr CalendarColors::RGB defaultCalendarColor{0.5, 0.5, 0.5};

CalendarInfo makeCalendarInfo(const platform::StoreCalendar& calendar,
                              const std::optional<QString>& defaultCalendarID);
CalendarEvent makeCalendarEvent(const platform::StoreEvent& event);

// The rule's canonical one-line text: f=|i=|fd=|d=|md=|m=|w=|yd=|sp=| and the end
// ("until=<seconds>", "count=<n>" or "-"); a rule with time-of-day parts adds "|t=h/m/s".
QString readRecurrenceRule(const platform::StoreRecurrenceRule& rule);
// The rule as the app's recurrence, or none when the app cannot hold it.
std::optional<InputRecurrence> readRecurrence(const platform::StoreRecurrenceRule& rule,
                                              const QDateTime& start, const Calendar& calendar);
// The recurrence of an event from all its rules.
EventDetail::Recurrence recurrenceOfEvent(const std::vector<platform::StoreRecurrenceRule>& rules,
                                          const QDateTime& start, const Calendar& calendar);
// Whether a rule ends after a number of occurrences.
bool rulesEndByCount(const std::vector<platform::StoreRecurrenceRule>& rules);

// The name, else the address without a leading "mailto:".
QString participantName(const platform::StoreParticipant& participant);
// The organizer first, then the other attendees; empty when there are none.
std::vector<EventDetail::Attendee> readAttendees(const platform::StoreEventFields& fields);

// The detail of one occurrence; its seriesStart is left for the store to fill.
EventDetail makeEventDetail(const platform::StoreEvent& event, bool calendarIsReadOnly,
                            const Calendar& calendar);

// The result of a write the folders refused.
WriteResult writeResult(const platform::StoreError& error);

}  // namespace velmoran::IcsRecordReader
