// The title of an event added from one line: the words that are not date, time, recurrence,
// alarm or request words. `plain_title` serves lines already read as adds; `read_title`
// also strips the question words and endings of a line typed as a question, so that the
// event keeps only its subject. An empty title means the line has none; nothing fails.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "scan/scan.h"

namespace core::rules {

// Words that end a question; dropped from the end of a question's title.
inline constexpr std::array<std::string_view, 25> question_endings{
    "있어", "있나", "있지", "있니",   "있냐", "있더라", "있었지",   "있을까", "있어요",
    "없어", "야",   "지",   "나",     "니",   "냐",     "더라",     "해",     "했지",
    "했어", "였지", "였어", "이었지", "잡지", "잡혀",   "잡혀있어",
};

std::string plain_title(const scan::Scan& scan);
// Reads a question's subject (「내일 회의 있어?」 → 「회의」); a line that is no question, and
// is not `forced` to be read as one, gets its `plain_title`.
std::string read_title(const scan::Scan& scan, bool forced);
// Whether a question, count or free-time word makes the line ask (「뭐야?」, 「언제였지」), as
// opposed to a word that merely begins like one (「언제든지」).
bool asks_question(std::u32string_view chars, const scan::Piece& piece);
// Words joined by single spaces; empty when nothing but "일정"/"스케줄" remains, or the
// result is only "할일"/"할 일".
std::string join_title_words(std::span<const std::string_view> words);
// Titles proposed by the on-device model, read like a typed line.
std::string clean_model_title(std::string_view text);
std::string clean_forced_model_title(std::string_view text);

}  // namespace core::rules
