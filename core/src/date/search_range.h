// Search date ranges: a search (이번 주 일정 뭐 있어?, 12월부터 3월까지) needs a window of
// whole days, not an event time. The day words of the line become a half-open range of
// local date-times at 00:00: a day, a week, a weekend, a month, or a span between two.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "date/expression.h"
#include "records.h"
#include "result.h"
#include "scan/scan.h"

namespace core::date {

struct DateRange {
    LocalDateTime start;  // 00:00
    LocalDateTime end;    // 00:00, exclusive
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

// The range the pieces name, or none when they name no day. Only now and the week start of
// the context are used. Times of day, durations and repetition words play no part.
Result<std::optional<DateRange>> search_date_range(std::span<const scan::Piece> pieces,
                                                   const DateContext& context,
                                                   std::vector<Assumption>& assumptions);

}  // namespace core::date
