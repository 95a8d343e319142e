// The measured texts of a week block, in the offscreen platform's fonts: relations between
// widths, not pixel values.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "foundation/ThemeFonts.h"
#include "layout/WeekBlockText.h"

namespace velmoran {
namespace {

// The width of `text` alone in the title font, as a title.
double titleWidth(const QString& text) { return WeekBlockText::measure(text, {}, {}).title; }

TEST(WeekBlockText, EmptyTitle) {
    const WeekBlockText::Measure m =
        WeekBlockText::measure({}, QStringLiteral("09:00–10:00"), QStringLiteral("09:00"));
    EXPECT_TRUE(m.titleIsEmpty);
    EXPECT_EQ(m.title, 0);
    EXPECT_EQ(m.first, 0);
    EXPECT_GT(m.firstWithEllipsis, 0);
    EXPECT_DOUBLE_EQ(m.firstWithEllipsis, titleWidth(QStringLiteral("…")));
}

struct FirstCase {
    const char* name;
    const char* title;
    const char* first;  // the whole first character the user sees
};

class WeekBlockFirstCharacter : public ::testing::TestWithParam<FirstCase> {};

TEST_P(WeekBlockFirstCharacter, IsOneWholeCharacter) {
    const QString title = QString::fromUtf8(GetParam().title);
    const QString first = QString::fromUtf8(GetParam().first);
    const WeekBlockText::Measure m = WeekBlockText::measure(title, {}, {});
    EXPECT_FALSE(m.titleIsEmpty);
    EXPECT_DOUBLE_EQ(m.first, titleWidth(first));
    EXPECT_DOUBLE_EQ(m.firstWithEllipsis, titleWidth(first + QStringLiteral("…")));
    EXPECT_GT(m.firstWithEllipsis, m.first);
    EXPECT_GE(m.title, m.first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekBlockFirstCharacter,
    ::testing::Values(FirstCase{"syllable", "회의", "회"},
                      // A family joined by zero-width joiners is one character.
                      FirstCase{"familyEmoji", "👨‍👩‍👧 회의", "👨‍👩‍👧"},
                      // A letter and its combining accent.
                      FirstCase{"combining", "e\xcc\x81tude", "e\xcc\x81"},
                      FirstCase{"latin", "Standup", "S"}),
    [](const auto& row) { return row.param.name; });

TEST(WeekBlockText, TimesInTabularDigits) {
    // Every digit has one width, so changing times keep their width.
    const WeekBlockText::Measure ones =
        WeekBlockText::measure({}, QStringLiteral("11:11–11:11"), QStringLiteral("11:11"));
    const WeekBlockText::Measure zeros =
        WeekBlockText::measure({}, QStringLiteral("00:00–00:00"), QStringLiteral("00:00"));
    EXPECT_DOUBLE_EQ(ones.range, zeros.range);
    EXPECT_DOUBLE_EQ(ones.start, zeros.start);
    EXPECT_GT(ones.range, ones.start);
    EXPECT_GT(ones.start, 0);
    EXPECT_EQ(QFontInfo(ThemeFonts::weekTimeDigits.font()).family(), QStringLiteral("DejaVu Sans"));
}

TEST(WeekBlockText, LongerTitleMeasuresWider) {
    EXPECT_GT(titleWidth(QStringLiteral("스프린트 리뷰 회의")),
              titleWidth(QStringLiteral("스프린트")));
}

}  // namespace
}  // namespace velmoran
