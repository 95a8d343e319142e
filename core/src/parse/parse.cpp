#include "parse/parse.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "parse/build.h"
#include "parse/hashtag.h"
#include "rules/rules.h"
#include "text/input_preparation.h"

namespace core::parse {
namespace {

using rules::AddReading;
using rules::make_rule_input;
using rules::ParseOutcome;
using rules::RuleOutcome;
using rules::SearchDraft;
using text::PreparedInput;

// An outcome and the text the rules read last.
struct Routed {
    ParseOutcome outcome;
    std::string rewritten;
};

ParseOutcome unknown_outcome(std::vector<Assumption> assumptions = {}) {
    ParseOutcome outcome;
    outcome.intent = Intent{Intent::Unknown{}};
    outcome.assumptions = std::move(assumptions);
    return outcome;
}

// How the hashtags should have been rewritten for this reading: a search keeps a tag that
// names no calendar at all as a word to look for; an add never keeps one in its title (the
// assumption tells that the event went to the default calendar); free time ignores
// calendars.
HashtagMode mode_called_for(const RuleOutcome& reading) {
    if (const auto* draft = std::get_if<SearchDraft>(&reading.value)) {
        return draft->kind == SearchKind::freeTime ? HashtagMode::dropAll
                                                   : HashtagMode::keepIfUnknown;
    }
    return HashtagMode::dropAll;
}

Result<Routed> route_add_only(const PreparedInput& prepared, std::span<const HashtagSpan> spans,
                              const ParseContext& context) {
    std::string rewritten = rewrite_hashtags(prepared.text, spans, HashtagMode::dropAll, context);
    auto reading = rules::parse_add(make_rule_input(context, rewritten, false));
    if (!reading) return std::move(reading).error();
    auto outcome = build_add(std::move(reading).value(), spans, context);
    if (!outcome) return std::move(outcome).error();
    return Routed{std::move(outcome).value(), std::move(rewritten)};
}

Result<Routed> route_search_only(const PreparedInput& prepared, std::span<const HashtagSpan> spans,
                                 const ParseContext& context) {
    std::string rewritten =
        rewrite_hashtags(prepared.text, spans, HashtagMode::keepIfUnknown, context);
    auto draft = rules::parse_search(make_rule_input(context, rewritten, false));
    if (!draft) return std::move(draft).error();
    if (draft->kind == SearchKind::freeTime) {
        std::string dropped = rewrite_hashtags(prepared.text, spans, HashtagMode::dropAll, context);
        if (dropped != rewritten) {
            rewritten = std::move(dropped);
            draft = rules::parse_search(make_rule_input(context, rewritten, false));
            if (!draft) return std::move(draft).error();
        }
    }
    auto outcome = build_search(std::move(draft).value(), spans, context);
    if (!outcome) return std::move(outcome).error();
    return Routed{std::move(outcome).value(), std::move(rewritten)};
}

// Scopes full and fixedDate: read `rewritten` (the text as an add rewrites it), and read again
// (at most three times in all) while the reading calls for a hashtag rewriting that changes
// the text; without hashtags none does.
Result<Routed> route_rules(const PreparedInput& prepared, std::span<const HashtagSpan> spans,
                           const ParseContext& context, bool fixed_date, std::string rewritten) {
    constexpr int max_readings = 3;
    HashtagMode mode = HashtagMode::dropAll;
    RuleOutcome reading;
    for (int count = 1;; ++count) {
        reading = rules::parse_rules(make_rule_input(context, rewritten, fixed_date));
        if (auto* error = std::get_if<ParseError>(&reading.value)) return std::move(*error);
        if (std::holds_alternative<RuleOutcome::Unknown>(reading.value)) break;
        const HashtagMode called = mode_called_for(reading);
        if (called == mode || spans.empty()) break;
        std::string again = rewrite_hashtags(prepared.text, spans, called, context);
        mode = called;
        if (again == rewritten || count == max_readings) break;
        rewritten = std::move(again);
    }

    Result<ParseOutcome> outcome = unknown_outcome();
    if (auto* add = std::get_if<AddReading>(&reading.value)) {
        outcome = build_add(std::move(*add), spans, context);
    } else if (auto* draft = std::get_if<SearchDraft>(&reading.value)) {
        outcome = build_search(std::move(*draft), spans, context);
    }
    if (!outcome) return std::move(outcome).error();
    return Routed{std::move(outcome).value(), std::move(rewritten)};
}

Result<Routed> route(const PreparedInput& prepared, std::span<const HashtagSpan> spans,
                     const ParseContext& context) {
    const auto& scope = context.scope.value;
    if (const auto* only = std::get_if<InputScope::HashtagOnly>(&scope)) {
        return Routed{hashtag_only(prepared.text, spans, only->timing, context),
                      rewrite_hashtags(prepared.text, spans, HashtagMode::dropAll, context)};
    }
    if (std::holds_alternative<InputScope::AddOnly>(scope)) {
        return route_add_only(prepared, spans, context);
    }
    if (std::holds_alternative<InputScope::SearchOnly>(scope)) {
        return route_search_only(prepared, spans, context);
    }
    const bool fixed_date = std::holds_alternative<InputScope::FixedDate>(scope);
    // The text as an add reads it, without any hashtag word; the language is judged on it
    // too: 「#work meeting」 is not Korean.
    std::string rewritten = rewrite_hashtags(prepared.text, spans, HashtagMode::dropAll, context);
    if (!fixed_date) {
        if (rules::is_unsupported_language(rewritten)) {
            return Routed{unknown_outcome({Assumption::unsupportedLanguage}), std::string()};
        }
    }
    return route_rules(prepared, spans, context, fixed_date, std::move(rewritten));
}

bool has(const std::vector<Assumption>& assumptions, Assumption a) {
    return std::ranges::find(assumptions, a) != assumptions.end();
}

}  // namespace

Result<ParseOutcome> parse_input(std::string_view text, const ParseContext& context) {
    if (auto valid = validate_context(context); !valid) return valid.error();

    // These two scopes read a single line: the line breaks of a paste become spaces.
    std::string one_line;
    if (std::holds_alternative<InputScope::FixedDate>(context.scope.value) ||
        std::holds_alternative<InputScope::HashtagOnly>(context.scope.value)) {
        one_line = text::normalize_input_chars(text);
        std::ranges::replace(one_line, '\n', ' ');
        text = one_line;
    }
    const PreparedInput prepared = text::prepare_input(text);
    const std::vector<HashtagSpan> spans = find_hashtags(prepared.text);

    auto routed = route(prepared, spans, context);
    if (!routed) return std::move(routed).error();
    ParseOutcome outcome = std::move(routed.value().outcome);

    if (prepared.truncated && !has(outcome.assumptions, Assumption::inputTruncated)) {
        outcome.assumptions.push_back(Assumption::inputTruncated);
    }
    if (!has(outcome.assumptions, Assumption::unsupportedLanguage)) {
        outcome.model_text = first_chars(routed.value().rewritten, model_text_limit);
    }
    return outcome;
}

}  // namespace core::parse
