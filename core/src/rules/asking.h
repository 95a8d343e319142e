// How a question of the calendar is put: the words that ask or say when rather than what
// (kept out of keywords), questions about the past, and lines that name a span and a
// schedule word with nothing else to add. Shared by the classifier and the search reader.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scan/scan.h"

namespace core::rules {

// Nouns of a schedule beside 일정 and 스케줄 (which the scanner reads): 「오늘 남은 약속」.
inline constexpr std::array<std::string_view, 2> schedule_nouns_asked{"약속", "계획"};

// Words that say when or what kind of answer is asked, never what to look for: among them
// the words for all of it (「일정 다」, 「전부」, 「쫙」) and 중에 after days (「토일 중에」).
inline constexpr std::array<std::string_view, 16> question_only_words{
    "남은", "가는", "날", "날짜",   "이야", "이었어", "다",   "전부",
    "전체", "모두", "쫙", "어떻게", "중에", "중",     "거야", "건지",
};

// A verb in the past tense with a question ending: 「받았지」, 「갔더라」, 「였나」.
bool is_past_question(std::string_view word);
// Also the past forms that may be statements: 「갔어」, 「했어요」.
bool is_past_verb(std::string_view word);
// 「지난번」 with or without its particle, and 「저번에」.
bool is_last_time_word(std::string_view word);
// 「남은」, 「남았어」, 「남아 있는」: what is left from now on.
bool is_remaining_word(std::string_view word);
// A word that asks or says when rather than what: see question_only_words.
bool is_question_only_word(std::string_view word);
// The verb of 「잡혀 있어」 in any of its forms (「잡혀잇어」, 「잡혀있지」, 「잡혔나」), and 있
// misspelt 잇 with a question's ending (「잇어」, 「잇나」): it carries the question only.
bool is_question_verb(std::string_view word);

// A line naming one span (a day, a weekday, a week or a month) and a schedule noun, with
// at most one other word and no clock, date or repetition: it asks what that span holds.
// `words` are the scan's unmarked words (unmarked_words over its used marks).
bool is_span_schedule_question(const scan::Scan& scan, std::span<const std::string> words);

// The scanner's marks, widened over the endings glued to a question word (「몇 번이야」,
// 「몇 시에」): they belong to the question, not to what is looked for.
std::vector<bool> question_marks(const scan::Scan& scan);

// A sentence-final verb after a question word: 「몇 시에 시작해?」, 「언제 가」.
bool is_final_verb(std::string_view word);
bool is_final_verb(std::u32string_view word);

}  // namespace core::rules
