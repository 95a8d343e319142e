// The occurrences of one of the app's recurrence rules, and the number a rule makes in all:
// the same expansion the calendar store makes of the rule once it is stored.
#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/InputRecurrence.h"

namespace velmoran {

// The starts of the recurrence from `start` in ascending order: `start` itself first when
// `includeStart`, none later than `bound`, at most `limit`, ending where the rule's count or
// end date (through the end of that day in the calendar) ends it.
std::vector<QDateTime> recurrenceOccurrences(const InputRecurrence& recurrence,
                                             const QDateTime& start, const Calendar& calendar,
                                             const QDateTime& bound, bool includeStart, int limit);

// The rule's count; none when it ends neither by count nor by date; else the occurrences from
// `start` to the end of the end date's day, at most 5000.
std::optional<int> recurrenceTotal(const InputRecurrence& recurrence, const QDateTime& start,
                                   const Calendar& calendar);

}  // namespace velmoran
