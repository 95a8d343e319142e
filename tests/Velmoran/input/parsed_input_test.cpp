// The reading's records: equality over every field, the assumption names, and the line text
// operations of a paste.
#include <gtest/gtest.h>

#include "TestInstants.h"
#include "input/ParsedInput.h"

namespace velmoran {
namespace {

using testsupport::utc;

// Blank lines go only from the two ends. The lines that remain are divided into the first one and
// the rest, and blank lines between them are kept.
TEST(PasteSplit, SplitsMixedLineEndsAndDropsLeadingAndTrailingBlankLines) {
    // An empty line, two spaces, "abc ", an empty line, "def", one space; CR LF after the
    // first, third and fourth lines, bare LF after the others.
    const QString text = QStringLiteral("\r\n  \nabc \r\n\r\ndef\n ");
    const PasteSplit lines = splitPaste(text);
    // Lines are tested for blankness but not trimmed, so "abc " keeps its trailing space.
    EXPECT_EQ(lines.first, QStringLiteral("abc "));
    // The empty entry is the blank line between the two texts. It also shows that CR LF counts as
    // one break: if CR and LF each ended a line, three empty entries would stand before "def".
    EXPECT_EQ(lines.rest, (QStringList{QString(), QStringLiteral("def")}));
}

TEST(PasteSplit, TextOfOnlyWhiteSpaceGivesNothing) {
    // CR LF, a bare CR and a bare LF cut this text into four lines, the last one empty. All four
    // are blank, so there is no first line to give.
    const PasteSplit lines = splitPaste(QStringLiteral(" \t\r\n\t  \r \n"));
    EXPECT_TRUE(lines.first.isEmpty());
    EXPECT_TRUE(lines.rest.isEmpty());
    EXPECT_EQ(splitPaste(QString()), PasteSplit{});
}

TEST(PasteSplit, OneLineAndBareCarriageReturns) {
    EXPECT_EQ(splitPaste(QStringLiteral("금요일 3시")),
              (PasteSplit{QStringLiteral("금요일 3시"), {}}));
    // Two bare carriage returns in a row are two breaks, so the empty line between "b" and "c"
    // stays in the rest.
    EXPECT_EQ(
        splitPaste(QStringLiteral("a\rb\r\rc")),
        (PasteSplit{QStringLiteral("a"), {QStringLiteral("b"), QString(), QStringLiteral("c")}}));
}

// Blankness follows Unicode spaces, not just ASCII ones. The ideographic space line and the
// no-break space line are both dropped from the ends, which leaves "x" alone.
TEST(PasteSplit, LineBreaksAreNotSpacesButWideSpacesAre) {
    // U+3000 is a space of the Korean typewriter; a line of it is blank.
    EXPECT_EQ(splitPaste(QStringLiteral("\u3000\nx\n\u00a0")),
              (PasteSplit{QStringLiteral("x"), {}}));
    // U+2028 must count as a character left on the line. QString::trimmed() would strip it, so a
    // blank test built on that call alone would give 0 here.
    EXPECT_EQ(nonBlankLineCount({QStringLiteral("\u2028")}), 1);
}

TEST(WholeInputText, JoinsPastedLinesWithLineFeeds) {
    EXPECT_EQ(wholeInputText(QStringLiteral("a"), {}), QStringLiteral("a"));
    // Each further line brings one line feed, even an empty one: three lines after "a" give three
    // line feeds, two of them side by side.
    EXPECT_EQ(
        wholeInputText(QStringLiteral("a"), {QStringLiteral("b"), QString(), QStringLiteral("c")}),
        QStringLiteral("a\nb\n\nc"));
    // An empty first line still gets its separator, so one empty further line yields a single line
    // feed and not an empty text.
    EXPECT_EQ(wholeInputText(QString(), {QString()}), QStringLiteral("\n"));
}

TEST(NonBlankLineCount, CountsLinesWithCharactersLeftAfterTrimming) {
    // The empty line and the single space do not count, while "x" and the tab followed by "y" do,
    // which gives 2.
    EXPECT_EQ(nonBlankLineCount(
                  {QString(), QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("\ty")}),
              2);
    EXPECT_EQ(nonBlankLineCount({}), 0);
}

TEST(InputAssumption, RawValuesAreTheCaseNamesInDeclarationOrder) {
    const auto cases = allCases<InputAssumption>();
    // This is an assertion because the index 19 below would run past the end of a shorter list.
    ASSERT_EQ(cases.size(), 27u);
    EXPECT_EQ(cases.front(), InputAssumption::meridiemGuessed);
    // The checks at both ends would miss a reordering between them; this one pins a place in the
    // middle, so a case moved across it is noticed.
    EXPECT_EQ(cases[19], InputAssumption::nonexistentTimeShifted);
    EXPECT_EQ(cases.back(), InputAssumption::inputTruncated);
    // The round trip also proves the names distinct: if two cases shared a name, one of them would
    // come back as the other.
    for (const InputAssumption assumption : cases) {
        EXPECT_EQ(fromRawValue<InputAssumption>(rawValue(assumption)), assumption);
    }
    EXPECT_EQ(rawValue(InputAssumption::meridiemGuessed), QStringLiteral("meridiemGuessed"));
}

// Lookup is by exact match. A different capital, an empty name or a trailing space gives no case,
// with no trimming or folding to rescue it.
TEST(InputAssumption, OnlyTheExactNameMakesACase) {
    EXPECT_EQ(fromRawValue<InputAssumption>(u"vagueTime"), InputAssumption::vagueTime);
    EXPECT_EQ(fromRawValue<InputAssumption>(u"VagueTime"), std::nullopt);
    EXPECT_EQ(fromRawValue<InputAssumption>(u""), std::nullopt);
    EXPECT_EQ(fromRawValue<InputAssumption>(u"vagueTime "), std::nullopt);
}

// Builds a new event on each call and leaves the fields not set here at their defaults, so a test
// can change one field and compare with an untouched copy.
ParsedEvent sampleEvent() {
    ParsedEvent event;
    event.title = QStringLiteral("스프린트 리뷰");
    event.times = EventTimes::timed(utc("2026-03-06T06:00:00Z"), utc("2026-03-06T07:00:00Z"));
    event.timeSpecified = true;
    return event;
}

TEST(ParsedInput, AssumptionOrderCounts) {
    ParsedInput a{ParsedIntent::add(sampleEvent()),
                  {InputAssumption::meridiemGuessed, InputAssumption::defaultDuration},
                  QString()};
    ParsedInput b = a;
    EXPECT_EQ(a, b);
    // Both readings still hold the same two assumptions; only their order differs, and that is
    // enough to make them unequal.
    std::swap(b.assumptions[0], b.assumptions[1]);
    EXPECT_NE(a, b);
}

TEST(ParsedInput, EveryFieldCounts) {
    const ParsedInput base{ParsedIntent::add(sampleEvent()), {}, QStringLiteral("m")};
    ParsedInput other = base;
    other.modelText = QStringLiteral("n");
    EXPECT_NE(base, other);

    // The event is built anew before each change below, so each inequality rests on a single field
    // and cannot be carried by an earlier change.
    ParsedEvent event = sampleEvent();
    event.location = QString();  // present but empty is not absent
    EXPECT_NE(ParsedIntent::add(event), ParsedIntent::add(sampleEvent()));
    event = sampleEvent();
    event.durationSpecified = true;
    EXPECT_NE(ParsedIntent::add(event), ParsedIntent::add(sampleEvent()));
    event = sampleEvent();
    // A recurrence with default contents is still present, so it differs from an event that has
    // none.
    event.recurrence = InputRecurrence{};
    EXPECT_NE(ParsedIntent::add(event), ParsedIntent::add(sampleEvent()));
}

TEST(ParsedIntent, CasesDifferAndUnknownEqualsUnknown) {
    EXPECT_EQ(ParsedIntent::unknown(), ParsedIntent::unknown());
    EXPECT_EQ(ParsedIntent(), ParsedIntent::unknown());
    EXPECT_NE(ParsedIntent::search(SearchQuery{}), ParsedIntent::unknown());
    // The case itself is compared: an empty payload does not make an add or a search equal to
    // unknown.
    EXPECT_NE(ParsedIntent::add(ParsedEvent{}), ParsedIntent::unknown());
    SearchQuery query;
    query.sort = SearchQuery::Sort::descending;
    EXPECT_NE(ParsedIntent::search(query), ParsedIntent::search(SearchQuery{}));
    // The accessors return a pointer that is null when the intent holds another case, so callers
    // have to test it before reading. Here it is used only while the temporary intent is alive.
    ASSERT_NE(ParsedIntent::search(query).query(), nullptr);
    EXPECT_EQ(ParsedIntent::search(query).event(), nullptr);
}

TEST(EventTimes, AllDayAndTimedOverTheSameInstantsDiffer) {
    const QDateTime start = utc("2026-03-05T15:00:00Z");
    const QDateTime end = utc("2026-03-06T15:00:00Z");
    // Start and end are the same 24 hours on both sides, so only the all-day or timed kind can
    // tell them apart.
    EXPECT_NE(EventTimes::allDay(start, end), EventTimes::timed(start, end));
    EXPECT_EQ(EventTimes::allDay(start, end), EventTimes::allDay(start, end));
}

TEST(ParseScope, ComparesCaseAndPayload) {
    const QDateTime day = utc("2026-03-05T15:00:00Z");
    // A default scope is the full one.
    EXPECT_EQ(ParseScope{}, ParseScope{ParseScope::Full{}});
    EXPECT_NE(ParseScope{ParseScope::AddOnly{}}, ParseScope{ParseScope::SearchOnly{}});
    EXPECT_EQ(ParseScope{ParseScope::FixedDate{day}}, ParseScope{ParseScope::FixedDate{day}});
    // The dates are compared as instants: one second apart is already another scope, even with the
    // same day meant.
    EXPECT_NE(ParseScope{ParseScope::FixedDate{day}},
              ParseScope{ParseScope::FixedDate{day.addSecs(1)}});
    // The payload's own equality is used, so the kind of the times counts here too, although both
    // span the same instants.
    EXPECT_NE(ParseScope{ParseScope::HashtagOnly{EventTimes::allDay(day, day.addDays(1))}},
              ParseScope{ParseScope::HashtagOnly{EventTimes::timed(day, day.addDays(1))}});
}

TEST(ModelOutput, AbsentLocationDiffersFromEmpty) {
    const ModelOutput output{QStringLiteral("add"), QStringLiteral("회의"), QStringLiteral("내일"),
                             std::nullopt};
    ModelOutput other = output;
    // Assigning a null QString fills the optional. It now holds an empty text, which is not the
    // same as holding nothing.
    other.location = QString();
    EXPECT_NE(output, other);
    EXPECT_EQ(output, (ModelOutput{QStringLiteral("add"), QStringLiteral("회의"),
                                   QStringLiteral("내일"), std::nullopt}));
}

}  // namespace
}  // namespace velmoran
