#include "scan/weekday_lists.h"

#include <array>

namespace core::scan {
namespace {

// Longer forms first, so 이랑 is not read as a stray 이 before 랑.
constexpr std::array<std::u32string_view, 5> joining_words{U"이랑", U"하고", U"과", U"와", U"랑"};

// The position after a joining word right behind a group, or after a comma (spaces allowed
// on both sides).
std::optional<std::size_t> after_joiner(std::u32string_view chars, std::size_t i) {
    for (const std::u32string_view word : joining_words) {
        if (chars.substr(i).starts_with(word)) return i + word.size();
    }
    const std::size_t comma = skip_spaces(chars, i);
    if (comma < chars.size() && chars[comma] == U',') return comma + 1;
    return std::nullopt;
}

// 「월수금마다」: two or more weekday syllables right before 마다, which ends them as well as
// a boundary would.
std::optional<Match<uint8_t>> weekdays_before_every(std::u32string_view chars, std::size_t i) {
    constexpr std::u32string_view syllables = U"월화수목금토일";
    uint8_t days = 0;
    std::size_t j = i;
    for (; j < chars.size(); ++j) {
        const std::size_t bit = syllables.find(chars[j]);
        if (bit == std::u32string_view::npos || (days >> bit & 1u) != 0) break;
        days = static_cast<uint8_t>(days | (1u << bit));
    }
    if (j - i < 2 || !chars.substr(j).starts_with(U"마다")) return std::nullopt;
    return Match<uint8_t>{days, j};
}

}  // namespace

bool is_range_mark(char32_t c) {
    return c == U'~' || c == U'-' || c == U'\u2013' || c == U'\u2014';
}

std::optional<Match<uint8_t>> read_weekday_list(std::u32string_view chars, std::size_t i,
                                                BareWeekdays bare) {
    const bool bare_ok = bare.alone || bare.in_list;
    auto first = read_weekdays(chars, i, bare_ok);
    if (!first) first = weekdays_before_every(chars, i);
    if (!first) return std::nullopt;
    Match<uint8_t> list = *first;
    std::size_t groups = 1;
    // A repeated weekday adds nothing, so the list is read once over: linear in its length.
    while (const auto joiner = after_joiner(chars, list.next)) {
        const auto more = read_weekdays(chars, skip_spaces(chars, *joiner), bare_ok);
        if (!more) break;
        list = {static_cast<uint8_t>(list.value | more->value), more->next};
        ++groups;
    }
    // 「매주 월 회의」: one bare syllable after 매주 is no weekday.
    const bool lone_bare = groups == 1 && first->next == i + 1;
    if (lone_bare && !bare.alone) return std::nullopt;
    return list;
}

std::optional<Match<uint8_t>> read_spaced_weekdays(std::u32string_view chars, std::size_t i) {
    constexpr std::u32string_view syllables = U"월화수목금토일";
    constexpr std::u32string_view separators = U",/\u00B7";
    uint8_t days = 0;
    std::size_t count = 0;
    std::size_t end = i;
    for (std::size_t k = i; k < chars.size();) {
        const std::size_t bit = syllables.find(chars[k]);
        if (bit == std::u32string_view::npos || (days >> bit & 1u) != 0) break;
        const bool every = chars.substr(k + 1).starts_with(U"마다");
        if (!every && !is_boundary(chars, k + 1)) break;
        days = static_cast<uint8_t>(days | (1u << bit));
        ++count;
        end = k + 1;
        if (every) break;
        // The next syllable after whitespace or a separator (「월 수」, 「월,수」, 「화/목」).
        std::size_t next = skip_spaces(chars, end);
        if (next < chars.size() && separators.find(chars[next]) != std::u32string_view::npos) {
            next = skip_spaces(chars, next + 1);
        } else if (next == end) {
            break;
        }
        k = next;
    }
    if (count < 2) return std::nullopt;
    return Match<uint8_t>{days, end};
}

std::optional<Match<uint8_t>> read_weekday_before_range(std::u32string_view chars, std::size_t i) {
    const auto start = read_weekdays(chars, i, true);
    if (!start || start->next != i + 1) return std::nullopt;
    const std::size_t mark = skip_spaces(chars, start->next);
    if (mark >= chars.size() || !is_range_mark(chars[mark])) return std::nullopt;
    if (!read_weekdays(chars, skip_spaces(chars, mark + 1), true)) return std::nullopt;
    return start;
}

}  // namespace core::scan
