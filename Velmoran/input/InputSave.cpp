/*
 * Turns a read event into a request for the calendar store, or into a refusal, without writing
 * anything itself. The calendar is settled first, because that is the one step that can refuse;
 * after it the event's times and recurrence are copied over and its texts go through the trimming
 * helper. The caller tells the two outcomes apart by the variant it gets back.
 */
#include "input/InputSave.h"

#include <algorithm>

#include "input/WriteHelpers.h"

namespace velmoran::InputSave {
namespace {

// The calendar the event goes into; none leaves the choice to the store. Empty when there
// is nowhere to write.
std::optional<std::optional<QString>> calendarID(const ParsedEvent& event,
                                                 const std::vector<CalendarInfo>& calendars,
                                                 CalendarAuthorization authorization) {
    // An engaged outer value around an empty inner one: the save goes on, with no calendar named
    // and the list not consulted.
    if (authorization == CalendarAuthorization::writeOnly) return std::optional<QString>{};
    if (event.calendarID) {
        const auto named =
            std::find_if(calendars.cbegin(), calendars.cend(),
                         [&](const CalendarInfo& c) { return c.id == *event.calendarID; });
        // A named calendar that is gone or read-only does not refuse the save; the default
        // writable one is tried next.
        if (named != calendars.cend() && !named->isReadOnly)
            return std::optional<QString>{named->id};
    }
    if (const auto fallback = defaultWritableCalendar(calendars)) {
        return std::optional<QString>{fallback->id};
    }
    return std::nullopt;
}

std::optional<QString> trimmedOrNil(const std::optional<QString>& text) {
    // The qualifier matters: the bare name would find this function again, since a QString
    // converts to an optional, and recurse without end.
    return text ? velmoran::trimmedOrNil(*text) : std::nullopt;
}

}  // namespace

Prepared prepare(const ParsedEvent& event, const std::vector<CalendarInfo>& calendars,
                 CalendarAuthorization authorization) {
    const auto calendar = calendarID(event, calendars, authorization);
    if (!calendar) return Refused{WriteResult::Kind::noWritableCalendar};
    NewEventRequest request;
    request.title = velmoran::trimmedOrNil(event.title).value_or(QStringLiteral("새 일정"));
    request.start = event.times.start;
    request.end = event.times.end;
    request.calendarID = *calendar;
    request.isAllDay = event.times.isAllDay();
    request.recurrence = event.recurrence;
    request.location = trimmedOrNil(event.location);
    request.notes = trimmedOrNil(event.notes);
    return Ready{std::move(request)};
}

}  // namespace velmoran::InputSave
