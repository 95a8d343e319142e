// The records that carry a reading between the core's stages: what the rule parser and the
// date readers are given, and an add as read from the line. None crosses the C interface
// and none outlives one call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "date/expression.h"
#include "records.h"

namespace core::parse {

// Default lengths in minutes when the context gives none (or 0), and their cap.
inline constexpr uint32_t default_minutes = 120;
inline constexpr uint32_t max_default_minutes = 1440;

struct RuleInput {
    std::string text;  // prepared, hashtags rewritten
    std::vector<CalendarRef> calendars;
    date::DateContext date_context;
    friend bool operator==(const RuleInput&, const RuleInput&) = default;
};

// An add as read from the line; the builder completes it.
struct AddReading {
    std::string title;                    // possibly empty
    std::vector<Assumption> assumptions;  // in the order made, duplicates kept
    std::optional<EventTiming> timing;
    bool timeSpecified = false;      // false without timing
    bool durationSpecified = false;  // false without timing
    std::optional<std::string> location;
    std::optional<std::string> notes;
    std::optional<Recurrence> recurrence;
    friend bool operator==(const AddReading&, const AddReading&) = default;
};

// The date context of a parse context. The fixed date of scope fixedDate applies only to
// text read by parse_rules (`fixedDateApplies`); the default lengths are clamped.
date::DateContext make_date_context(const ParseContext& context, bool fixedDateApplies);

// The rule parser's input for `text` under `context`.
RuleInput make_rule_input(const ParseContext& context, std::string text, bool fixedDateApplies);

}  // namespace core::parse
