// The rules every one-line input row shares: the waiting pasted lines, the paste chip's texts
// and the field's spoken label, in a table.
#include <gtest/gtest.h>

#include "views/input/InputRowRules.h"

namespace velmoran {
namespace {

TEST(InputRowRules, CountsOnlyWaitingLinesWithCharacters) {
    struct Case {
        QStringList rest;
        int count;
        QString chip;
        QString label;
    } cases[] = {
        {{}, 0, "+0줄", "일정 입력"},
        {{" ", "\t", ""}, 0, "+0줄", "일정 입력"},
        {{"b", "c"}, 2, "+2줄", "일정 입력, 붙인 글 3줄"},
        {{"  b ", "", "c"}, 2, "+2줄", "일정 입력, 붙인 글 3줄"},
        {{"b"}, 1, "+1줄", "일정 입력, 붙인 글 2줄"},
    };
    for (const Case& c : cases) {
        const int n = pastedLineCount(c.rest);
        EXPECT_EQ(n, c.count) << c.rest.join('|').toStdString();
        EXPECT_EQ(pasteChipText(n), c.chip);
        EXPECT_EQ(inputFieldLabel(n), c.label);
    }
    EXPECT_EQ(pasteChipLabel(2), u"+2줄, 붙인 글 전체가 일정에 쓰여요");
}

}  // namespace
}  // namespace velmoran
