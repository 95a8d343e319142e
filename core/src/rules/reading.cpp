/*
 * Builds the rule parser's input from a parse context and lowers a finished outcome to a
 * ParseResult. make_rule_input relies on make_date_context, which settles the fixed date and the
 * default lengths.
 */
#include "rules/reading.h"

#include <algorithm>
#include <utility>

namespace core::rules {
namespace {

uint32_t clamp_default(std::optional<uint32_t> minutes) {
    // Zero counts as not given: nothing or 0 becomes 120, 45 stays 45 and 2000 is cut to 1440.
    if (!minutes || *minutes == 0) return default_minutes;
    return std::min(*minutes, max_default_minutes);
}

}  // namespace

date::DateContext make_date_context(const ParseContext& context, bool fixed_date_applies) {
    date::DateContext result;
    // Unless the scope holds a fixed date and the flag is set, fixed_date stays unset.
    if (const auto* fixed = std::get_if<InputScope::FixedDate>(&context.scope.value);
        fixed && fixed_date_applies) {
        result.fixed_date = fixed->date;
    }
    result.now = context.now;
    result.default_duration_minutes = clamp_default(context.defaultDurationMinutes);
    result.default_free_minutes = clamp_default(context.defaultFreeMinutes);
    result.week_start = context.weekStart;
    return result;
}

RuleInput make_rule_input(const ParseContext& context, std::string text, bool fixed_date_applies) {
    return RuleInput{std::move(text), context.calendars,
                     make_date_context(context, fixed_date_applies)};
}

ParseResult to_parse_result(ParseOutcome outcome) {
    return ParseResult{std::move(outcome.intent), std::move(outcome.assumptions),
                       std::move(outcome.model_text)};
}

}  // namespace core::rules
