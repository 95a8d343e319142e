/*
 * Merges a model's proposed date text, location and title into the result of the rule-based parse,
 * which stays the base: proposals go only into an add intent, and only under the full or add-only
 * scope. The two field readers run a single text through the date rules, and the merge uses one of
 * them both to fill a missing date and to turn down a location that reads as a date. Date,
 * location and title are settled in that order, because the title step depends on whether a newly
 * accepted location also stands in the title.
 */
#include "model/segments.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "parse/build.h"
#include "parse/hashtag.h"
#include "parse/parse.h"
#include "rules/title.h"
#include "text/input_preparation.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::model {
namespace {

// The trimmed text cut to its first 500 characters; not normalised, no hashtags looked for.
std::string field_text(std::string_view text) {
    // Trimming comes before the cut so that leading blanks do not use up the limit.
    return parse::first_chars(text::trim(text), text_limit);
}

void remove_all(std::vector<Assumption>& assumptions, Assumption kind) {
    std::erase(assumptions, kind);
}

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// The model's location, when the line itself says it and it is no date (「내일」).
std::optional<std::string> accepted_location(std::string_view line,
                                             const std::optional<std::string>& proposed,
                                             const ParseContext& context) {
    std::optional<std::string> candidate = parse::clean_location(proposed);
    // A single character is declined, since as a bare substring it would match inside unrelated
    // words of the line.
    if (!candidate || text::char_count(*candidate) < 2) return std::nullopt;
    const auto as_date = read_date_text(*candidate, context);
    // A failed date read also drops the location, so an optional field cannot fail the whole
    // parse.
    if (!as_date || *as_date) return std::nullopt;
    const text::PreparedInput prepared = text::prepare_input(line);
    const std::string rewritten =
        parse::rewrite_hashtags(prepared.text, parse::find_hashtags(prepared.text),
                                parse::HashtagMode::keepIfNoWritable, context);
    // Whitespace is collapsed on both sides, so a double space in the line does not hide a match.
    // The test is for a substring, not for whole words.
    if (!contains(text::collapse_ws(rewritten), text::collapse_ws(*candidate))) {
        return std::nullopt;
    }
    return candidate;
}

}  // namespace

// Blank text and text without a date both give an empty reading. Errors are kept for an invalid
// context, a failing rule or a timing that does not validate.
Result<std::optional<rules::TimingReading>> read_date_text(std::string_view text,
                                                           const ParseContext& context) {
    using Reading = std::optional<rules::TimingReading>;
    if (auto valid = parse::validate_context(context); !valid) return valid.error();
    std::string field = field_text(text);
    if (field.empty()) return Reading{};
    auto reading = rules::parse_date_text(rules::make_rule_input(context, std::move(field), false));
    if (!reading) return std::move(reading).error();
    if (!*reading) return Reading{};
    if (auto valid = parse::validate_timing((*reading)->timing); !valid) return valid.error();
    return reading;
}

Result<std::optional<DateField>> read_date_field(std::string_view text,
                                                 const ParseContext& context) {
    if (auto valid = parse::validate_context(context); !valid) return valid.error();
    std::string field_source = field_text(text);
    if (field_source.empty()) return std::optional<DateField>{};
    auto field =
        rules::parse_date_field(rules::make_rule_input(context, std::move(field_source), false));
    if (!field) return std::move(field).error();
    if (!*field) return field;
    if (auto valid = parse::validate_timing((*field)->timing); !valid) return valid.error();
    parse::dedupe_assumptions((*field.value()).assumptions);
    return field;
}

Result<rules::ParseOutcome> resolve(std::string_view text, const ModelSegments& segments,
                                    const ParseContext& context) {
    auto parsed = parse::parse_input(text, context);
    if (!parsed) return parsed;
    const bool add_only = std::holds_alternative<InputScope::AddOnly>(context.scope.value);
    if (!add_only && !std::holds_alternative<InputScope::Full>(context.scope.value)) return parsed;
    // This and the references below point into parsed, so the edits reach the caller through the
    // final return.
    rules::ParseOutcome& outcome = parsed.value();
    auto* add = std::get_if<Intent::Add>(&outcome.intent.value);
    if (add == nullptr) return parsed;
    AddFields& fields = add->fields;

    // A date the rules found is never replaced. When the model's text holds no date, the default
    // timing and dateMissing both stay; a read error ends the call.
    if (outcome.date_defaulted) {
        auto reading = read_date_text(segments.dateText, context);
        if (!reading) return std::move(reading).error();
        if (*reading) {
            fields.timing = (*reading)->timing;
            fields.timeSpecified = (*reading)->time_specified;
            fields.durationSpecified = (*reading)->duration_specified;
            remove_all(outcome.assumptions, Assumption::dateMissing);
        }
    }

    // Stays false when the rules had already found a location, so that location alone never causes
    // a title change.
    bool location_in_title = false;
    if (!fields.location) {
        if (auto location = accepted_location(text, segments.location, context)) {
            location_in_title =
                contains(text::collapse_ws(fields.title), text::collapse_ws(*location));
            fields.location = std::move(location);
        }
    }

    // The flag date_defaulted is not cleared above, so a defaulted date opens the title to
    // replacement whether or not the model's text supplied one.
    const bool filled_gap = outcome.title_defaulted || outcome.date_defaulted;
    if (filled_gap || location_in_title) {
        const std::string proposed = parse::first_chars(segments.title, text_limit);
        const std::string cleaned = text::trim(add_only ? rules::clean_forced_model_title(proposed)
                                                        : rules::clean_model_title(proposed));
        // A title that only held the location is replaced by a short model title alone.
        const bool fits = filled_gap || text::char_count(cleaned) <= location_title_limit;
        // A proposal that cleans down to nothing leaves the rules' title and titleMissing as they
        // were.
        if (!cleaned.empty() && fits) {
            fields.title = cleaned;
            remove_all(outcome.assumptions, Assumption::titleMissing);
        }
    }
    return parsed;
}

}  // namespace core::model
