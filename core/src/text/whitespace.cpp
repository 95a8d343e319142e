/*
 * Trims or collapses whitespace on decoded scalars. The UTF-8 overloads decode first, run the
 * matching scalar overload and encode its result.
 */
#include "text/whitespace.h"

#include "text/characters.h"
#include "text/utf8.h"

namespace core::text {

std::u32string_view trim(std::u32string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_white_space(text[begin])) ++begin;
    while (end > begin && is_white_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) {
    const std::u32string decoded = decode(text);
    // The trimmed view points into `decoded`, which has to stay alive until encode has read it.
    return encode(trim(std::u32string_view(decoded)));
}

std::u32string collapse_ws(std::u32string_view text) {
    // Never longer than the text: written in place, then cut to length.
    std::u32string out(text.size(), U'\0');
    char32_t* const first = out.data();
    char32_t* to = first;
    bool gap = false;  // whitespace seen since the last kept character
    for (const char32_t c : text) {
        if (is_white_space(c)) {
            gap = true;
            continue;
        }
        // A gap is written only ahead of a kept character, so whitespace at either end leaves
        // nothing: "  a   b " gives "a b".
        if (gap && to != first) *to++ = U' ';
        gap = false;
        *to++ = c;
    }
    out.resize(static_cast<std::size_t>(to - first));
    return out;
}

std::string collapse_ws(std::string_view text) {
    return encode(collapse_ws(std::u32string_view(decode(text))));
}

}  // namespace core::text
