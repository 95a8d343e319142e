// What a scanned line asks for: to add an event, a question of the calendar (a search), or
// neither. Also the small word operations and word lists that the classifier, the rule
// parser and the title readers share: the leftover words of a line, question stems and
// endings, fillers and greetings. Pure: no context beyond the calendars passed in.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"
#include "scan/scan.h"

namespace core::rules {

// Stems that turn into a question with one of `stem_endings` after them
// (「있더라」, 「했지」, 「잡혔니」). All word lists match whole words, byte for byte.
inline constexpr std::array<std::string_view, 11> question_stems{
    "있", "없", "했", "였", "됐", "하", "되", "갔", "왔", "봤", "잡혔",
};
inline constexpr std::array<std::string_view, 7> stem_endings{
    "더라", "었지", "었나", "나", "지", "니", "냐",
};
// Words that carry nothing of a title or a search.
inline constexpr std::array<std::string_view, 6> filler_words{
    "좀", "요", "있다고", "잡혔어", "잡혔음", "있음",
};
// Greetings and answers; words made only of compatibility jamo (「ㅋㅋ」) count too.
inline constexpr std::array<std::string_view, 10> greeting_words{
    "응", "네", "안녕", "감사", "아니", "ㅎㅇ", "고마워", "고마워요", "안녕하세요", "감사합니다",
};

// True when a piece's kind is one of Ts.
template <class... Ts>
bool holds_any(const scan::PieceKind& kind) {
    return (std::holds_alternative<Ts>(kind) || ...);
}

// True when `word` is an entry of `list`, whole.
template <class List, class Word>
bool is_one_of(const List& list, const Word& word) {
    return std::ranges::find(list, word) != std::ranges::end(list);
}

// add, search or unknown. `calendars` are the parse context's; a line of calendar names
// and a schedule word (「회사 일정」) asks about those calendars.
IntentKind classify_intent(const scan::Scan& scan, std::span<const CalendarRef> calendars);
// The same with the scan's unmarked words (unmarked_words over its used marks) already at hand.
IntentKind classify_intent(const scan::Scan& scan, std::span<const CalendarRef> calendars,
                           std::span<const std::string> words);

// Pieces that name only a week or a month (「다음 주」, 「3월 첫째 주」): a question about
// that period. Empty pieces are no period.
bool is_period_query(std::span<const scan::Piece> pieces);

// A kind that says something about the date or time: every kind before `Alarm` except
// `RangeMark` and `RepeatCount`.
bool is_date_or_time_kind(const scan::PieceKind& kind);

// A stem of question_stems followed by exactly one question ending; a stem alone is not.
bool ends_like_question(std::string_view word);

// The maximal runs of characters that are neither whitespace nor marked, in order, UTF-8.
// Positions past the end of `marks` count as unmarked.
std::vector<std::string> unmarked_words(std::u32string_view chars, const std::vector<bool>& marks);

// Removes ! , . : ; ? ~ from both ends; a view into `text`.
std::string_view trim_marks(std::string_view text);

// The two filters of the leftover words, used as iterators: each gives the next word at or
// after `pos` that passes, trimmed of marks, and moves `pos` past it; nothing at the end.
// `next_content_word` drops empty words and the fillers; `next_meaningful_word` also drops
// the greetings and the words of jamo only.
std::optional<std::string_view> next_content_word(std::span<const std::string> words,
                                                  std::size_t& pos);
std::optional<std::string_view> next_meaningful_word(std::span<const std::string> words,
                                                     std::size_t& pos);

}  // namespace core::rules
