#include "parse/prepare.h"

#include <algorithm>
#include <cstdint>

#include "utf8.h"

namespace core::parse {
namespace {

constexpr char32_t line_feed = U'\n';

// What normalize_input_chars does with one character other than U+000D.
enum class CharAction { Keep, LineFeed, Space, Remove };

constexpr CharAction action_of(char32_t c) {
    if (c == U'\n' || c == 0x2028 || c == 0x2029) return CharAction::LineFeed;
    if (c == 0x0B || c == 0x0C || c == 0x85) return CharAction::Space;
    if (c == U'\t') return CharAction::Keep;
    if (c <= 0x1F) return CharAction::Remove;               // C0 (U+0000–U+0008, U+000E–U+001F)
    if (c >= 0x7F && c <= 0x9F) return CharAction::Remove;  // DEL and C1 (U+0085 handled above)
    if (c >= 0x202A && c <= 0x202E) return CharAction::Remove;  // embeddings, overrides
    if (c >= 0x2066 && c <= 0x2069) return CharAction::Remove;  // isolates
    return CharAction::Keep;
}

}  // namespace

std::size_t char_count(std::string_view utf8) {
    if (utf8::first_invalid(utf8) == std::string_view::npos) {
        // Valid UTF-8: one character per byte that is not a continuation byte.
        return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char b) {
            return (static_cast<uint8_t>(b) & 0xC0u) != 0x80u;
        }));
    }
    return utf8::decode(utf8).size();
}

std::u32string_view trim(std::u32string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_white_space(text[begin])) ++begin;
    while (end > begin && is_white_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) {
    const std::u32string decoded = utf8::decode(text);
    return utf8::encode(trim(std::u32string_view(decoded)));
}

std::u32string normalize_input_chars(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            // CR LF → one LF; a lone CR (also the last character) → LF.
            out.push_back(line_feed);
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            continue;
        }
        switch (action_of(c)) {
        case CharAction::Keep:
            out.push_back(c);
            break;
        case CharAction::LineFeed:
            out.push_back(line_feed);
            break;
        case CharAction::Space:
            out.push_back(U' ');
            break;
        case CharAction::Remove:
            break;
        }
    }
    return out;
}

std::string normalize_input_chars(std::string_view text) {
    return utf8::encode(normalize_input_chars(std::u32string_view(utf8::decode(text))));
}

PreparedInput prepare_input(std::string_view text) {
    const std::u32string normalized = normalize_input_chars(std::u32string_view(utf8::decode(text)));
    const std::u32string_view all(normalized);

    // One line: its trimmed form holds no line feed. The cut counts from the untrimmed
    // start, so leading whitespace counts toward the limit; a longer line is cut silently.
    if (trim(all).find(line_feed) == std::u32string_view::npos) {
        return {utf8::encode(all.substr(0, single_line_limit)), false};
    }

    // Several lines.
    if (all.size() <= multi_line_limit) return {utf8::encode(all), false};

    std::u32string_view kept = all.substr(0, multi_line_limit);
    if (all[multi_line_limit] != line_feed) {
        // The kept part ends inside a line: drop that partial line when an earlier line
        // break exists; otherwise all 2,000 characters stay.
        const std::size_t last_break = kept.rfind(line_feed);
        if (last_break != std::u32string_view::npos) kept = kept.substr(0, last_break);
    }
    while (!kept.empty() && kept.back() == line_feed) kept.remove_suffix(1);
    return {utf8::encode(kept), true};
}

std::u32string collapse_ws(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    bool gap = false;  // whitespace seen since the last kept character
    for (const char32_t c : text) {
        if (is_white_space(c)) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out.push_back(U' ');
        gap = false;
        out.push_back(c);
    }
    return out;
}

std::string collapse_ws(std::string_view text) {
    return utf8::encode(collapse_ws(std::u32string_view(utf8::decode(text))));
}

}  // namespace core::parse
