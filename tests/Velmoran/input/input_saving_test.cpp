// The save of an input's line: which text a running save is of, the result line and its token,
// and the failure a stopped save leaves.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "input/InputSaving.h"

namespace velmoran {
namespace {

InputSave::ResultLine line(const char* head) {
    InputSave::ResultLine result;
    result.head = QString::fromUtf8(head);
    return result;
}

TEST(InputSaving, ASaveIsOfTheTextItBeganWith) {
    InputSaving saving;
    QSignalSpy savingChanged(&saving, &InputSaving::isSavingChanged);
    EXPECT_FALSE(saving.saves(QString()));
    saving.begin(QStringLiteral("회의"));
    EXPECT_TRUE(saving.isSaving());
    EXPECT_TRUE(saving.saves(QStringLiteral("회의")));
    EXPECT_FALSE(saving.saves(QStringLiteral("회의 준비")));
    saving.finish(line("'회의' 일정을 추가했어요"));
    EXPECT_FALSE(saving.isSaving());
    EXPECT_FALSE(saving.saves(QStringLiteral("회의")));
    EXPECT_EQ(savingChanged.count(), 2);
}

TEST(InputSaving, EveryResultLineCountsAndADismissKeepsTheCount) {
    InputSaving saving;
    QSignalSpy lineChanged(&saving, &InputSaving::resultLineChanged);
    saving.showResultLine(line("첫째"));
    saving.showResultLine(line("첫째"));  // the same line again: counted, not changed
    EXPECT_EQ(saving.resultToken(), 2);
    EXPECT_EQ(lineChanged.count(), 1);
    saving.dismissResultLine();
    EXPECT_FALSE(saving.resultLine());
    EXPECT_EQ(saving.resultToken(), 2);
}

TEST(InputSaving, AStoppedSaveShowsItsFailureUntilTheNextSaveBegins) {
    InputSaving saving;
    saving.begin(QStringLiteral("회의"));
    saving.stop(QStringLiteral("저장하지 못했어요"));
    EXPECT_FALSE(saving.isSaving());
    EXPECT_EQ(saving.saveFailure(), QStringLiteral("저장하지 못했어요"));
    EXPECT_FALSE(saving.resultLine());
    saving.begin(QStringLiteral("회의"));
    EXPECT_FALSE(saving.saveFailure());
}

}  // namespace
}  // namespace velmoran
