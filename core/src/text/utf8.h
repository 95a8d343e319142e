// Strict UTF-8 decoding and encoding. The core counts characters as Unicode scalar
// values; text reaches it as bytes that may not be valid UTF-8, so decoding never reads
// past the end and replaces every ill-formed sequence with U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core::text {

inline constexpr char32_t replacement = U'\uFFFD';

// Byte index of the first ill-formed sequence, or std::string_view::npos when the bytes
// are valid UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
std::size_t first_invalid(std::string_view bytes);

// Decodes the bytes; each maximal ill-formed subpart becomes one U+FFFD, so valid text
// decodes unchanged.
std::u32string decode(std::string_view bytes);

void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);

// Number of characters (scalar values) in the bytes, each ill-formed subpart counting as
// the one U+FFFD it decodes to.
std::size_t char_count(std::string_view utf8);

}  // namespace core::text
