// Spans, durations and ranges: where a reading ends, once its start is known. The end comes
// from a range in the text (부터 ... 까지, a range mark), a duration (2시간), weekdays under a
// week word, or the default duration; an end that would fall before the start is fixed.
#pragma once

#include <optional>
#include <vector>

#include "date/expression.h"
#include "records.h"
#include "result.h"

namespace core::date {

struct FinishedTiming {
    EventTiming timing;
    bool duration_specified = false;
};

// A timed reading from `start`: the end clock of the end side, else the duration, else the
// default duration. Pushes endBeforeStartFixed and defaultDuration.
Result<FinishedTiming> finish_timed(const LocalDateTime& start, const DateSlots& slots,
                                    const DateContext& context,
                                    std::vector<Assumption>& assumptions);

// A timed reading ended by the duration when one was said (0 counts as none), else by the
// default duration (pushing defaultDuration).
Result<FinishedTiming> end_by_duration(const LocalDateTime& start, std::optional<uint32_t> duration,
                                       const DateContext& context,
                                       std::vector<Assumption>& assumptions);

// The last day of a span from `start` to the day `slot` names: a month day without month is
// in the start's month, a weekday the first such day on or after the start. Nothing when the
// slot names no date. Its guesses are not told.
Result<std::optional<LocalDate>> span_last_day(const DaySlot& slot, const LocalDate& start,
                                               const DateContext& context);

// The last weekday of a span of weekdays, or nothing when the slot names none: a week word's
// weekdays (다음 주 월수금 runs from its first to its last, counted from the week start), or
// bare weekdays that follow each other (목금, 토일 run from the first to the last).
std::optional<Weekday> last_of_weekday_span(const DaySlot& slot, const DateContext& context);

// An all-day reading from `start`: a span of weekdays under a week word, a span to the end
// side's day, or the single day. Pushes nothing.
Result<FinishedTiming> finish_all_day(const LocalDate& start, const DateSlots& slots,
                                      const DateContext& context);

}  // namespace core::date
