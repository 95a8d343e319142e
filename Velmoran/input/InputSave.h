// A confirmed add reading turned into a request the calendar store can save, or refused
// before it reaches the store; and the one-line report shown after a save.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/NewEventRequest.h"
#include "calendar/WriteResult.h"
#include "input/ParsedInput.h"

namespace velmoran::InputSave {

struct Ready {
    NewEventRequest request;
    bool operator==(const Ready&) const = default;
};
struct Refused {
    WriteResult result;
    bool operator==(const Refused&) const = default;
};
using Prepared = std::variant<Ready, Refused>;

struct ResultLine {
    QString head;  // the emphasised sentence about the saved event
    QString tail;  // when and where; may be empty
    std::optional<QString> calendarID;
    QDateTime day;  // the event's start, for opening the calendar application there
    std::optional<QString> note;
    bool showsCalendarLink = false;

    bool operator==(const ResultLine&) const = default;
};

// Refuses only with noWritableCalendar: full access and no calendar to write into.
Prepared prepare(const ParsedEvent& event, const std::vector<CalendarInfo>& calendars,
                 CalendarAuthorization authorization);

}  // namespace velmoran::InputSave
