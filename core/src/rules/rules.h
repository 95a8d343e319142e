// The rule parser: what one prepared line asks for. A line is an add (handed to the date
// readers with its title), a search (gathered here into a SearchDraft) or neither. The
// three entry points serve the input scopes: parse_rules decides for itself, parse_add and
// parse_search read every line as what their scope allows. Pure; raises nothing of its own:
// the date readers' errors travel out unchanged.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "date/expression.h"
#include "records.h"
#include "result.h"
#include "rules/reading.h"
#include "scan/scan.h"

namespace core::rules {

// Words never taken as search keywords, matched as whole words, byte for byte.
inline constexpr std::array<std::string_view, 51> search_stopwords{
    "있어",   "있나",   "있지",   "있니", "있냐",   "있음", "있더라",   "있었지", "있어요",
    "있을까", "없어",   "야",     "지",   "나",     "니",   "냐",       "더라",   "해",
    "했지",   "했어",   "였지",   "였어", "이었지", "다",   "간",       "갔던",   "게",
    "거",     "것",     "다음",   "개",   "개야",   "잡혀", "잡혀있어", "잡혔어", "잡지",
    "예약",   "좀",     "요",     "돼",   "됐어",   "보여", "알려",     "할",     "시간",
    "때",     "있다고", "잡혔음", "데",   "곳",     "총",
};

// The full scope: add, search, neither, or the date reading's error. With a fixed date in
// the input's date context every line is an add.
RuleOutcome parse_rules(const RuleInput& input);

// The add-only scope: a line typed as a question is still an add, with the question words
// cut from its title.
Result<AddReading> parse_add(const RuleInput& input);

// The search-only scope: a line that reads as an add is still a search.
Result<SearchDraft> parse_search(const RuleInput& input);

// The range, kind, keywords, calendar word and free-time window of a line read as a search.
Result<SearchDraft> read_search_fields(const scan::Scan& scan, const date::DateContext& context,
                                       std::span<const CalendarRef> calendars);
// The same with the scan's unmarked words (unmarked_words over its used marks) already at hand.
Result<SearchDraft> read_search_fields(const scan::Scan& scan, std::span<const std::string> words,
                                       const date::DateContext& context,
                                       std::span<const CalendarRef> calendars);

// A line with no Hangul at all (decomposed jamo count as Hangul) and two adjacent ASCII
// letters somewhere (「meeting tomorrow」, 「3pm」). Digits and punctuation alone are not
// another language.
bool is_unsupported_language(std::string_view text);

}  // namespace core::rules
