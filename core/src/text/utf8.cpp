#include "text/utf8.h"

#include <algorithm>
#include <cstdint>

namespace core::text {
namespace {

// Decodes one scalar at `i`. On success returns the scalar and sets `len`; on an
// ill-formed sequence returns `replacement` and sets `len` to the length of its maximal
// subpart (at least 1), the unit that one U+FFFD stands for.
char32_t decode_one(std::string_view s, std::size_t i, std::size_t& len, bool& valid) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    valid = false;
    len = 1;
    if (b0 < 0x80) {
        valid = true;
        return b0;
    }
    std::size_t need;
    char32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return replacement;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return replacement;
        const uint8_t b = byte(i + k);
        const uint8_t min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) return replacement;
        cp = (cp << 6) | (b & 0x3Fu);
        len = k + 1;
    }
    valid = true;
    return cp;
}

// The well-formed three-byte character at `i` with a lead byte from E1 to EF (every Hangul
// syllable), or 0; the others go through decode_one.
char32_t three_bytes(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0xE1 || b0 > 0xEF || i + 2 >= s.size()) return 0;
    const auto b1 = static_cast<uint8_t>(s[i + 1]);
    const auto b2 = static_cast<uint8_t>(s[i + 2]);
    const uint8_t b1_max = b0 == 0xED ? 0x9F : 0xBF;  // ED A0 and above are surrogates
    if (b1 < 0x80 || b1 > b1_max || (b2 & 0xC0u) != 0x80u) return 0;
    return ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

char32_t encodable(char32_t c) {
    return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? replacement : c;
}

std::size_t encoded_length(char32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    return c < 0x10000 ? 3 : 4;
}

// Writes the encodable scalar `c` at `to`; gives the position after it.
char* put(char* to, char32_t c) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

}  // namespace

std::size_t first_invalid(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<uint8_t>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        bool valid;
        decode_one(bytes, i, len, valid);
        if (!valid) return i;
        i += len;
    }
    return std::string_view::npos;
}

std::u32string decode(std::string_view bytes) {
    // Never more characters than bytes: sized once, written in place, cut to length.
    std::u32string out(bytes.size(), U'\0');
    char32_t* to = out.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<uint8_t>(bytes[i]);
        if (b0 < 0x80) {
            *to++ = b0;
            ++i;
            continue;
        }
        if (const char32_t c = three_bytes(bytes, i); c != 0) {
            *to++ = c;
            i += 3;
            continue;
        }
        std::size_t len;
        bool valid;
        *to++ = decode_one(bytes, i, len, valid);
        i += len;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

void append(std::string& out, char32_t c) {
    char bytes[4];
    const char* end = put(bytes, encodable(c));
    out.append(bytes, static_cast<std::size_t>(end - bytes));
}

std::string encode(std::u32string_view text) {
    // Measured first, so the bytes are written in place with one allocation.
    std::size_t size = 0;
    for (const char32_t c : text) size += encoded_length(encodable(c));
    std::string out(size, '\0');
    char* to = out.data();
    for (const char32_t c : text) to = put(to, encodable(c));
    return out;
}

std::size_t char_count(std::string_view utf8) {
    if (first_invalid(utf8) == std::string_view::npos) {
        // Valid UTF-8: one character per byte that is not a continuation byte.
        return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char b) {
            return (static_cast<uint8_t>(b) & 0xC0u) != 0x80u;
        }));
    }
    return decode(utf8).size();
}

}  // namespace core::text
