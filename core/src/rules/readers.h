// The date readers: the date expression engine put to work for its callers. Each scans a
// text (or takes pieces already scanned), runs the engine with a fresh assumption list and
// packs the result the way its caller needs it.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "date/expression.h"
#include "records.h"
#include "result.h"
#include "rules/layout.h"
#include "rules/reading.h"
#include "scan/scan.h"

namespace core::rules {

// A timing with its two flags.
struct TimingReading {
    EventTiming timing;
    bool time_specified = false;
    bool duration_specified = false;
    friend bool operator==(const TimingReading&, const TimingReading&) = default;
};

// The timing of the input's text, if it has one; assumptions and recurrence are dropped.
Result<std::optional<TimingReading>> parse_date_text(const RuleInput& input);

// The date field of the input's text: no field when nothing can be placed in time.
Result<std::optional<DateField>> parse_date_field(const RuleInput& input);

// An add from pieces already scanned, with the title read elsewhere. An alarm phrase is
// answered with unsupportedAlarm (once), never with a reminder.
Result<AddReading> read_add_pieces(std::span<const scan::Piece> pieces,
                                   const date::DateContext& context, std::string title);

// An add from a multi-line layout: the date lines first, the body's date words only when
// the date lines give no timing.
Result<AddReading> read_add_layout(const LineLayout& layout, const date::DateContext& context);

}  // namespace core::rules
