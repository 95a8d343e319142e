/*
 * Fixes how typed feedback is cleaned and limited, and the exact JSON bytes it becomes.
 * makeFeedbackRequest trims and cuts the text and contact, or gives nothing when no text is left;
 * feedbackRequestBody then writes the request, and feedbackAppVersion prepares the version text
 * that goes into it. Lengths are in characters as a reader sees them, so the cut is tried on
 * syllables built from several code units.
 */
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "services/FeedbackRequest.h"

namespace velmoran {
namespace {

// Counts independently of the code under test. The finder starts at position 0, so each boundary
// it reaches ends one character; an empty text gives 0.
qsizetype graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

// "한" written as three combining jamo: one character, three UTF-16 units.
const QString composedHan = QString::fromUtf16(u"\u1112\u1161\u11AB");

TEST(FeedbackBody, ByteForByte) {
    const FeedbackRequest bug{
        .type = FeedbackKind::bug,
        .text = QStringLiteral("앱이 \"멈춰요\"\n/다시"),
        .contact = QStringLiteral("me@example.org"),
        .attachments = {QStringLiteral("[앱 정보]\n앱 판: 1.4.0 (212)")},
        .appVersion = QStringLiteral("1.4.0+212"),
        .os = QStringLiteral("Debian GNU/Linux 12"),
    };
    // The keys come in alphabetical order, whatever the order of the fields. Quotes and line
    // breaks are escaped, while the slash and the Korean text stay as they are, in UTF-8.
    EXPECT_EQ(
        feedbackRequestBody(bug),
        QByteArray("{\"appVersion\":\"1.4.0+212\",\"attachments\":[\"[앱 정보]\\n앱 판: "
                   "1.4.0 (212)\"],\"contact\":\"me@example.org\",\"os\":\"Debian "
                   "GNU/Linux 12\",\"text\":\"앱이 \\\"멈춰요\\\"\\n/다시\",\"type\":\"bug\"}"));
}

// A contact of spaces counts as absent. Absent values lose their key altogether; they are not
// written as null or as an empty array.
TEST(FeedbackBody, LeavesOutAnAbsentContactAndEmptyAttachments) {
    const std::optional<FeedbackRequest> request =
        makeFeedbackRequest(QStringLiteral("좋아요"), QStringLiteral("   "), QStringLiteral("1.0"),
                            QStringLiteral("X"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(feedbackRequestBody(*request),
              QByteArray("{\"appVersion\":\"1.0\",\"os\":\"X\",\"text\":\"좋아요\",\"type\":"
                         "\"feedback\"}"));
}

TEST(FeedbackRequest, OnlySpaceAndNewlinesGiveNone) {
    EXPECT_FALSE(makeFeedbackRequest(QStringLiteral(" \n\t \n"), {}, {}, {}).has_value());
    // A contact alone does not make a request.
    EXPECT_FALSE(makeFeedbackRequest(QString(), QStringLiteral("me"), {}, {}).has_value());
}

TEST(FeedbackRequest, TextIsTrimmedAndCutToTwoThousandCharacters) {
    // The spaces have to go before the cut. If the cut came first, the two leading ones would use
    // up part of the limit and leave 1998 syllables.
    const QString long2001 = QStringLiteral("  ") + composedHan.repeated(2001) + u'\n';
    const std::optional<FeedbackRequest> request = makeFeedbackRequest(long2001, {}, {}, {});
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(graphemes(request->text), 2000);
    EXPECT_EQ(request->text, composedHan.repeated(2000));

    const QString exactly2000 = QString(2000, u'가');
    EXPECT_EQ(makeFeedbackRequest(exactly2000, {}, {}, {})->text, exactly2000);
}

TEST(FeedbackRequest, ContactLineBreaksBecomeSpacesAndItIsCutToAHundred) {
    // The line break inside becomes a space, whereas the spaces at the ends are trimmed.
    const auto request = makeFeedbackRequest(QStringLiteral("x"), QStringLiteral(" kim\nmin "),
                                             QStringLiteral("v"), QStringLiteral("o"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->contact, QStringLiteral("kim min"));
    EXPECT_EQ(request->type, FeedbackKind::feedback);
    EXPECT_TRUE(request->attachments.isEmpty());
    EXPECT_EQ(request->appVersion, QStringLiteral("v"));
    EXPECT_EQ(request->os, QStringLiteral("o"));

    const auto longContact = makeFeedbackRequest(QStringLiteral("x"), QString(150, u'a'), {}, {});
    EXPECT_EQ(longContact->contact, QString(100, u'a'));
    // Once its line breaks are spaces, this contact trims to nothing and is absent, not empty.
    EXPECT_FALSE(makeFeedbackRequest(QStringLiteral("x"), QStringLiteral("\n \n"), {}, {})
                     ->contact.has_value());
}

struct VersionCase {
    const char16_t* shortVersion;
    const char16_t* build;
    const char16_t* expected;
};

class FeedbackAppVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FeedbackAppVersion, KeepsTheAllowedCharacters) {
    EXPECT_EQ(feedbackAppVersion(QString::fromUtf16(GetParam().shortVersion),
                                 QString::fromUtf16(GetParam().build)),
              QString::fromUtf16(GetParam().expected));
}

// The parts are joined by a plus sign, which is left out when the build is empty. Characters that
// are not allowed are dropped, and if nothing remains the result is "unknown". The last case shows
// the limit of 32 characters: 28 digits, the plus sign and the first three digits of the build.
INSTANTIATE_TEST_SUITE_P(Table, FeedbackAppVersion,
                         ::testing::Values(VersionCase{u"1.4.0", u"212", u"1.4.0+212"},
                                           VersionCase{u"1.4 (beta)", u"", u"1.4beta"},
                                           VersionCase{u"", u"", u"unknown"},
                                           VersionCase{u"", u"7", u"+7"},
                                           VersionCase{u"판", u"", u"unknown"},
                                           VersionCase{u"1.2.3_rc-1", u"", u"1.2.3_rc-1"},
                                           VersionCase{u"1234567890123456789012345678", u"12345",
                                                       u"1234567890123456789012345678+123"}));

}  // namespace
}  // namespace velmoran
