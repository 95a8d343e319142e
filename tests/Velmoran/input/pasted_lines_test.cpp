// The further lines of a multi-line paste: what a paste inserts and holds, and which edits of
// the field keep the held lines.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "input/PastedLines.h"

namespace velmoran {
namespace {

TEST(PastedLines, APasteInsertsItsFirstLineAndHoldsTheRest) {
    struct Case {
        const char* pasted;
        // No value and an empty value mean different things: a text without a line break gives
        // nullopt, while a text of several blank lines gives an empty string to insert.
        std::optional<QString> inserted;
        QStringList held;
    };
    const Case cases[] = {
        {"회의 준비\r\n\r\n자료 정리\r\n  ",
         QStringLiteral("회의 준비"),
         {QString(), QStringLiteral("자료 정리")}},
        {"회의 준비\n\n자료 정리\n  ",
         QStringLiteral("회의 준비"),
         {QString(), QStringLiteral("자료 정리")}},
        {"한 줄", std::nullopt, {}},
        {" \n\t\n", QString(), {}},
        {"\n회의\n", QStringLiteral("회의"), {}},
    };
    // A text with breaks gives a value even when one line survives: "\n회의\n" inserts "회의" and
    // holds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        PastedLines lines;
        EXPECT_EQ(lines.paste(QString::fromUtf8(c.pasted), QString()), c.inserted);
        EXPECT_EQ(lines.rest(), c.held);
    }
}

TEST(PastedLines, EditsAfterAPasteKeepOrDropTheLines) {
    struct Case {
        const char* name;
        const char* edit;
        bool keeps;
    };
    const Case cases[] = {
        {"undone to the text before the paste", "일정:", false},
        {"a few characters of the first line", "일정:회의 자료 준비", true},
        {"most of the first line replaced", "점심 약속", false},
        {"emptied", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PastedLines lines;
        const QString before = QStringLiteral("일정:");
        const auto inserted = lines.paste(QStringLiteral("회의 준비\n자료 정리"), before);
        ASSERT_TRUE(inserted);
        // The paste's edit has to be reported before any later one. It grows three characters to
        // eight, and 2 × 3 < 8 is not a small edit, yet the lines must stay.
        lines.follow(before, before + *inserted);  // the paste's own edit
        ASSERT_EQ(lines.rest(), QStringList{QStringLiteral("자료 정리")});
        // The spy starts after the paste, so it counts only signals from the edit under test: one
        // when the lines are dropped, none when they are kept.
        QSignalSpy changed(&lines, &PastedLines::restChanged);
        lines.follow(before + *inserted, QString::fromUtf8(c.edit));
        EXPECT_EQ(lines.rest().isEmpty(), !c.keeps);
        EXPECT_EQ(changed.size(), c.keeps ? 0 : 1);
    }
}

TEST(PastedLines, TheWholeTextJoinsTheFieldAndTheHeldLines) {
    PastedLines lines;
    EXPECT_EQ(lines.whole(QStringLiteral("회의")), QStringLiteral("회의"));
    // Lines can also be held directly, without going through a paste, and they join the field's
    // text in the same way.
    lines.hold({QStringLiteral("자료"), QStringLiteral("정리")}, QString());
    EXPECT_EQ(lines.whole(QStringLiteral("회의")), QStringLiteral("회의\n자료\n정리"));
    lines.drop();
    EXPECT_TRUE(lines.rest().isEmpty());
}

TEST(PastedLines, IsSmallEditCountsCharacters) {
    struct Case {
        const char* before;
        const char* after;
        bool small;
    };
    // In these cases an edit is small when twice the shared prefix and suffix reaches the longer
    // length. "abcd" to "aXYZ" shares one character, and 2 < 4, so it is not small. An empty side
    // shares nothing and fails as well.
    const Case cases[] = {
        {"회의 준비", "회의 자료 준비", true},  // p 3, s 2: 10 ≥ 8
        {"회의 준비", "점심 약속", false},
        {"abcd", "abXY", true},  // 2 × 2 ≥ 4
        {"abcd", "aXYZ", false},
        {"", "a", false},
        {"a", "", false},
        {"aaa", "aaaa", true},  // the suffix counts only past the common prefix
        // A syllable of three conjoining letters is one character, not three.
        {"ab", "a\u1100\u1161\u11A8", true},
    };
    for (const Case& c : cases) {
        // Counting by character decides the last case: "ab" and its successor are both two
        // characters long and share one, so 2 ≥ 2. Counted in UTF-16 units the new text would be
        // four long, and 2 < 4 would fail.
        EXPECT_EQ(PastedLines::isSmallEdit(QString::fromUtf8(c.before), QString::fromUtf8(c.after)),
                  c.small)
            << c.before << " → " << c.after;
    }
}

}  // namespace
}  // namespace velmoran
