// Weekday words beyond one run of syllables: lists joined by 과/와, 하고, 랑/이랑 or a comma
// (「월요일과 수요일」, 「화, 목」), and the bare syllable that opens a range (「월~수」).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scan/scan.h"

namespace core::scan {

// "~", "-", "–" (U+2013) and "—" (U+2014): the marks between the two ends of a range.
bool is_range_mark(char32_t c);

// Where a bare syllable (「월」 without 요일) may stand as a weekday: `alone` after a week word
// or a weekday range's mark; `in_list` only in a list of two or more (after 매주 or 격주).
struct BareWeekdays {
    bool alone = false;
    bool in_list = false;
};

// Weekday groups at `i` joined into one set: 「월요일과 수요일」, 「월요일이랑 금요일」,
// 「화요일, 목요일」; bare syllables as `bare` allows (「매주 화,목」).
std::optional<Match<uint8_t>> read_weekday_list(std::u32string_view chars, std::size_t i,
                                                BareWeekdays bare);

// Two or more single syllables apart (「월 수 금」, 「월,수,금」, 「화/목」), each ending its word;
// the last may carry 마다 (「월 수마다」), which is left after the match.
std::optional<Match<uint8_t>> read_spaced_weekdays(std::u32string_view chars, std::size_t i);

// A bare syllable at `i` followed by a range mark and another weekday (「월~수」, 「월 - 금요일」):
// the first weekday alone.
std::optional<Match<uint8_t>> read_weekday_before_range(std::u32string_view chars, std::size_t i);

}  // namespace core::scan
