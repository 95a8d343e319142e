// Input preparation: before any word of a line is read, the core maps line
// breaks to one form, removes invisible controls and direction marks, bounds the length
// and collapses whitespace.
//
// A character is a Unicode scalar value; every length here counts characters, not bytes.
// Text arrives as bytes that are usually, but not always, valid UTF-8: each ill-formed
// sequence is read as U+FFFD (utf8.h), so valid text passes through unchanged and
// nothing fails. The public API is UTF-8 `std::string`; the `std::u32string_view`
// overloads are the same operations on text that is already decoded, for the scanners.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core::parse {

// Length limits of prepare_input, in characters.
inline constexpr std::size_t single_line_limit = 500;
inline constexpr std::size_t multi_line_limit = 2000;

// The Unicode White_Space property: U+0009 to U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000. Nothing else (U+200B,
// U+180E and U+FEFF are not whitespace).
constexpr bool is_white_space(char32_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85) return false;
    if (c <= 0xA0) return c == 0x85 || c == 0xA0;
    if (c < 0x1680) return false;
    if (c < 0x2000) return c == 0x1680;
    if (c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Number of characters (scalar values) in the bytes, each ill-formed subpart counting as
// the one U+FFFD it decodes to.
std::size_t char_count(std::string_view utf8);

// Removes whitespace at both ends. The UTF-8 form returns the re-encoded text (ill-formed
// bytes become U+FFFD); the decoded form returns a view into its argument.
std::string trim(std::string_view text);
std::u32string_view trim(std::u32string_view text);

// One pass: CR LF and a lone CR (also at the end) → LF; LF, U+2028, U+2029 → LF;
// VT, FF, NEL → space; tab kept; the other C0 and C1 controls and the direction
// embeddings, overrides and isolates (U+202A–U+202E, U+2066–U+2069) removed; everything
// else kept as it is (no normalisation form; U+200B, U+200E, U+FEFF stay).
std::string normalize_input_chars(std::string_view text);
std::u32string normalize_input_chars(std::u32string_view text);

struct PreparedInput {
    std::string text;
    bool truncated = false;
};

// Normalises the text and cuts it to at most 500 characters when it is one line (its
// trimmed form holds no line feed; cut silently, counting from the untrimmed start) or
// to at most 2,000 characters when it holds several lines (back to the last whole line
// and without trailing line feeds when it had to cut; truncated then set).
PreparedInput prepare_input(std::string_view text);

// Every run of whitespace becomes one U+0020 and the ends are trimmed; whitespace only
// gives the empty text.
std::string collapse_ws(std::string_view text);
std::u32string collapse_ws(std::u32string_view text);

}  // namespace core::parse
