// Hashtags: finding them with byte offsets, rewriting the line for the rule parser, and
// matching a tag to the calendars of the context.
#include "parse/hashtag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse/calendar.h"
#include "test_values.h"

namespace core::parse {
namespace {

// "tag@start-end" per span, space-separated.
std::string describe(const std::vector<HashtagSpan>& spans) {
    std::string out;
    for (const HashtagSpan& s : spans) {
        // The separator goes before every span but the first, so an empty list gives an empty
        // string, which is what the rows without a tag expect.
        if (!out.empty()) out += ' ';
        // The start is the offset of the "#" and the end is exclusive, while the tag text leaves
        // the "#" out: "#a#b c" gives "a@0-2 b@2-4".
        out += s.tag + "@" + std::to_string(s.start) + "-" + std::to_string(s.end);
    }
    return out;
}

using test_values::calendar;

// Without a default id the context has no default calendar, so a name borne by several calendars
// cannot be settled by account. Both arguments are taken by value and moved in; the other fields
// of the context keep their initial values.
ParseContext context_with(std::vector<CalendarRef> calendars,
                          std::optional<std::string> default_id = std::nullopt) {
    ParseContext context;
    context.calendars = std::move(calendars);
    context.defaultCalendarId = std::move(default_id);
    return context;
}

// ---------------------------------------------------------------------------------------
// find_hashtags

TEST(FindHashtags, SpansWithByteOffsets) {
    struct Case {
        const char* text;
        const char* spans;
    };
    // Offsets count UTF-8 bytes, and a Hangul syllable takes three. In "C#스터디 #업무" the first word
    // is 2 + 9 = 11 bytes and the space is byte 11, so the tag runs from 12 to 12 + 1 + 6 = 19. A
    // "#" opens a tag at the start of a word or right after another tag, and it needs at least one
    // character after it: in "##a" the first one yields nothing and the span starts at 1.
    const Case cases[] = {
        {"#업무 회의", "업무@0-7"},
        {"회의 #업무", "업무@7-14"},
        {"내일 #업무#개인 회의", "업무@7-14 개인@14-21"},
        {"#a#b c", "a@0-2 b@2-4"},
        {"##a", "a@1-3"},
        {"a#b", ""},  // inside a word: text
        {"C#스터디 #업무", "업무@12-19"},
        {"회의 #업무, 내일", "업무,@7-15"},  // punctuation stays in the tag
        {"#a!?", "a!?@0-4"},
        {"C#", ""},
        {"x #", ""},
        {"# a", ""},
        {"#", ""},
        {"", ""},
        {"\uFF03업무 회의", ""},  // the fullwidth number sign opens nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(find_hashtags(c.text)), c.spans);
    }
}

TEST(FindHashtags, TagEndsAtAnyWhiteSpaceCharacter) {
    // The ends are one, two or three bytes long in UTF-8, so looking at single ASCII bytes is not
    // enough to find where a tag stops.
    const char* ends[] = {" ",      "\t",     "\n",     "\r",     "\u00A0", "\u0085",
                          "\u1680", "\u2003", "\u2028", "\u202F", "\u205F", "\u3000"};
    for (const char* end : ends) {
        const std::string text = std::string("#업무") + end + "회의";
        SCOPED_TRACE(text);
        // The end stays 7 whatever the length of the white space, because the character that
        // closes the tag is not part of the span.
        EXPECT_EQ(describe(find_hashtags(text)), "업무@0-7");
    }
    // Invisible characters that are not whitespace belong to the tag.
    EXPECT_EQ(describe(find_hashtags("#a\u200Bb c")), "a\u200Bb@0-6");
    // U+FEFF takes three bytes in UTF-8, so the tag ends at 1 + 1 + 3 = 5.
    EXPECT_EQ(describe(find_hashtags("#a\uFEFF")), "a\uFEFF@0-5");
}

// Scanning has to step over a broken byte alone. In the first text the bytes after "#a" are E3,
// then E3 80 80 for the space; trusting the first E3 to announce a three-byte character would
// swallow part of the space and run the tag on into "b".
TEST(FindHashtags, IllFormedBytesStayInTheTagAndNeverHideWhiteSpace) {
    // A stray lead byte before an ideographic space: the space still ends the tag.
    EXPECT_EQ(describe(find_hashtags("#a\xE3\u3000b")), "a\xE3@0-3");
    // FF and FE never occur in well-formed UTF-8; each counts as one byte of the tag, so the space
    // at offset 3 ends it.
    EXPECT_EQ(describe(find_hashtags("#\xFF\xFE x")), "\xFF\xFE@0-3");
    // A truncated whitespace sequence at the end is no whitespace.
    EXPECT_EQ(describe(find_hashtags("#a\xE3\x80")), "a\xE3\x80@0-4");
}

// ---------------------------------------------------------------------------------------
// rewrite

TEST(Rewrite, ReplacesSpansAndCollapsesWhiteSpace) {
    struct Case {
        const char* text;
        // One flag per span, in the order of the spans: true puts the tag's word in place of the
        // span, without its "#", and false removes the span. A span past the last flag keeps its
        // "#" as plain text.
        std::vector<bool> keep;
        const char* expected;
    };
    const Case cases[] = {
        {"#업무 회의", {false}, "회의"},
        {"#업무 회의", {true}, "업무 회의"},
        {"회의 #업무 내일", {false}, "회의 내일"},
        {"회의 #업무 내일", {true}, "회의 업무 내일"},
        {"#a#b c", {false, false}, "c"},
        {"#a#b c", {true, false}, "a c"},
        {"#a#b c", {false, true}, "b c"},
        // Only as many spans as there are flags; the rest of the text is copied as it is.
        {"x #a #b  y", {true}, "x a #b y"},
        {"x #a #b  y", {}, "x #a #b y"},
        {"  회의 \u3000 내일\t", {}, "회의 내일"},
        {"", {}, ""},
        {"#업무", {false}, ""},
        // A line break only at the ends leaves one line.
        {"회의 #업무\n", {false}, "회의"},
        {"\n회의 #업무", {false}, "회의"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The spans are offsets into this very text, so they must be found in the same string that
        // is handed to rewrite.
        const std::vector<HashtagSpan> spans = find_hashtags(c.text);
        EXPECT_EQ(rewrite(c.text, spans, c.keep), c.expected);
    }
}

TEST(Rewrite, PastedLinesKeepTheirBreaks) {
    struct Case {
        const char* text;
        std::vector<bool> keep;
        const char* expected;
    };
    const Case cases[] = {
        {"팀 회의\n일시:  내일 #업무 3시\n장소: 강남역",
         {false},
         "팀 회의\n일시: 내일 3시\n장소: 강남역"},
        {"\n\n 팀 회의\n#업무 \n\n메모  둘 \n\n", {true}, "팀 회의\n업무\n\n메모 둘"},
        // A line left empty by the rewrite stays between others, and goes at the ends.
        {"회의\n#업무\n메모", {false}, "회의\n\n메모"},
        {"#업무\n회의\n메모 #개인", {false, false}, "회의\n메모"},
        {"a\u3000 b\n\tc", {}, "a b\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rewrite(c.text, find_hashtags(c.text), c.keep), c.expected);
    }
}

TEST(Rewrite, SpansOutsideTheTextAreClamped) {
    // The text is two bytes long, so the first span ends far past it, and the second starts before
    // the first. These spans are made by hand, as find_hashtags would not return them for this
    // text.
    const std::vector<HashtagSpan> spans{{"a", 2, 40}, {"b", 1, 3}};
    // "xy" comes out whole and once, although the second span covers its last byte. The kept words
    // are set apart by spaces that the text itself does not hold.
    EXPECT_EQ(rewrite("xy", spans, {true, true}), "xy a b");
}

// ---------------------------------------------------------------------------------------
// prepare: which modes keep the first tag's word

TEST(RewriteHashtags, KeepsTheFirstTagAsTheModeDecides) {
    const ParseContext writable = context_with({calendar("w", "업무", "A")});
    // The fourth argument makes the calendar read-only. This is the context on which the two
    // keeping modes differ: no writable calendar bears the name, so keepIfNoWritable leaves the
    // word, but the name is known, so keepIfUnknown drops it.
    const ParseContext read_only = context_with({calendar("r", "업무", "A", false)});
    const ParseContext none = context_with({calendar("h", "개인", "A")});
    // Names are compared with letter case, so "#Work" is unknown here and both keeping modes leave
    // its word in the text.
    const ParseContext work_lower = context_with({calendar("w", "work", "A")});
    struct Case {
        const char* text;
        const ParseContext* context;
        const char* keep_if_no_writable;
        const char* keep_if_unknown;
        const char* drop_all;
    };
    // Only the first tag is looked up. In "#업무 #없는이름 회의" it names a writable calendar and goes,
    // and the unknown second tag goes too instead of taking its place.
    const Case cases[] = {
        {"#업무 회의", &writable, "회의", "회의", "회의"},
        {"#업무 회의", &read_only, "업무 회의", "회의", "회의"},
        {"회의 #없는이름", &none, "회의 없는이름", "회의 없는이름", "회의"},
        {"#Work 회의", &work_lower, "Work 회의", "Work 회의", "회의"},
        // Only the first tag may stay; the others always go.
        {"#a#b c", &none, "a c", "a c", "c"},
        {"#업무 #없는이름 회의", &writable, "회의", "회의", "회의"},
        // Without spans the whitespace is still collapsed.
        {"  회의   내일 ", &none, "회의 내일", "회의 내일", "회의 내일"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<HashtagSpan> spans = find_hashtags(c.text);
        EXPECT_EQ(rewrite_hashtags(c.text, spans, HashtagMode::keepIfNoWritable, *c.context),
                  c.keep_if_no_writable);
        EXPECT_EQ(rewrite_hashtags(c.text, spans, HashtagMode::keepIfUnknown, *c.context),
                  c.keep_if_unknown);
        EXPECT_EQ(rewrite_hashtags(c.text, spans, HashtagMode::dropAll, *c.context), c.drop_all);
    }
}

TEST(RewriteHashtags, SameNameCalendarsThatCannotBeResolvedStillDropTheTag) {
    // An ambiguous name is a calendar name all the same: the word leaves the text.
    const ParseContext context =
        context_with({calendar("a", "업무", "A"), calendar("b", "업무", "B")});
    const char* text = "#업무 회의";
    // The keep decision asks only whether a writable calendar bears the name, not whether
    // match_calendar could choose one. For two such calendars without a default id, match_calendar
    // answers ambiguous.
    EXPECT_EQ(rewrite_hashtags(text, find_hashtags(text), HashtagMode::keepIfNoWritable, context),
              "회의");
}

// ---------------------------------------------------------------------------------------
// match_calendar

TEST(MatchCalendar, Outcomes) {
    using Kind = MatchOutcome::Kind;
    const CalendarRef work_a = calendar("wa", "업무", "A");
    const CalendarRef work_b = calendar("wb", "업무", "B");
    // Shares both name and account with work_a, so only the id tells the two apart and the account
    // cannot settle a choice between them.
    const CalendarRef work_a2 = calendar("wa2", "업무", "A");
    const CalendarRef work_ro = calendar("wr", "업무", "A", false);
    const CalendarRef home_a = calendar("ha", "개인", "A");
    const CalendarRef home_c = calendar("hc", "개인", "C");
    struct Case {
        const char* label;
        std::string name;
        std::vector<CalendarRef> calendars;
        // Used only when several candidates remain. The default calendar need not bear the name
        // itself, since its account is what counts: "ha" is called 개인 yet selects the 업무 calendar
        // of account A.
        std::optional<std::string> default_id;
        // When false, read-only calendars leave the candidates before they are counted. If nothing
        // else bore the name, the outcome is readOnly rather than noSuchCalendar.
        bool include_read_only;
        Kind kind;
        // Set for matched and matchedByAccount, empty for the other kinds.
        std::optional<CalendarRef> chosen;
    };
    // With several candidates, a default that is itself one of them wins, even if another shares
    // its account. Otherwise exactly one candidate must lie in the default's account. With work_ro
    // left out, the candidates are in accounts B and C while "ha" is in A, so the result is
    // ambiguous; with it counted, work_ro is the one in A and is chosen.
    const Case cases[] = {
        {"no calendar bears the name", "업무", {home_a}, {}, false, Kind::noSuchCalendar, {}},
        {"no calendars at all", "업무", {}, {}, true, Kind::noSuchCalendar, {}},
        {"letter case counts",
         "Work",
         {calendar("w", "work", "A")},
         {},
         true,
         Kind::noSuchCalendar,
         {}},
        {"nothing is trimmed", " 업무", {work_a}, {}, true, Kind::noSuchCalendar, {}},
        {"one writable", "업무", {home_a, work_a}, {}, false, Kind::matched, work_a},
        {"read-only excluded", "업무", {work_ro}, {}, false, Kind::readOnly, {}},
        {"read-only included", "업무", {work_ro}, {}, true, Kind::matched, work_ro},
        {"read-only dropped, one writable left",
         "업무",
         {work_ro, work_b},
         {},
         false,
         Kind::matched,
         work_b},
        {"read-only counted makes two", "업무", {work_ro, work_b}, {}, true, Kind::ambiguous, {}},
        {"two, no default", "업무", {work_a, work_b}, {}, false, Kind::ambiguous, {}},
        {"two, default in account A",
         "업무",
         {work_a, work_b, home_a},
         "ha",
         false,
         Kind::matchedByAccount,
         work_a},
        {"two, default in account B order kept",
         "업무",
         {work_b, work_a, home_c, calendar("hb", "개인", "B")},
         "hb",
         false,
         Kind::matchedByAccount,
         work_b},
        {"two, default in account C",
         "업무",
         {work_a, work_b, home_c},
         "hc",
         false,
         Kind::ambiguous,
         {}},
        {"default is a candidate, another shares its account",
         "업무",
         {work_a2, work_b, work_a},
         "wa",
         false,
         Kind::matchedByAccount,
         work_a},
        {"two candidates in the default's account",
         "업무",
         {work_a, work_a2, work_b, home_a},
         "ha",
         false,
         Kind::ambiguous,
         {}},
        {"default id names no calendar",
         "업무",
         {work_a, work_b},
         "zz",
         false,
         Kind::ambiguous,
         {}},
        {"read-only candidate in the default's account is not counted",
         "업무",
         {work_ro, work_b, calendar("wc", "업무", "C"), home_a},
         "ha",
         false,
         Kind::ambiguous,
         {}},
        {"read-only candidate counted in the default's account",
         "업무",
         {work_ro, work_b, home_a},
         "ha",
         true,
         Kind::matchedByAccount,
         work_ro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const MatchOutcome outcome =
            match_calendar(c.name, c.calendars, c.default_id, c.include_read_only);
        EXPECT_EQ(outcome.kind, c.kind);
        // The kind alone would not tell which of several calendars was picked.
        EXPECT_EQ(outcome.calendar, c.chosen);
    }
}

// ---------------------------------------------------------------------------------------
// assign_calendar

TEST(AssignCalendar, TagCalendarAndAssumptions) {
    using A = Assumption;
    const CalendarRef work_a = calendar("wa", "업무", "A");
    const CalendarRef work_b = calendar("wb", "업무", "B");
    const CalendarRef work_ro = calendar("wr", "업무", "A", false);
    const CalendarRef home_a = calendar("ha", "개인", "A");
    struct Case {
        const char* text;
        ParseContext context;
        bool include_read_only;
        // The first tag's name, reported even when no calendar could be chosen for it; empty only
        // when the text has no tag.
        std::optional<std::string> tag;
        std::optional<CalendarRef> chosen;
        // Notes in the order they are added: the one on extra tags comes before the one on the
        // match. "#a#b c" without calendars gives extraHashtagIgnored, then unknownCalendarTag. A
        // plain match adds no note.
        std::vector<Assumption> appended;
    };
    const Case cases[] = {
        {"회의", context_with({work_a}), false, {}, {}, {}},
        {"#업무 회의", context_with({work_a}), false, "업무", work_a, {}},
        {"#업무 회의", context_with({work_ro}), false, "업무", {}, {A::readOnlyCalendarTag}},
        {"#업무 회의", context_with({work_ro}), true, "업무", work_ro, {}},
        {"회의 #없는이름", context_with({work_a}), false, "없는이름", {}, {A::unknownCalendarTag}},
        {"#a#b c",
         context_with({}),
         true,
         "a",
         {},
         {A::extraHashtagIgnored, A::unknownCalendarTag}},
        {"#업무 #개인",
         context_with({work_a, home_a}),
         false,
         "업무",
         work_a,
         {A::extraHashtagIgnored}},
        {"#업무",
         context_with({work_a, work_b, home_a}, "ha"),
         false,
         "업무",
         work_a,
         {A::duplicateCalendarByAccount}},
        {"#업무",
         context_with({work_a, work_b}),
         false,
         "업무",
         {},
         {A::duplicateCalendarUnresolved}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list starts with an unrelated entry, because assign_calendar must append to what
        // earlier steps recorded and not clear or reorder it.
        std::vector<Assumption> assumptions{A::meridiemGuessed};
        const CalendarAssignment got =
            assign_calendar(find_hashtags(c.text), c.context, c.include_read_only, assumptions);
        EXPECT_EQ(got.calendar_tag, c.tag);
        EXPECT_EQ(got.calendar, c.chosen);
        std::vector<Assumption> expected{A::meridiemGuessed};
        // Vectors compare element by element, so the order of the appended notes is checked as
        // well as their presence.
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(assumptions, expected);
    }
}

}  // namespace
}  // namespace core::parse
