#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include "desktopsettings/HangulFont.h"

namespace velmoran::platform {
namespace {

// install-deps brings NanumGothic; a machine with Noto Sans CJK KR gets that first.
TEST(HangulFontTest, ThePreferredFamilyThatCoversHangulIsChosen) {
    const QString family = hangulFontFamily();
    ASSERT_FALSE(family.isEmpty()) << "no installed family covers Hangul";
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean));
    const QStringList korean = QFontDatabase::families(QFontDatabase::Korean);
    const QString expected = korean.contains(QStringLiteral("Noto Sans CJK KR"))
                                 ? QStringLiteral("Noto Sans CJK KR")
                                 : QStringLiteral("NanumGothic");
    EXPECT_EQ(family, expected);
}

// The interface font asks for the Hangul family first, keeps its own after it, and draws
// Hangul syllables from a face that has them.
TEST(HangulFontTest, TheInterfaceFontAsksForHangulFirst) {
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(13);
    const QFont font = withHangulFamilyFirst(base);
    ASSERT_EQ(font.families().size(), 2);
    EXPECT_EQ(font.families()[0], hangulFontFamily());
    EXPECT_EQ(font.families()[1], QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pointSizeF(), 13);
    EXPECT_EQ(QFontInfo(font).family(), hangulFontFamily());
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'한'));
    EXPECT_EQ(withHangulFamilyFirst(font).families(), font.families()) << "asked for once";
}

}  // namespace
}  // namespace velmoran::platform
