#include "text/input_preparation.h"

#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::text {
namespace {

constexpr char32_t line_feed = U'\n';

// What normalize_input_chars does with one character other than U+000D.
enum class CharAction { keep, to_line_feed, to_space, remove };

constexpr CharAction action_of(char32_t c) {
    if (c == U'\n' || c == 0x2028 || c == 0x2029) return CharAction::to_line_feed;
    if (c == 0x0B || c == 0x0C || c == 0x85) return CharAction::to_space;
    if (c == U'\t') return CharAction::keep;
    if (c <= 0x1F) return CharAction::remove;               // C0 (U+0000–U+0008, U+000E–U+001F)
    if (c >= 0x7F && c <= 0x9F) return CharAction::remove;  // DEL and C1 (U+0085 handled above)
    if (c >= 0x202A && c <= 0x202E) return CharAction::remove;  // embeddings, overrides
    if (c >= 0x2066 && c <= 0x2069) return CharAction::remove;  // isolates
    return CharAction::keep;
}

}  // namespace

std::u32string normalize_input_chars(std::u32string_view text) {
    // Never longer than the text: written in place, then cut to length.
    std::u32string out(text.size(), U'\0');
    char32_t* const first = out.data();
    char32_t* to = first;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            // CR LF → one LF; a lone CR (also the last character) → LF.
            *to++ = line_feed;
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            continue;
        }
        switch (action_of(c)) {
            case CharAction::keep:
                *to++ = c;
                break;
            case CharAction::to_line_feed:
                *to++ = line_feed;
                break;
            case CharAction::to_space:
                *to++ = U' ';
                break;
            case CharAction::remove:
                break;
        }
    }
    out.resize(static_cast<std::size_t>(to - first));
    return out;
}

std::string normalize_input_chars(std::string_view text) {
    return encode(normalize_input_chars(std::u32string_view(decode(text))));
}

PreparedInput prepare_input(std::string_view text) {
    const std::u32string normalized = normalize_input_chars(std::u32string_view(decode(text)));
    const std::u32string_view all(normalized);

    // One line: its trimmed form holds no line feed. The cut counts from the untrimmed
    // start, so leading whitespace counts toward the limit; a longer line is cut silently.
    if (trim(all).find(line_feed) == std::u32string_view::npos) {
        return {encode(all.substr(0, single_line_limit)), false};
    }

    // Several lines.
    if (all.size() <= multi_line_limit) return {encode(all), false};

    std::u32string_view kept = all.substr(0, multi_line_limit);
    if (all[multi_line_limit] != line_feed) {
        // The kept part ends inside a line: drop that partial line when an earlier line
        // break exists; otherwise all 2,000 characters stay.
        const std::size_t last_break = kept.rfind(line_feed);
        if (last_break != std::u32string_view::npos) kept = kept.substr(0, last_break);
    }
    while (!kept.empty() && kept.back() == line_feed) kept.remove_suffix(1);
    return {encode(kept), true};
}

}  // namespace core::text
