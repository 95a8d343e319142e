// Recurrence: a line that says how often (매일, 매주, 매달, 매년, 격주, 평일 마다, 3일마다)
// becomes a Recurrence rule and the timing of its first occurrence.
#pragma once

#include <vector>

#include "date/expression.h"
#include "records.h"
#include "result.h"

namespace core::date {

// The reading of recurring text from its slots. Rules by ordinal weekday (매달 첫째 주
// 월요일) are declined: the first such day alone, with unsupportedRecurrence. Pushes the
// start time's assumption, then unsupportedRecurrence or vagueDate, then defaultDuration.
Result<DateReading> parse_recurrence(const DateSlots& slots, const DateContext& context,
                                     std::vector<Assumption>& assumptions);

}  // namespace core::date
