// The records that carry a reading between the core's stages: what the rule parser and the
// date readers are given, and an add as read from the line. None crosses the C interface
// and none outlives one call.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "date/expression.h"
#include "date/search_range.h"
#include "records.h"

namespace core::rules {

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
    bool time_specified = false;      // false without timing
    bool duration_specified = false;  // false without timing
    std::optional<std::string> location;
    std::optional<std::string> notes;
    std::optional<Recurrence> recurrence;
    friend bool operator==(const AddReading&, const AddReading&) = default;
};

// A search as read from the line; the builder completes it.
struct SearchDraft {
    std::vector<std::string> keywords;    // in order of appearance, no duplicates
    std::vector<Assumption> assumptions;  // the range reader's first
    std::optional<std::string> calendar;  // a word of the line naming a calendar (no hashtag)
    std::optional<uint32_t> free_min_minutes;
    std::optional<date::DateRange> range;  // end exclusive
    std::optional<TimeWindow> free_window;
    bool descending = false;  // the newest hits first
    SearchKind kind = SearchKind::events;
    friend bool operator==(const SearchDraft&, const SearchDraft&) = default;
};

// What the rule parser made of a line. A date reader's error travels in it unchanged.
struct RuleOutcome {
    struct Unknown {
        friend bool operator==(const Unknown&, const Unknown&) = default;
    };
    std::variant<AddReading, SearchDraft, Unknown, ParseError> value;
    friend bool operator==(const RuleOutcome&, const RuleOutcome&) = default;
};

// A result before it is lowered. The two flags never leave the core: they tell the
// model-segment resolver which gaps the builders filled.
struct ParseOutcome {
    Intent intent;
    std::vector<Assumption> assumptions;
    std::string model_text;
    bool title_defaulted = false;  // the default title stands in for an empty one
    bool date_defaulted = false;   // no timing was read; today all day was put in
    friend bool operator==(const ParseOutcome&, const ParseOutcome&) = default;
};

// What crosses the C interface: the flags stay behind.
ParseResult to_parse_result(ParseOutcome outcome);

// The date context of a parse context. The fixed date of scope fixedDate applies only to
// text read by parse_rules (`fixed_date_applies`); the default lengths are clamped.
date::DateContext make_date_context(const ParseContext& context, bool fixed_date_applies);

// The rule parser's input for `text` under `context`.
RuleInput make_rule_input(const ParseContext& context, std::string text, bool fixed_date_applies);

}  // namespace core::rules
