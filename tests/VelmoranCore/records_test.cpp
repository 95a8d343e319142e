// Equality and hashing of the mirror records and enumerations: structural, field by
// field, with texts compared as canonically equivalent Unicode strings.
#include "VelmoranCore/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "VelmoranCore/ParseError.h"
#include "VelmoranCore/Text.h"
#include "samples.h"

namespace velmoran_core {
namespace {

using namespace testing_samples;

// 한 as one syllable, and as its three jamo.
const std::string kPrecomposed = "\xED\x95\x9C";                         // U+D55C
// Nine bytes against three for the same syllable. The escapes keep the two forms apart even if the
// source text itself gets normalised.
const std::string kDecomposed = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";  // U+1112 U+1161 U+11AB

// Equal values must hash alike or unordered containers lose them, so the three checks belong
// together. Both arguments need the same type T, whose std::hash is used.
template <class T>
void expectEqualAndSameHash(const T& a, const T& b) {
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(std::hash<T>{}(a), std::hash<T>{}(b));
}

TEST(CanonicalText, HangulSyllableAndJamoAreOneText) {
    ASSERT_NE(kPrecomposed, kDecomposed);
    EXPECT_TRUE(canonicallyEquivalent(kPrecomposed, kDecomposed));
    EXPECT_TRUE(canonicallyEquivalent(kPrecomposed + "국어", kDecomposed + "국어"));
    // The canonical form is the composed one. By the Hangul formula the jamo have indices 18, 0
    // and 4, and (18 * 21 + 0) * 28 + 4 = 10588, which added to U+AC00 gives U+D55C.
    EXPECT_EQ(canonicalForm(kDecomposed), kPrecomposed);
    // The syllable already has a final consonant, so the extra one cannot join it and stays a
    // separate character.
    EXPECT_FALSE(canonicallyEquivalent(kPrecomposed, "\xED\x95\x9C\xE1\x86\xA8"));  // 한 + ᆨ
    // Canonical equivalence does not skip spaces.
    EXPECT_FALSE(canonicallyEquivalent("회의", "회 의"));
    // é precomposed and as e + combining acute.
    EXPECT_TRUE(canonicallyEquivalent("caf\xC3\xA9", "cafe\xCC\x81"));
    // Ill-formed bytes compare without failing.
    EXPECT_TRUE(canonicallyEquivalent("\xFF", "\xFF"));
    // Were ill-formed bytes replaced by U+FFFD before comparing, these two would wrongly become
    // equal.
    EXPECT_FALSE(canonicallyEquivalent("\xFF", "\xFE"));
}

TEST(MirrorEquality, CanonicallyEquivalentTextsAnywhereInAValue) {
    expectEqualAndSameHash(ModelSegments{IntentKind::add, kPrecomposed, "내일", std::nullopt},
                           ModelSegments{IntentKind::add, kDecomposed, "내일", std::nullopt});
    expectEqualAndSameHash(CalendarRef{"id", kPrecomposed + "국", "", true},
                           CalendarRef{"id", kDecomposed + "국", "", true});

    // Inside optionals, sequences and payloads.
    SearchFields a{
        at(2025, 3, 3, 0, 0), at(2025, 3, 4, 0, 0), true,
        {kPrecomposed},       kPrecomposed,         CalendarRef{"id", kPrecomposed, "", true},
        SearchKind::events,   std::nullopt,         std::nullopt,
        SearchSort::ascending};
    // Starts as a copy, so the three texts changed below are the sole differences. The arrow on
    // calendar is valid because a was built with one.
    SearchFields b = a;
    b.keywords = {kDecomposed};
    b.calendarTag = kDecomposed;
    b.calendar->name = kDecomposed;
    expectEqualAndSameHash(a, b);
    expectEqualAndSameHash(Intent{Intent::Search{a}}, Intent{Intent::Search{b}});

    expectEqualAndSameHash(ParseError(ParseError::Kind::InvalidContext, kPrecomposed),
                           ParseError(ParseError::Kind::InvalidContext, kDecomposed));

    // A lookup needs the same hash to reach the bucket and then equality to match, so this tests
    // the two working together.
    std::unordered_set<ModelSegments> set;
    set.insert(ModelSegments{IntentKind::add, kPrecomposed, "", std::nullopt});
    EXPECT_EQ(set.count(ModelSegments{IntentKind::add, kDecomposed, "", std::nullopt}), 1u);
}

TEST(MirrorEquality, EveryFieldAndCaseCounts) {
    struct Case {
        const char* name;
        std::function<bool()> equal;
    };
    const ParseContext base = context();
    // Returns true when the change went unnoticed, that is, when the altered copy still equals
    // base. The cases below therefore expect false.
    const auto differs = [&base](std::function<void(ParseContext&)> change) {
        ParseContext other = base;
        change(other);
        return base == other;
    };
    // The two shown keys are what swapped reverses; the rest of the day stays the same.
    const FreeDay day{date(2025, 3, 3), TimeWindow{540, 1080}, {}, {"a", "b"}, {}, 0};
    FreeDay swapped = day;
    swapped.shownEventKeys = {"b", "a"};
    const std::vector<SearchHit> hits{SearchHit{"a", date(2025, 3, 3)}};

    const Case cases[] = {
        {"defaultDurationMinutes absent vs 0",
         [&] {
             // base holds 60. Absent and 0 are each compared with it, and the case fails if either
             // passes for equal.
             return differs([](ParseContext& c) { c.defaultDurationMinutes = std::nullopt; }) ||
                    differs([](ParseContext& c) { c.defaultDurationMinutes = 0; });
         }},
        {"the last field",
         [&] { return differs([](ParseContext& c) { c.defaultFreeMinutes = 30; }); }},
        {"a nested byte", [&] { return differs([](ParseContext& c) { c.now.time.minute = 1; }); }},
        {"a calendar's flag",
         [&] { return differs([](ParseContext& c) { c.calendars[1].writable = false; }); }},
        {"the scope's case",
         [&] {
             return differs([](ParseContext& c) { c.scope = InputScope{InputScope::AddOnly{}}; });
         }},
        {"the order of a sequence", [&] { return day == swapped; }},
        {"events vs count with the same hits",
         [&] {
             // Both alternatives carry the same hits, so comparing the payload without the case
             // would call them equal.
             return SearchOutcome{SearchOutcome::Events{hits}} ==
                    SearchOutcome{SearchOutcome::Count{hits}};
         }},
        {"allDay vs timed on the same dates",
         [] {
             // Midnight to midnight covers the same span as the all-day event, yet the two timings
             // must stay distinct.
             return allDay(date(2025, 3, 3), date(2025, 3, 4)) ==
                    timed(at(2025, 3, 3, 0, 0), at(2025, 3, 4, 0, 0));
         }},
        {"truncated",
         [&] {
             return SearchOutcome{SearchOutcome::FreeTime{{day}, true}} ==
                    SearchOutcome{SearchOutcome::FreeTime{{day}, false}};
         }},
        {"the kind of a ParseError",
         [] {
             return ParseError(ParseError::Kind::InvalidContext, "x") ==
                    ParseError(ParseError::Kind::DateOutOfRange, "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.equal());
    }
    // The counterpart to the cases above: an equality that always answered false would pass them
    // but fail here. It also shows that base was not altered through the copies.
    expectEqualAndSameHash(base, context());
    expectEqualAndSameHash(swapped, swapped);
}

TEST(MirrorHash, FollowsTheCaseAndTheFields) {
    // Not required to differ, but a hash that ignored a field or the case would collide here.
    const std::vector<SearchHit> hits{SearchHit{"a", date(2025, 3, 3)}};
    // A hash over the hits alone would give one number for both, since just the case differs.
    EXPECT_NE(std::hash<SearchOutcome>{}(SearchOutcome{SearchOutcome::Events{hits}}),
              std::hash<SearchOutcome>{}(SearchOutcome{SearchOutcome::Count{hits}}));
    // These contexts differ in the default calendar alone, "work" against none.
    EXPECT_NE(std::hash<ParseContext>{}(context()),
              std::hash<ParseContext>{}(context(InputScope{InputScope::Full{}}, std::nullopt)));
    // Neither scope is given a field, so the case is all that can tell the hashes apart.
    EXPECT_NE(std::hash<InputScope>{}(InputScope{InputScope::AddOnly{}}),
              std::hash<InputScope>{}(InputScope{InputScope::SearchOnly{}}));
}

TEST(ParseErrorDescription, RendersTheCaseAndTheQuotedDetail) {
    struct Case {
        ParseError::Kind kind;
        std::string detail;
        std::string description;
    };
    // Quotes, backslashes and control characters are escaped while Hangul stays as it is. The
    // numbers in braces are code points, not bytes: C2 85 decodes to 2 * 64 + 5 = 133, written as
    // 85 in hexadecimal. The third detail needs its length of 33 because it contains a NUL.
    const Case cases[] = {
        {ParseError::Kind::InvalidContext, "기본 캘린더가 목록에 없습니다",
         "VelmoranCore.ParseError.InvalidContext(detail: \"기본 캘린더가 목록에 없습니다\")"},
        {ParseError::Kind::InvalidDateTime, "",
         "VelmoranCore.ParseError.InvalidDateTime(detail: \"\")"},
        {ParseError::Kind::DateOutOfRange, std::string("줄\n\"따옴표\" '하나' \\ \r\t\0끝", 33),
         "VelmoranCore.ParseError.DateOutOfRange(detail: \"줄\\n\\\"따옴표\\\" \\'하나\\' \\\\ "
         "\\r\\t\\0끝\")"},
        {ParseError::Kind::InvalidContext, "\x1B\x7F\xC2\x85",
         "VelmoranCore.ParseError.InvalidContext(detail: \"\\u{1B}\\u{7F}\\u{85}\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const ParseError error(c.kind, c.detail);
        EXPECT_EQ(error.errorDescription(), c.description);
        // A C string comparison suffices even for the detail with a NUL, because the description
        // holds a backslash and a zero digit in its place.
        EXPECT_STREQ(error.what(), c.description.c_str());
        // The detail itself is kept unescaped; escaping belongs to the description.
        EXPECT_EQ(error.detail(), c.detail);
    }
}

}  // namespace
}  // namespace velmoran_core
