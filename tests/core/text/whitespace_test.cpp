// Whitespace trimmed from the ends of a text and collapsed inside it.
#include "text/whitespace.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace std::string_view_literals;
using core::text::collapse_ws;
using core::text::trim;

TEST(WhiteSpace, Trim) {
    EXPECT_EQ(trim("  a b  "sv), "a b");
    EXPECT_EQ(trim("\u3000가\u00A0\n"sv), "가");
    EXPECT_EQ(trim(" \t\u2028 "sv), "");
    EXPECT_EQ(trim(""sv), "");
    EXPECT_EQ(trim("\u200Bx\u200B"sv), "\u200Bx\u200B");
    EXPECT_EQ(trim(" \xFF "sv), "\uFFFD");
    EXPECT_EQ(trim(U"\u2003abc\u205F"sv), U"abc"sv);
}

TEST(CollapseWs, Table) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  a \t b\u3000c  "sv, "a b c"sv},
        {""sv, ""sv},
        {" "sv, ""sv},
        {" \t\n\r\u3000\u00A0\u2028\u0085 "sv, ""sv},
        {"a"sv, "a"sv},
        {"a b"sv, "a b"sv},
        {"가  나\n\n다"sv, "가 나 다"sv},
        {"\u2000a\u200Ab\u205F"sv, "a b"sv},
        {"a\u200Bb"sv, "a\u200Bb"sv},  // zero-width space is not whitespace
        {"a\u180Eb"sv, "a\u180Eb"sv},  // nor the Mongolian vowel separator
        {"a\x01 b"sv, "a\x01 b"sv},    // collapse_ws does not normalise
        {"\xFF  \xFF"sv, "\uFFFD \uFFFD"sv},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(collapse_ws(input), expected) << testing::PrintToString(std::string(input));
    }
    EXPECT_EQ(collapse_ws(U"  a \t b\u3000c  "sv), U"a b c");
}

}  // namespace
