// Input preparation: before any word of a line is read, the core maps line
// breaks to one form, removes invisible controls and direction marks, and bounds the length.
//
// A character is a Unicode scalar value; every length here counts characters, not bytes.
// Text arrives as bytes that are usually, but not always, valid UTF-8: each ill-formed
// sequence is read as U+FFFD (utf8.h), so valid text passes through unchanged and
// nothing fails. The public API is UTF-8 `std::string`; the `std::u32string_view`
// overload is the same operation on text that is already decoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core::text {

// Length limits of prepare_input, in characters.
inline constexpr std::size_t single_line_limit = 500;
inline constexpr std::size_t multi_line_limit = 2000;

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

}  // namespace core::text
