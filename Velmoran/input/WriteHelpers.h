// Small choices every writer of events makes the same way.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"

namespace velmoran {

// The default calendar when it is writable, else the first writable one, else none.
std::optional<CalendarInfo> defaultWritableCalendar(const std::vector<CalendarInfo>& calendars);

// The text without white space and line breaks at either end; none when nothing is left.
std::optional<QString> trimmedOrNil(const QString& text);

}  // namespace velmoran
