// Completing a calendar hashtag while it is typed: the writable calendars whose names start
// with what follows the "#". Positions are UTF-16 units, as the text field counts them.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"

namespace velmoran::HashtagCompletion {

struct Range {
    qsizetype location = 0;
    qsizetype length = 0;
    bool operator==(const Range&) const = default;
};

struct State {
    Range range;  // from the "#" to the cursor: what accepting replaces
    QString typed;
    std::vector<CalendarInfo> candidates;  // in the calendar list's order
    int selected = 0;

    bool operator==(const State&) const = default;
};

std::optional<State> state(const QString& text, qsizetype cursor,
                           const std::vector<CalendarInfo>& calendars,
                           CalendarAuthorization authorization);

struct Applied {
    QString text;
    qsizetype cursor = 0;
    bool operator==(const Applied&) const = default;
};

// "#" and the calendar's title in place of the range, with one space after it.
Applied apply(const CalendarInfo& calendar, const QString& text, Range range);

}  // namespace velmoran::HashtagCompletion
