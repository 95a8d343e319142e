/*
 * Turns a parse context into the date context and rule parser input that a reading needs, and
 * moves a finished outcome into the record handed back.
 */
#include "parse/reading.h"

#include <algorithm>
#include <utility>

namespace core::parse {
namespace {

// A missing length and 0 both give 120 minutes, and anything above 1,440 is lowered to it: 2000
// becomes 1440, 30 stays 30.
uint32_t clamp_default(std::optional<uint32_t> minutes) {
    if (!minutes || *minutes == 0) return default_minutes;
    return std::min(*minutes, max_default_minutes);
}

}  // namespace

date::DateContext make_date_context(const ParseContext& context, bool fixedDateApplies) {
    date::DateContext result;
    if (const auto* fixed = std::get_if<InputScope::FixedDate>(&context.scope.value);
        fixed && fixedDateApplies) {
        // In the other scopes, or when the caller passes false, fixedDate keeps its default.
        result.fixedDate = fixed->date;
    }
    result.now = context.now;
    result.defaultDurationMinutes = clamp_default(context.defaultDurationMinutes);
    result.defaultFreeMinutes = clamp_default(context.defaultFreeMinutes);
    result.weekStart = context.weekStart;
    return result;
}

RuleInput make_rule_input(const ParseContext& context, std::string text, bool fixedDateApplies) {
    return RuleInput{std::move(text), context.calendars,
                     make_date_context(context, fixedDateApplies)};
}

ParseResult to_parse_result(ParseOutcome outcome) {
    return ParseResult{std::move(outcome.intent), std::move(outcome.assumptions),
                       std::move(outcome.modelText)};
}

}  // namespace core::parse
