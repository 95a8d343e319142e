// Strict UTF-8 decoding, encoding and counting (utf8.h): ill-formed input never reads out
// of bounds, each maximal ill-formed subpart becomes one U+FFFD, valid text round-trips.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using core::text::char_count;
using core::text::decode;
using core::text::encode;
using core::text::first_invalid;

constexpr auto npos = std::string_view::npos;

struct DecodeCase {
    std::string_view bytes;
    std::size_t firstInvalid;  // npos: valid
    std::u32string_view decoded;
};

const DecodeCase decode_cases[] = {
    // Valid.
    {""sv, npos, U""sv},
    {"abc"sv, npos, U"abc"sv},
    {"a\0b"sv, npos, U"a\0b"sv},
    {"\x7F"sv, npos, U"\x7F"sv},
    {"\xC2\x80"sv, npos, U"\u0080"sv},
    {"\xC2\xA0"sv, npos, U"\u00A0"sv},
    {"\xDF\xBF"sv, npos, U"\u07FF"sv},
    {"\xE0\xA0\x80"sv, npos, U"\u0800"sv},
    {"\xE2\x82\xAC"sv, npos, U"\u20AC"sv},
    {"\xED\x95\x9C\xEA\xB8\x80"sv, npos, U"한글"sv},
    {"\xED\x9F\xBF"sv, npos, U"\uD7FF"sv},
    {"\xEE\x80\x80"sv, npos, U"\uE000"sv},
    {"\xEF\xBB\xBF"sv, npos, U"\uFEFF"sv},
    {"\xEF\xBF\xBD"sv, npos, U"\uFFFD"sv},
    {"\xEF\xBF\xBF"sv, npos, U"\uFFFF"sv},
    {"\xF0\x90\x80\x80"sv, npos, U"\U00010000"sv},
    {"\xF0\x9F\x98\x80"sv, npos, U"\U0001F600"sv},
    {"\xF4\x8F\xBF\xBF"sv, npos, U"\U0010FFFF"sv},
    // Bytes that never start a sequence.
    {"\xFF"sv, 0, U"\uFFFD"sv},
    {"a\xFF"sv, 1, U"a\uFFFD"sv},
    {"\xFE\xFF"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\x80"sv, 0, U"\uFFFD"sv},
    {"\x80\xBF"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xF5\x80"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xF8\x88\x80\x80\x80"sv, 0, U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"sv},
    // Overlongs: the lead or the second byte fails, so every byte is its own subpart.
    {"\xC0\x80"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xC1\xBF"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xE0\x80\x80"sv, 0, U"\uFFFD\uFFFD\uFFFD"sv},
    {"\xE0\x9F\xBF"sv, 0, U"\uFFFD\uFFFD\uFFFD"sv},
    {"\xF0\x80"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xF0\x8F\xBF\xBF"sv, 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
    // Surrogates and values above U+10FFFF.
    {"\xED\xA0\x80"sv, 0, U"\uFFFD\uFFFD\uFFFD"sv},
    {"\xED\xBF\xBF"sv, 0, U"\uFFFD\uFFFD\uFFFD"sv},
    {"\xF4\x90\x80\x80"sv, 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
    // Truncated sequences: the valid prefix is one maximal subpart, one U+FFFD.
    {"\xC2"sv, 0, U"\uFFFD"sv},
    {"\xE2\x82"sv, 0, U"\uFFFD"sv},
    {"ab\xE2\x82"sv, 2, U"ab\uFFFD"sv},
    {"\xE2\x82x"sv, 0, U"\uFFFDx"sv},
    {"\xE2\x82\xE2\x82\xAC"sv, 0, U"\uFFFD\u20AC"sv},
    {"\xC2\xC2\xA0"sv, 0, U"\uFFFD\u00A0"sv},
    {"\xF0\x9F\x98"sv, 0, U"\uFFFD"sv},
    {"\xF0\x9F\x98"
     "a"sv,
     0, U"\uFFFDa"sv},
    {"\xF0\x9F"sv, 0, U"\uFFFD"sv},
    {"\xED\x95"sv, 0, U"\uFFFD"sv},
    {"\xED\x95\x9C\xED"sv, 3, U"한\uFFFD"sv},
    {"\xE0\xA0\xC0"sv, 0, U"\uFFFD\uFFFD"sv},
    // The same for the leads of Hangul syllables: a byte that is no continuation ends them.
    {"\xEA\xB0"sv, 0, U"\uFFFD"sv},
    {"\xEA\xB0x"sv, 0, U"\uFFFDx"sv},
    {"\xEA\xB0\xC0"sv, 0, U"\uFFFD\uFFFD"sv},
    {"\xEA\x41\x80"sv, 0, U"\uFFFDA\uFFFD"sv},
    {"\xEC\xA0\xEA\xB0\x80"sv, 0, U"\uFFFD가"sv},
};

TEST(Utf8Decode, Table) {
    for (const auto& c : decode_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(first_invalid(c.bytes), c.firstInvalid);
        EXPECT_EQ(decode(c.bytes), std::u32string(c.decoded));
        if (c.firstInvalid == npos) {
            EXPECT_EQ(encode(decode(c.bytes)), std::string(c.bytes));
        }
    }
}

// A view that ends inside a sequence must not look at the bytes after it.
TEST(Utf8Decode, StopsAtTheEndOfTheView) {
    const std::string buffer = "x\xE2\x82\xAC";
    const std::string_view cut(buffer.data(), 3);
    EXPECT_EQ(first_invalid(cut), 1u);
    EXPECT_EQ(decode(cut), U"x\uFFFD");
    const std::string four = "\xF0\x9F\x98\x80";
    for (std::size_t n = 1; n < four.size(); ++n) {
        EXPECT_EQ(decode(std::string_view(four.data(), n)), U"\uFFFD") << n;
    }
}

// Every scalar value round-trips; every surrogate written as three bytes is rejected.
TEST(Utf8Decode, EveryScalarValueRoundTrips) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string bytes = encode(std::u32string(1, c));
        ASSERT_EQ(first_invalid(bytes), npos) << static_cast<uint32_t>(c);
        const std::u32string back = decode(bytes);
        ASSERT_EQ(back.size(), 1u) << static_cast<uint32_t>(c);
        ASSERT_EQ(back[0], c);
    }
    for (char32_t c = 0xD800; c <= 0xDFFF; ++c) {
        std::string bytes;
        bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        ASSERT_EQ(first_invalid(bytes), 0u);
        ASSERT_EQ(decode(bytes), U"\uFFFD\uFFFD\uFFFD");
    }
}

// All strings of up to two bytes: decoding agrees with first_invalid, and re-encoding
// gives the input back exactly when it was valid.
TEST(Utf8Decode, AllShortByteStrings) {
    for (int a = 0; a < 256; ++a) {
        for (int b = -1; b < 256; ++b) {
            std::string s(1, static_cast<char>(a));
            if (b >= 0) s.push_back(static_cast<char>(b));
            const std::u32string d = decode(s);
            ASSERT_GE(d.size(), 1u);
            ASSERT_LE(d.size(), s.size());
            const bool valid = first_invalid(s) == npos;
            ASSERT_EQ(encode(d) == s, valid) << a << ' ' << b;
        }
    }
}

TEST(Utf8Encode, Boundaries) {
    EXPECT_EQ(encode(U"\x7F"), "\x7F");
    EXPECT_EQ(encode(U"\u0080"), "\xC2\x80");
    EXPECT_EQ(encode(U"\u07FF"), "\xDF\xBF");
    EXPECT_EQ(encode(U"\u0800"), "\xE0\xA0\x80");
    EXPECT_EQ(encode(U"\uFFFF"), "\xEF\xBF\xBF");
    EXPECT_EQ(encode(U"\U00010000"), "\xF0\x90\x80\x80");
    EXPECT_EQ(encode(U"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(encode(U"가"), "\xEA\xB0\x80");
}

TEST(Utf8Encode, NonScalarValuesBecomeReplacement) {
    const std::u32string bad = {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000},
                                char32_t{0xFFFFFFFF}};
    EXPECT_EQ(encode(bad), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    std::string out = "a";
    core::text::append(out, U'한');
    EXPECT_EQ(out, "a한");
}

TEST(CharCount, CountsScalarValuesNotBytes) {
    EXPECT_EQ(char_count(""), 0u);
    EXPECT_EQ(char_count("abc"), 3u);
    EXPECT_EQ(char_count("가나다"), 3u);
    EXPECT_EQ(char_count("\U0001F600"), 1u);
    EXPECT_EQ(char_count("a\0b"sv), 3u);
    EXPECT_EQ(char_count("\xFF"), 1u);
    EXPECT_EQ(char_count("가\xE2\x82"), 2u);
    EXPECT_EQ(char_count("\xF0\x80"), 2u);
    EXPECT_EQ(char_count("\xED\xA0\x80"), 3u);
}

}  // namespace
