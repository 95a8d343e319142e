// The character classes the readers share.
#include "text/characters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace {

using core::text::is_ascii_digit;
using core::text::is_ascii_letter;
using core::text::is_compatibility_jamo;
using core::text::is_hangul;
using core::text::is_white_space;

// The check runs both ways: each of the 25 listed code points must be accepted, and a count over
// the whole code space must come to 25 as well, so an extra member shows up even if nobody thought
// to list it. The list must hold no duplicates, or its size would exceed the count.
TEST(WhiteSpace, ExactlyTheWhiteSpaceProperty) {
    const char32_t listed[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                               0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                               0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                               0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t c : listed) EXPECT_TRUE(is_white_space(c)) << static_cast<uint32_t>(c);
    std::size_t count = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (is_white_space(c)) ++count;
    }
    EXPECT_EQ(count, std::size(listed));
    // These name near misses directly, since a wrong count alone doesn't tell which code point
    // caused it. 0x110000 lies past the end of the counting loop, so only this list covers a value
    // beyond Unicode.
    for (int c : {0x08, 0x0E, 0x1C, 0x1F, 0x84, 0x86, 0x9F, 0x180E, 0x200B, 0x200C, 0x200D, 0x200E,
                  0x2060, 0xFEFF, 0x3164, 0x110000}) {
        EXPECT_FALSE(is_white_space(static_cast<char32_t>(c))) << c;
    }
}

// The first and last member of every range of each class, and the characters just outside.
TEST(CharacterClasses, RangeEdges) {
    struct Row {
        char32_t c;
        bool hangul;
        bool jamo;  // compatibility jamo
        bool letter;
        bool digit;
    };
    // The classes overlap in one place: compatibility jamo are Hangul too, so 0x3131 and 0x318E
    // set both flags. Hangul is several separate ranges, and 0xD7A4 to 0xD7AF is a gap between two
    // of them that must stay false.
    const Row rows[] = {
        {U'/', false, false, false, false},   {U'0', false, false, false, true},
        {U'9', false, false, false, true},    {U':', false, false, false, false},
        {U'@', false, false, false, false},   {U'A', false, false, true, false},
        {U'Z', false, false, true, false},    {U'[', false, false, false, false},
        {U'`', false, false, false, false},   {U'a', false, false, true, false},
        {U'z', false, false, true, false},    {U'{', false, false, false, false},
        {0xFF21, false, false, false, false},  // fullwidth A
        {0x10FF, false, false, false, false}, {0x1100, true, false, false, false},
        {0x11FF, true, false, false, false},  {0x1200, false, false, false, false},
        {0x3130, false, false, false, false}, {0x3131, true, true, false, false},
        {0x318E, true, true, false, false},   {0x318F, false, false, false, false},
        {0xA95F, false, false, false, false}, {0xA960, true, false, false, false},
        {0xA97F, true, false, false, false},  {0xA980, false, false, false, false},
        {0xABFF, false, false, false, false}, {0xAC00, true, false, false, false},
        {0xD7A3, true, false, false, false},  {0xD7A4, false, false, false, false},
        {0xD7AF, false, false, false, false}, {0xD7B0, true, false, false, false},
        {0xD7FF, true, false, false, false},  {0xD800, false, false, false, false},
    };
    for (const Row& r : rows) {
        // The expectations below compare plain booleans, so the trace is what identifies the
        // failing row.
        SCOPED_TRACE(static_cast<uint32_t>(r.c));
        EXPECT_EQ(is_hangul(r.c), r.hangul);
        EXPECT_EQ(is_compatibility_jamo(r.c), r.jamo);
        EXPECT_EQ(is_ascii_letter(r.c), r.letter);
        EXPECT_EQ(is_ascii_digit(r.c), r.digit);
    }
}

}  // namespace
