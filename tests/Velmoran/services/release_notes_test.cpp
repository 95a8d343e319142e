/*
 * Checks the path from a release notes document to the text on screen. Version strings are parsed
 * into numbers that compare and hash by value; those numbers then pick which releases lie between
 * the last seen version and the current one. The JSON side is strict, so one malformed entry
 * rejects the whole document, and the bundled document has to pass the same decoder. Dates and
 * item texts are turned into display form last, and input they cannot interpret is shown as it was
 * written. The tests share no state; small helpers build versions and releases for them.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "services/AppVersionNumber.h"
#include "services/ReleaseItemText.h"
#include "services/ReleaseNotes.h"

namespace velmoran {
namespace {

// A string that does not parse is recorded as a failure, and the test goes on with a default
// number. ASSERT_TRUE cannot be used here because it returns without a value.
AppVersionNumber version(const char* text) {
    const std::optional<AppVersionNumber> parsed = AppVersionNumber::parse(QString::fromUtf8(text));
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(AppVersionNumber{});
}

TEST(AppVersionNumber, ParsesOneToFourPiecesOfAsciiDigits) {
    // An empty optional marks text that must be refused. The two long numbers sit on either side
    // of the qint64 limit: the largest value is accepted, and one more is refused instead of
    // wrapping round.
    const struct {
        const char* text;
        std::optional<std::vector<qint64>> parts;
    } cases[] = {
        {"1.2.3", std::vector<qint64>{1, 2, 3}},
        {" 2.0 ", std::vector<qint64>{2, 0}},
        {"\t1.4\u00a0\u3000", std::vector<qint64>{1, 4}},  // tab and Unicode spaces are blanks
        {"01.002", std::vector<qint64>{1, 2}},
        {"1.2.3.4", std::vector<qint64>{1, 2, 3, 4}},
        {"9223372036854775807", std::vector<qint64>{9223372036854775807}},
        {"1.2.3.4.5", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"v1.2", std::nullopt},
        {"1.2-beta", std::nullopt},
        {"1.2\n", std::nullopt},  // line breaks are not trimmed
        {"", std::nullopt},
        {"+1.2", std::nullopt},
        {"1. 2", std::nullopt},
        {"1.\u0663", std::nullopt},  // a non-ASCII digit
        {"9223372036854775808", std::nullopt},
        {"1.3 beta", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<AppVersionNumber> parsed =
            AppVersionNumber::parse(QString::fromUtf8(c.text));
        // This has to stop the test on a mismatch: the comparison below dereferences c.parts
        // whenever parsing succeeded.
        ASSERT_EQ(parsed.has_value(), c.parts.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->parts, *c.parts) << c.text;
        }
    }
    // The description is rebuilt from the parsed numbers, so the leading zero is gone.
    EXPECT_EQ(version("01.2").description(), QStringLiteral("1.2"));
}

TEST(AppVersionNumber, ComparesAsIfFilledWithZeros) {
    EXPECT_EQ(version("1.2"), version("1.2.0"));
    // Pieces compare as numbers, 2 against 10; compared as text, "1.10" would come first.
    EXPECT_LT(version("1.2"), version("1.10"));
    EXPECT_GT(version("1.2.0.1"), version("1.2"));
    EXPECT_LT(version("1.9.9"), version("2"));
    // Equal values must hash alike, so trailing zeros may not enter the hash. With "0" and "0.0.0"
    // every piece is such a zero.
    EXPECT_EQ(qHash(version("1.2")), qHash(version("1.2.0.0")));
    EXPECT_EQ(qHash(version("0")), qHash(version("0.0.0")));
    EXPECT_NE(qHash(version("1.2")), qHash(version("1.3")));
    // The set needs equality and hash to agree; if either counted the trailing zero, both entries
    // would stay.
    QSet<AppVersionNumber> set{version("1.2"), version("1.2.0")};
    EXPECT_EQ(set.size(), 1);
}

// Without items the release still has its section, but with an empty list. The item text contains
// the version, so that releases built here differ in content too.
ReleaseNotes::Release release(const char* v, bool withItems = true) {
    return {
        QLatin1String(v),
        QStringLiteral("2025-7-1"),
        {{QStringLiteral("새로 생긴 것"),
          withItems ? QStringList{QStringLiteral("변화 ") + QLatin1String(v)} : QStringList{}}}};
}

// Gives the versions as written, which keeps "1.2" and "1.2.0" apart although they are equal as
// numbers.
QStringList versions(const std::vector<ReleaseNotes::Release>& releases) {
    QStringList out;
    for (const auto& r : releases) out.append(r.version);
    return out;
}

TEST(ReleaseNotes, ChoosesTheReleasesBetweenTheTwoVersionsNewestFirst) {
    const ReleaseNotes notes{{release("1.2"), release("1.3"), release("1.4"), release("1.5")}};
    // The lower version is excluded and the upper one included: from 1.2 to 1.4 gives 1.4 and 1.3.
    // With both at 1.4 nothing is left, and without a lower version everything up to the upper one
    // is shown.
    EXPECT_EQ(versions(notes.releasesToShow(version("1.2"), version("1.4"))),
              (QStringList{"1.4", "1.3"}));
    EXPECT_TRUE(notes.releasesToShow(version("1.4"), version("1.4")).empty());
    EXPECT_EQ(versions(notes.releasesToShow(std::nullopt, version("1.3"))),
              (QStringList{"1.3", "1.2"}));

    // 1.2.0 stands before 1.2 in the input with 1.1 between them, so a sort that is not stable
    // could swap the equal pair.
    const ReleaseNotes odd{{release("1.3", false), release("1.3 beta"), release("1.2.0"),
                            release("1.1"), release("1.2")}};
    EXPECT_EQ(versions(odd.releasesToShow(std::nullopt, version("2"))),
              (QStringList{"1.2.0", "1.2", "1.1"}))
        << "empty and unreadable releases are left out; equal versions keep their order";

    ReleaseNotes::Release mixed = release("1.6");
    // The release now has one empty and one filled section. A single filled section is enough for
    // it to be shown, and dropping the empty one is left to nonEmptySections.
    mixed.sections.insert(mixed.sections.begin(), {QStringLiteral("고친 것"), {}});
    const ReleaseNotes withEmpty{{mixed}};
    ASSERT_EQ(withEmpty.releasesToShow(std::nullopt, version("1.6")).size(), 1u);
    EXPECT_EQ(withEmpty.releasesToShow(std::nullopt, version("1.6"))[0].sections.size(), 2u)
        << "returned whole";
    ASSERT_EQ(nonEmptySections(mixed).size(), 1u);
    EXPECT_EQ(nonEmptySections(mixed)[0].title, QStringLiteral("새로 생긴 것"));
}

TEST(ReleaseNotes, DecodesOnlyTheExactShape) {
    // The unknown key "extra" is ignored; strictness applies to the keys the decoder needs and to
    // their types.
    const QByteArray good = R"({"releases":[{"version":"1.2","date":"2025-7-1","extra":1,
        "sections":[{"title":"나아진 것","items":["a","b"]}]}]})";
    const std::optional<ReleaseNotes> decoded = ReleaseNotes::decode(good);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->releases.size(), 1u);
    EXPECT_EQ(decoded->releases[0].sections[0].items, (QStringList{"a", "b"}));

    // Each text breaks one thing: a value of the wrong type, a missing key, a wrong outer shape or
    // JSON that is cut off. In the row ending in 5 the first release is valid, yet the whole
    // document is refused rather than shortened.
    const char* bad[] = {
        R"({"releases":[{"version":1.2,"date":"2025-7-1","sections":[]}]})",
        R"({"releases":[{"version":"1.2","sections":[]}]})",
        R"({"releases":[{"version":"1.2","date":"d","sections":[{"title":"t","items":["a",3]}]}]})",
        R"({"releases":[{"version":"1.2","date":"d","sections":{"title":"t","items":[]}}]})",
        R"({"releases":[{"version":"1.2","date":"d","sections":[{"items":[]}]}]})",
        R"({"releases":[{"version":"1.2","date":"d","sections":[]}, 5]})",
        R"({"release":[]})",
        R"([{"releases":[]}])",
        R"({"releases":[)",
    };
    for (const char* text : bad) EXPECT_FALSE(ReleaseNotes::decode(text).has_value()) << text;
}

TEST(ReleaseNotes, EncodesBackWithTheKeysInOrder) {
    const ReleaseNotes notes{{release("1.2"), release("1.3", false)}};
    // The second release has an empty item list, which must survive the round trip. The key order
    // is checked on the bytes, because decoding would accept any order; a QJsonObject would sort
    // the keys and put date before version.
    const QByteArray json = notes.encoded();
    EXPECT_EQ(ReleaseNotes::decode(json), notes);
    EXPECT_TRUE(json.startsWith(R"({"releases":[{"version":"1.2","date":"2025-7-1","sections":)"
                                R"([{"title":)"))
        << json.constData();
}

TEST(ReleaseNotes, TheBundledDocumentDecodes) {
    const std::optional<ReleaseNotes> notes = ReleaseNotes::bundled();
    ASSERT_TRUE(notes.has_value());
    ASSERT_FALSE(notes->releases.empty());
    for (const auto& r : notes->releases) {
        EXPECT_TRUE(AppVersionNumber::parse(r.version).has_value()) << r.version.toStdString();
        // releaseDateText returns its input when it cannot read it, so a changed text proves that
        // the date was understood.
        EXPECT_NE(releaseDateText(r.date), r.date) << "a date of three numbers";
    }
}

TEST(ReleaseNotes, DateTexts) {
    // A date is rewritten only when it has exactly three numeric pieces. Leading zeros go, and a
    // doubled hyphen does not add a piece; two pieces, four pieces or a month name come back
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-7-1", "2025년 7월 1일"},
        {"2025-07-01", "2025년 7월 1일"},
        {"2025--07-01", "2025년 7월 1일"},
        {"2025-07", "2025-07"},
        {"2025-07-01-02", "2025-07-01-02"},
        {"2025-July-01", "2025-July-01"},
        {"", ""},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(releaseDateText(QString::fromUtf8(date)), QString::fromUtf8(text)) << date;
    }
    EXPECT_EQ(headlineSectionTitles(),
              (QSet<QString>{QStringLiteral("새로 생긴 것"), QStringLiteral("나아진 것")}));
}

TEST(ReleaseItemText, KeepsLinksOnlyWhereTheViewMayFollowThem) {
    // The host is taken from the releases address, so the site rows below follow it if it changes.
    const QString site = QStringLiteral("https://") + ReleaseNotes::releasesURL().host();
    EXPECT_EQ(ReleaseNotes::releasesURL().path(), QStringLiteral("/releases"));
    const struct {
        QString href;
        bool showsSiteLinks;
        bool kept;
    } cases[] = {
        {QStringLiteral("http://example.org/a"), true, false},
        {QStringLiteral("https://example.org/a"), false, true},
        {QStringLiteral("HTTPS://example.org/a"), false, true},
        {QStringLiteral("mailto:me@example.org"), true, false},
        {QStringLiteral("relative/page"), true, false},
        {site + QStringLiteral("/releases/1.2"), false, false},
        {site + QStringLiteral("/releases/1.2"), true, true},
    };
    // An https link is kept whatever the case of its scheme, while http, mailto and relative links
    // are dropped even with the flag set. Links to the site itself depend on the flag.
    for (const auto& c : cases) {
        const StyledText text =
            releaseItemText(QStringLiteral("보기: [여기](") + c.href + u')', c.showsSiteLinks);
        // Dropping a link removes only its target; the label stays readable.
        EXPECT_EQ(plainText(text), QStringLiteral("보기: 여기")) << c.href.toStdString();
        ASSERT_FALSE(text.empty());
        // The label ends the item, so its run is the last one, and the check above makes back()
        // valid.
        EXPECT_EQ(text.back().link.has_value(), c.kept) << c.href.toStdString();
        if (c.kept) {
            EXPECT_EQ(*text.back().link, QUrl(c.href));
        }
    }
}

TEST(ReleaseItemText, ReadsInlineStylesAndLeavesBlockSyntaxAndBlanksAsWritten) {
    const StyledText styled = releaseItemText(QStringLiteral("**빠른 입력**과 *알림*"), false);
    ASSERT_EQ(styled.size(), 3u);
    // The two flags are emphasis and then strong, so the double asterisks set the second one.
    EXPECT_EQ(styled[0], (StyledTextRun{QStringLiteral("빠른 입력"), false, true, {}}));
    EXPECT_EQ(styled[1], (StyledTextRun{QStringLiteral("과 "), false, false, {}}));
    EXPECT_EQ(styled[2], (StyledTextRun{QStringLiteral("알림"), true, false, {}}));

    // Markers of headings, lists, quotes, rules and code blocks have to come back character for
    // character, as do HTML tags, repeated blanks, line breaks and an underscore that is never
    // closed.
    const char* asWritten[] = {
        "# 제목이 아님",
        "- 목록이 아님",
        "+ 더하기",
        "1. 하나",
        "2) 둘",
        "> 인용 아님",
        "---",
        "***",
        "```",
        "  앞뒤  공백  ",
        "두 줄\n둘째 줄",
        "<b>굵게</b> 아님",
        "* 별",
        "_밑줄 하나",
    };
    for (const char* item : asWritten) {
        // The text may be split into several runs; only the joined text and the absence of styling
        // count.
        const StyledText text = releaseItemText(QString::fromUtf8(item), false);
        EXPECT_EQ(plainText(text), QString::fromUtf8(item)) << item;
        for (const StyledTextRun& run : text) EXPECT_FALSE(run.strong || run.emphasis) << item;
    }
}

}  // namespace
}  // namespace velmoran
