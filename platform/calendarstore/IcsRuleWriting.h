// The layer's recurrence records going into iCalendar: the checks a rule must pass before it
// is written, and the RRULE value libical reads it as. Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <optional>

#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreError.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {

// Why the rule may not be written (StoreErrorCode::invalidRule), or none: an interval below
// 1, a month day 0 or beyond ±31, a negative count, a weekday outside 1…7, a month outside
// 1…12, or a frequency below a day that picks days.
std::optional<StoreError> ruleProblem(const StoreRecurrenceRule& rule);

// How UNTIL is written: the form of the DTSTART it goes with (a date for a date, a local time
// for a floating time, else UTC).
enum class UntilForm { date, floating, utc };

// The rule as libical's value; `zone` places a date or floating UNTIL (the day or the wall
// time of the end instant in it).
icalrecurrencetype icalRule(const StoreRecurrenceRule& rule, UntilForm form, const IcsZone& zone);

}  // namespace velmoran::platform
