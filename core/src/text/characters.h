// The character classes that the readers of a line share, on Unicode scalar values, each
// defined once.
#pragma once

namespace core::text {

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

constexpr bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

constexpr bool is_ascii_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Hangul compatibility jamo, U+3131 to U+318E: the letters a Korean keyboard types alone
// (「ㅋㅋ」, 「ㄱㄱ」).
constexpr bool is_compatibility_jamo(char32_t c) { return c >= 0x3131 && c <= 0x318E; }

// Every Hangul letter, however it is encoded: precomposed syllables (U+AC00 to U+D7A3),
// compatibility jamo, and the conjoining jamo of decomposed text (U+1100 to U+11FF,
// U+A960 to U+A97F, U+D7B0 to U+D7FF).
constexpr bool is_hangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || is_compatibility_jamo(c) ||
           (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

}  // namespace core::text
