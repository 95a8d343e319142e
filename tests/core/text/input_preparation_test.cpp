// Input preparation: normalize_input_chars and prepare_input, within their limits and on
// any bytes.
#include "text/input_preparation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "test_values.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace {

using namespace std::string_view_literals;
using core::test_values::repeat;
using core::text::char_count;
using core::text::collapse_ws;
using core::text::normalize_input_chars;
using core::text::prepare_input;

// Quotes and escapes the text, so that control characters and ill-formed bytes stay readable in a
// failure message.
std::string show(std::string_view s) { return testing::PrintToString(std::string(s)); }

// ---------------------------------------------------------------------------------------
// normalize_input_chars

struct NormalizeCase {
    // Both views point at literals with the sv suffix, which keeps the full length: "a\0b"sv has
    // three bytes, where a plain C string would end at the NUL.
    std::string_view input;
    std::string_view expected;
};

// A CR LF pair becomes one line feed, and a CR or LF outside such a pair counts by itself. So
// "\r\r\n" gives two: the first CR alone, then the pair. "\n\r" gives two as well, because the
// order is wrong for a pair. Some literals are split, as in "a\x0B" "b", because a hex escape
// would otherwise take the following b as another digit.
const NormalizeCase normalize_cases[] = {
    // Line breaks.
    {"a\r\nb\rc"sv, "a\nb\nc"sv},
    {"a\r"sv, "a\n"sv},
    {"\r"sv, "\n"sv},
    {"\r\r\n"sv, "\n\n"sv},
    {"\n\r"sv, "\n\n"sv},
    {"\r\n\r\n"sv, "\n\n"sv},
    {"a\nb"sv, "a\nb"sv},
    {"a\u2028b\u2029c"sv, "a\nb\nc"sv},
    {"\r\u2028"sv, "\n\n"sv},
    // Breaks that become a space; the tab stays.
    {"a\x0B"
     "b"sv,
     "a b"sv},
    {"a\x0C"
     "b"sv,
     "a b"sv},
    {"a\u0085b"sv, "a b"sv},
    {"a\tb"sv, "a\tb"sv},
    // C0 controls removed.
    {"a\0b"sv, "ab"sv},
    {"a\x01\x02\x03\x04\x05\x06\x07\x08"
     "b"sv,
     "ab"sv},
    {"a\x0E\x0F\x10\x1B\x1F"
     "b"sv,
     "ab"sv},
    // DEL and C1 controls removed, NEL excepted; U+00A0 kept.
    {"a\x7F"
     "b"sv,
     "ab"sv},
    {"a\u0080\u0084\u0086\u009Fb"sv, "ab"sv},
    {"a\u00A0b"sv, "a\u00A0b"sv},
    // Direction embeddings, overrides and isolates removed.
    {"a\u202A\u202B\u202C\u202D\u202Eb"sv, "ab"sv},
    {"a\u2066\u2067\u2068\u2069b"sv, "ab"sv},
    {"\u202E"sv, ""sv},
    // Other invisible characters kept.
    {"\u200E"sv, "\u200E"sv},
    {"a\u200Fb"sv, "a\u200Fb"sv},
    {"a\u200Bb"sv, "a\u200Bb"sv},
    {"\uFEFFab"sv, "\uFEFFab"sv},
    {"a\u2060b\u2065c"sv, "a\u2060b\u2065c"sv},
    {"a\u202Fb"sv, "a\u202Fb"sv},
    // Everything else as it is: no normalisation form, no whitespace folding.
    {"내일 3시 회의"sv, "내일 3시 회의"sv},
    {"\u1100\u1161"sv, "\u1100\u1161"sv},
    {"e\u0301"sv, "e\u0301"sv},
    {"a\u3000 b"sv, "a\u3000 b"sv},
    {"\U0001F600"sv, "\U0001F600"sv},
    {""sv, ""sv},
    // Ill-formed bytes read as U+FFFD.
    {"\xFF"sv, "\uFFFD"sv},
    {"a\xE2\x82"sv, "a\uFFFD"sv},
    {"\xC0\xAF"sv, "\uFFFD\uFFFD"sv},
    {"\xED\xA0\x80"sv, "\uFFFD\uFFFD\uFFFD"sv},
    {"a\xFF\r"sv, "a\uFFFD\n"sv},
};

TEST(NormalizeInputChars, Table) {
    for (const auto& c : normalize_cases) {
        EXPECT_EQ(normalize_input_chars(c.input), c.expected) << show(c.input);
    }
}

// Ill-formed rows hold here too, because decode has already turned the bad bytes into U+FFFD
// before the char32_t overload sees them.
TEST(NormalizeInputChars, DecodedOverloadAgrees) {
    for (const auto& c : normalize_cases) {
        const std::u32string decoded = core::text::decode(c.input);
        EXPECT_EQ(core::text::encode(normalize_input_chars(std::u32string_view(decoded))),
                  c.expected)
            << show(c.input);
    }
}

// Feeds all scalar values in ascending order through one call and compares with a second, simpler
// statement of the rules. In that order 0x0D is followed by 0x0E, so no CR LF pair arises and each
// break yields its own line feed.
TEST(NormalizeInputChars, EveryOtherScalarValueIsKept) {
    std::u32string all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values, so they are left out of the input.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        all.push_back(c);
    }
    const std::u32string out = normalize_input_chars(std::u32string_view(all));
    std::u32string expected;
    for (char32_t c : all) {
        // The breaks, and then the characters that become a space, must be tested before the
        // removal ranges: 0x0A, 0x0B and 0x85 also lie inside the control ranges and would
        // otherwise be expected to vanish. The empty branch further down stands for removal.
        if (c == 0x0D || c == 0x0A || c == 0x2028 || c == 0x2029) {
            expected.push_back(U'\n');
        } else if (c == 0x0B || c == 0x0C || c == 0x85) {
            expected.push_back(U' ');
        } else if ((c <= 0x1F && c != 0x09) || (c >= 0x7F && c <= 0x9F) ||
                   (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
        } else {
            expected.push_back(c);
        }
    }
    EXPECT_EQ(out, expected);
}

// ---------------------------------------------------------------------------------------
// prepare_input

struct PrepareCase {
    const char* name;
    std::string input;
    std::string expected;
    // Set only when a text of several lines was cut. A single line cut to 500 characters still
    // expects false.
    bool truncated;
};

// Limits apply after normalising: 500 characters for one line, 2,000 for several. Line feeds only
// at the ends don't make several lines, so 499 y and three line feeds are cut to 500, keeping one
// line feed. With several lines, a cut inside a line goes back to the previous line feed, if there
// is one, and line feeds left at the end are dropped. For 999 a, a line feed and 1,001 b, the
// first 2,000 characters end among the b, so only the a remain.
std::vector<PrepareCase> prepare_cases() {
    // Sized around the limits: a500 just fits as one line, while a1500 and b1500 each fit under
    // 2,000 alone but not together.
    const std::string a500 = repeat("a", 500);
    const std::string a1500 = repeat("a", 1500);
    const std::string b1500 = repeat("b", 1500);
    return {
        // One line.
        {"empty", "", "", false},
        {"short line", "내일 3시 회의", "내일 3시 회의", false},
        {"500 chars stay", a500, a500, false},
        {"501 chars cut", a500 + "b", a500, false},
        {"600 chars cut to 500 silently", repeat("x", 600), repeat("x", 500), false},
        {"leading whitespace counts", "   " + repeat("x", 600), "   " + repeat("x", 497), false},
        {"line feed at the end is one line", "  hello\n", "  hello\n", false},
        {"line feeds at the start is one line", "\n\nhello", "\n\nhello", false},
        {"one line with a trailing U+2028", "hello\u2028", "hello\n", false},
        {"whitespace only", " \n \n ", " \n \n ", false},
        {"one line with trailing line feeds, long", repeat("y", 499) + "\n\n\n",
         repeat("y", 499) + "\n", false},
        {"Hangul counts one per character", repeat("가", 600), repeat("가", 500), false},
        {"removed controls do not count", repeat("\x01", 100) + a500 + "\u202E", a500, false},
        {"ill-formed bytes count as one each", repeat("\xFF", 600), repeat("\uFFFD", 500), false},
        // Several lines, within the limit.
        {"two short lines", "제목\n내일", "제목\n내일", false},
        {"CRLF lines", "a\r\nb\r\n", "a\nb\n", false},
        {"1,000 chars back whole with trailing line feeds",
         repeat("z", 497) + "\n" + repeat("w", 499) + "\n\n\n",
         repeat("z", 497) + "\n" + repeat("w", 499) + "\n\n\n", false},
        {"exactly 2,000 chars", repeat("a", 999) + "\n" + repeat("b", 1000),
         repeat("a", 999) + "\n" + repeat("b", 1000), false},
        {"CRLF counted once after normalising", repeat("a", 999) + "\r\n" + repeat("b", 1000),
         repeat("a", 999) + "\n" + repeat("b", 1000), false},
        {"a line of 1,500 chars is not one line when it has another line", "x\n" + a1500,
         "x\n" + a1500, false},
        // Several lines, cut.
        {"two lines of 1,500 chars", a1500 + "\n" + b1500, a1500, true},
        {"2,500-char line then a short line", repeat("c", 2500) + "\nshort", repeat("c", 2000),
         true},
        {"2,001 chars cut back to the whole line", repeat("a", 999) + "\n" + repeat("b", 1001),
         repeat("a", 999), true},
        {"next char is a line feed: no cut back",
         repeat("a", 1000) + "\n" + repeat("b", 999) + "\nc",
         repeat("a", 1000) + "\n" + repeat("b", 999), true},
        {"kept part ends in a line feed before another", repeat("a", 1999) + "\n\nb",
         repeat("a", 1999), true},
        {"cut back then trailing line feeds removed",
         repeat("a", 10) + "\n\n\n" + repeat("b", 2500), repeat("a", 10), true},
        {"trailing spaces stay, only line feeds go", "a \n" + repeat("b", 2500) + "\nc", "a ",
         true},
        {"cut back to nothing", "\n" + repeat("x", 2500) + "\ny", "", true},
        {"Hangul lines", repeat("가", 1500) + "\n" + repeat("나", 1500), repeat("가", 1500), true},
        {"U+2029 as the line break", a1500 + "\u2029" + b1500, a1500, true},
    };
}

TEST(PrepareInput, Table) {
    for (const auto& c : prepare_cases()) {
        SCOPED_TRACE(c.name);
        const auto prepared = prepare_input(c.input);
        EXPECT_EQ(prepared.text, c.expected);
        EXPECT_EQ(prepared.truncated, c.truncated);
    }
}

// Checks properties that must hold for any input, whatever the table expects: no result exceeds
// the larger limit, and the output is valid UTF-8 even where the input was not.
TEST(PrepareInput, ResultIsBoundedAndValid) {
    for (const auto& c : prepare_cases()) {
        SCOPED_TRACE(c.name);
        const auto prepared = prepare_input(c.input);
        EXPECT_LE(char_count(prepared.text), core::text::multi_line_limit);
        EXPECT_EQ(core::text::first_invalid(prepared.text), std::string_view::npos);
    }
}

TEST(PrepareInput, InvalidBytesNeverCrash) {
    // Paired by index with the expected array below, so a new entry must go at the same position
    // in both. The loop takes its bound from this array alone.
    const std::string_view inputs[] = {
        "\xFF"sv,
        "회의\xE2\x82"sv,      // truncated 3-byte sequence at the end
        "\xC0\x8A"sv,          // overlong line feed is not a line feed
        "\xE0\x80\x8A"sv,      // overlong, 3 bytes
        "a\xED\xA0\x80\nb"sv,  // surrogate
        "\xF4\x90\x80\x80"sv,  // above U+10FFFF
        "\x80\x80\x80"sv,      // lone continuation bytes
    };
    // The number of U+FFFD follows the maximal ill-formed subpart. E2 82 is a good start of a
    // sequence that breaks off, so it gives one. In ED A0 80 the second byte is already not
    // allowed after ED, so each of the three bytes gives its own.
    const std::string_view expected[] = {
        "\uFFFD"sv,
        "회의\uFFFD"sv,
        "\uFFFD\uFFFD"sv,
        "\uFFFD\uFFFD\uFFFD"sv,
        "a\uFFFD\uFFFD\uFFFD\nb"sv,
        "\uFFFD\uFFFD\uFFFD\uFFFD"sv,
        "\uFFFD\uFFFD\uFFFD"sv,
    };
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        const auto prepared = prepare_input(inputs[i]);
        EXPECT_EQ(prepared.text, expected[i]) << show(inputs[i]);
        EXPECT_FALSE(prepared.truncated);
    }
    // Every byte value, alone and as the last byte of a text.
    for (int b = 0; b < 256; ++b) {
        // The count-and-character constructor makes a one-byte string even for 0, which a C string
        // could not carry. Lead bytes such as 0xEA leave an unfinished sequence at the very end of
        // the input.
        const std::string s(1, static_cast<char>(b));
        EXPECT_EQ(core::text::first_invalid(prepare_input(s).text), std::string_view::npos);
        EXPECT_EQ(core::text::first_invalid(prepare_input("가" + s).text), std::string_view::npos);
    }
}

// Pages of text are prepared in one pass: a quadratic implementation would not finish.
TEST(PrepareInput, LargeInputIsLinear) {
    // Each repeat is 10 characters, 8 of text plus CR LF, and 9 after normalising.
    const std::string big = repeat("가나다라 마바사\r\n", 200000);  // 2 million characters
    const auto prepared = prepare_input(big);
    EXPECT_TRUE(prepared.truncated);
    // 2,000 characters hold 222 whole lines of 9, which is 1,998, and two characters of the next.
    // The cut falls inside that line, so it goes back to the line feed before it, which is then
    // dropped: 221 lines with their line feed and one without.
    EXPECT_EQ(prepared.text, repeat("가나다라 마바사\n", 221) + "가나다라 마바사");
    const std::string line = repeat("한", 1000000);
    EXPECT_EQ(prepare_input(line).text, repeat("한", 500));
    // The two spaces between neighbouring letters become one and the outer ones go, leaving a
    // million letters and 999,999 spaces.
    EXPECT_EQ(collapse_ws(repeat(" a ", 1000000)).size(), 2 * 1000000 - 1);
    EXPECT_EQ(char_count(big), 2000000u);
    // Each of the 200,000 lines loses one character, the CR.
    EXPECT_EQ(char_count(normalize_input_chars(big)), 1800000u);  // CR LF → LF
}

}  // namespace
