// What the app asks the calendar store to create: one event, or the first of a series.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "calendar/InputRecurrence.h"

namespace velmoran {

struct NewEventRequest {
    QString title;
    QDateTime start;
    QDateTime end;                      // all-day: the start of the day after the last day
    std::optional<QString> calendarID;  // none: the default calendar
    bool isAllDay = false;
    std::optional<InputRecurrence> recurrence;
    std::optional<QString> location;
    std::optional<QString> notes;

    bool operator==(const NewEventRequest&) const = default;
};

}  // namespace velmoran
