/*
 * Builds the description of a parse error once, at construction, from the kind's name and the
 * detail as a quoted literal. The stored detail itself stays unescaped; only the description shows
 * the quoted form.
 */
#include "VelmoranCore/ParseError.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

#include "VelmoranCore/Text.h"

namespace velmoran_core {

namespace {

std::string_view kindName(ParseError::Kind kind) {
    switch (kind) {
        case ParseError::Kind::InvalidDateTime:
            return "InvalidDateTime";
        case ParseError::Kind::InvalidContext:
            return "InvalidContext";
        case ParseError::Kind::DateOutOfRange:
            return "DateOutOfRange";
    }
    // For a number outside the enumeration, which then leaves the name blank.
    return "";
}

// The detail as a quoted literal: quotes, apostrophes and backslashes escaped, the usual
// control characters by their letters, other control characters as \u{hex}; everything
// else, Hangul included, as it is.
std::string quoted(std::string_view detail) {
    // Repaired first, so the loop below can rely on well-formed sequences.
    const std::string text = decodeUtf8(detail);
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\'':
                out += "\\'";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\0':
                out += "\\0";
                continue;
            default:
                break;
        }
        // 0x100 is above any byte value, so it cannot be mistaken for a control character.
        unsigned control = 0x100;  // none
        if (c < 0x20 || c == 0x7F) {
            control = c;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) <= 0x9F) {
            control = static_cast<uint8_t>(text[i + 1]);  // U+0080 to U+009F
            // Skips the second byte, which is already covered by the escape.
            ++i;
        }
        if (control != 0x100) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\u{%X}", control);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace

// The description reads the members, because the parameter detail has been moved from by then;
// kind_ and detail_ must therefore be declared before description_. InvalidContext with detail a"b
// gives VelmoranCore.ParseError.InvalidContext(detail: "a\"b").
ParseError::ParseError(Kind kind, std::string detail)
    : kind_(kind),
      detail_(std::move(detail)),
      description_("VelmoranCore.ParseError." + std::string(kindName(kind_)) +
                   "(detail: " + quoted(detail_) + ")") {}

}  // namespace velmoran_core
