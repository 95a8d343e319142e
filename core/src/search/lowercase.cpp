#include "search/lowercase.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "text/utf8.h"

namespace core::search {
namespace {

constexpr char32_t capital_sigma = U'\u03A3';
constexpr char32_t small_sigma = U'\u03C3';
constexpr char32_t final_sigma = U'\u03C2';

bool in_spans(std::span<const detail::CodeSpan> spans, char32_t c) {
    const auto it =
        std::upper_bound(spans.begin(), spans.end(), c,
                         [](char32_t v, const detail::CodeSpan& s) { return v < s.first; });
    return it != spans.begin() && c <= std::prev(it)->last;
}

bool is_cased(char32_t c) { return in_spans(detail::cased_spans(), c); }
bool is_case_ignorable(char32_t c) { return in_spans(detail::case_ignorable_spans(), c); }

// Capital sigma at i becomes the final form when a cased letter precedes it and none
// follows it, case-ignorable code points (apostrophes, combining marks) skipped both ways.
bool at_word_end(const std::u32string& text, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && is_case_ignorable(text[j - 1])) --j;
    if (j == 0 || !is_cased(text[j - 1])) return false;
    std::size_t k = i + 1;
    while (k < text.size() && is_case_ignorable(text[k])) ++k;
    return k == text.size() || !is_cased(text[k]);
}

void append_lower(std::string& out, char32_t c) {
    const auto ranges = detail::lower_ranges();
    const auto it =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t v, const detail::LowerRange& r) { return v < r.first; });
    if (it != ranges.begin()) {
        const detail::LowerRange& r = *std::prev(it);
        if (c <= r.last && (c - r.first) % r.stride == 0) {
            // The generator only emits deltas that land on valid code points.
            text::append(out, static_cast<char32_t>(static_cast<int64_t>(c) + r.delta));
            return;
        }
    }
    for (const detail::LowerSpecial& s : detail::lower_specials()) {
        if (s.from != c) continue;
        for (char32_t to : s.to) {
            if (to != 0) text::append(out, to);
        }
        return;
    }
    text::append(out, c);
}

}  // namespace

std::string lower_case(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    // Plain ASCII needs no decoding, and titles are mostly Hangul or ASCII.
    for (; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0x80) break;
        out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + ('a' - 'A'))
                                           : static_cast<char>(b));
    }
    if (i == utf8.size()) return out;

    // The rest goes code point by code point; the final-sigma test looks at neighbours, so
    // the whole text is decoded (the ASCII prefix included, for its context).
    const std::u32string chars = text::decode(utf8);
    out.clear();
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k];
        if (c == capital_sigma) {
            text::append(out, at_word_end(chars, k) ? final_sigma : small_sigma);
        } else {
            append_lower(out, c);
        }
    }
    return out;
}

}  // namespace core::search
