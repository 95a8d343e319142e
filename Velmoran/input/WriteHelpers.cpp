/*
 * Picks the calendar a new event goes to and turns blank text into no value.
 */
#include "input/WriteHelpers.h"

#include <algorithm>

namespace velmoran {

std::optional<CalendarInfo> defaultWritableCalendar(const std::vector<CalendarInfo>& calendars) {
    const auto isDefault = [](const CalendarInfo& c) { return c.isDefault && !c.isReadOnly; };
    const auto writable = [](const CalendarInfo& c) { return !c.isReadOnly; };
    auto found = std::find_if(calendars.cbegin(), calendars.cend(), isDefault);
    // A read-only default fails the first search, so the list is searched again and its order
    // decides. An empty list ends in none.
    if (found == calendars.cend())
        found = std::find_if(calendars.cbegin(), calendars.cend(), writable);
    if (found == calendars.cend()) return std::nullopt;
    return *found;
}

std::optional<QString> trimmedOrNil(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

}  // namespace velmoran
