#include "parse/hashtag.h"

#include <algorithm>

#include "parse/calendar.h"
#include "text/characters.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::parse {
namespace {

using text::collapse_ws;
using text::is_white_space;

bool is_continuation(std::string_view s, std::size_t k) {
    return k < s.size() && (static_cast<uint8_t>(s[k]) & 0xC0u) == 0x80u;
}

// Length in bytes of the whitespace character encoded at `i`, or 0. Every whitespace
// character above ASCII is encoded with the lead byte C2, E1, E2 or E3; lead bytes are never
// continuation bytes, so testing each byte position finds exactly the whitespace that a
// decoder would (also around ill-formed bytes).
std::size_t white_space_bytes(std::string_view s, std::size_t i) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) return is_white_space(b) ? 1 : 0;
    if (b == 0xC2 && is_continuation(s, i + 1)) {
        const char32_t c = ((b & 0x1Fu) << 6) | (static_cast<uint8_t>(s[i + 1]) & 0x3Fu);
        return is_white_space(c) ? 2 : 0;
    }
    if (b >= 0xE1 && b <= 0xE3 && is_continuation(s, i + 1) && is_continuation(s, i + 2)) {
        const char32_t c = ((b & 0x0Fu) << 12) | ((static_cast<uint8_t>(s[i + 1]) & 0x3Fu) << 6) |
                           (static_cast<uint8_t>(s[i + 2]) & 0x3Fu);
        return is_white_space(c) ? 3 : 0;
    }
    return 0;
}

// True at the start of the text or right after a whitespace character.
bool starts_word(std::string_view s, std::size_t i) {
    for (std::size_t bytes = 1; bytes <= 3; ++bytes) {
        if (i >= bytes && white_space_bytes(s, i - bytes) == bytes) return true;
    }
    return i == 0;
}

// Whitespace collapsed line by line; blank lines at either end go, those between stay.
std::u32string collapse_lines(std::u32string_view text) {
    std::vector<std::u32string> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        lines.push_back(collapse_ws(text.substr(begin, i - begin)));
        begin = i + 1;
    }
    const auto blank = [](const std::u32string& l) { return l.empty(); };
    const auto first = std::ranges::find_if_not(lines, blank);
    const auto last = std::find_if_not(lines.rbegin(), lines.rend(), blank).base();
    std::u32string out;
    for (auto it = first; it < last; ++it) {
        if (it != first) out.push_back(U'\n');
        out += *it;
    }
    return out;
}

}  // namespace

std::vector<HashtagSpan> find_hashtags(std::string_view text) {
    std::vector<HashtagSpan> spans;
    std::size_t chained = std::string_view::npos;  // where the last tag's run ended
    std::size_t i = text.find('#');
    while (i != std::string_view::npos) {
        // "#" is ASCII, so it never occurs inside a multibyte character. Inside a word
        // (「C#스터디」, 「3층#2」) it is text; a "#" that ends a tag opens the next one.
        const bool opens = i == chained || starts_word(text, i);
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != '#' && white_space_bytes(text, j) == 0) ++j;
        if (opens) {
            if (j > i + 1) {
                spans.push_back(HashtagSpan{std::string(text.substr(i + 1, j - i - 1)), i, j});
            }
            chained = j;
        }
        i = text.find('#', j);
    }
    return spans;
}

std::string rewrite(std::string_view text, std::span<const HashtagSpan> spans,
                    const std::vector<bool>& keep) {
    std::string built;
    built.reserve(text.size() + 2 * keep.size());
    std::size_t copied = 0;  // bytes of `text` handled so far
    const std::size_t handled = std::min(spans.size(), keep.size());
    for (std::size_t k = 0; k < handled; ++k) {
        // Spans come from find_hashtags of this text; clamping keeps any other spans inside it.
        const std::size_t start = std::clamp(spans[k].start, copied, text.size());
        const std::size_t end = std::clamp(spans[k].end, start, text.size());
        built.append(text.substr(copied, start - copied));
        built += ' ';
        if (keep[k]) {
            built += spans[k].tag;
            built += ' ';
        }
        copied = end;
    }
    built.append(text.substr(copied));

    const std::u32string chars = text::decode(built);
    const std::u32string_view all(chars);
    const std::u32string_view trimmed = text::trim(all);
    if (trimmed.find_first_of(U"\n\r") == std::u32string_view::npos) {
        return text::encode(collapse_ws(all));
    }
    return text::encode(collapse_lines(all));
}

std::string rewrite_hashtags(std::string_view prepared, std::span<const HashtagSpan> spans,
                             HashtagMode mode, const ParseContext& context) {
    std::vector<bool> keep(spans.size(), false);
    if (!spans.empty() && mode != HashtagMode::dropAll) {
        const bool writable_only = mode == HashtagMode::keepIfNoWritable;
        const MatchOutcome::Kind outcome = match_calendar(spans.front().tag, context.calendars,
                                                          context.defaultCalendarId, !writable_only)
                                               .kind;
        keep[0] = outcome == MatchOutcome::Kind::noSuchCalendar ||
                  (writable_only && outcome == MatchOutcome::Kind::readOnly);
    }
    return rewrite(prepared, spans, keep);
}

}  // namespace core::parse
