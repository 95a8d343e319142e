// The detail card's rules: placement, heights, the time panel's side, texts, notes and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/detail/DetailViewRules.h"

namespace velmoran {
namespace {

// Checks the detail card's rules as plain function calls, with no view loaded. The placement tests
// share one 640 by 694 container, while the height and key tests run tables of inputs through one
// function and print the failing row. The warning, note and recurrence tests build a draft or an
// event, change one flag at a time and read the text again, so the order of their statements
// matters.
const QRectF panel(0, 0, 640, 694);

TEST(DetailViewRules, ACardWithoutAnAnchorLandsRightOfAPointLeftOfTheMiddle) {
    const QRectF frame = detailLayerFrame(std::nullopt, detailCardFirstSize, panel);
    // With no anchor the card hangs from a point half its 320 width left of the middle: 320 - 160
    // = 160, plus the gap of 6 gives 166, which is 320 - 154.
    EXPECT_DOUBLE_EQ(frame.left(), panel.center().x() - 154);
    EXPECT_DOUBLE_EQ(frame.top(), 12);
    EXPECT_EQ(frame.size(), QSizeF(320, 220));
}

TEST(DetailViewRules, AnAnchorAtTheRightEdgePutsTheCardToItsLeft) {
    const QRectF anchor(560, 100, 60, 20);
    const QRectF frame = detailLayerFrame(anchor, {320, 300}, panel);
    // On the right the card would need 620 + 6 + 320 = 946 of the 640 available, so it goes left
    // and spans 234 to 554.
    EXPECT_DOUBLE_EQ(frame.right(), anchor.left() - 6);
    EXPECT_DOUBLE_EQ(frame.top(), 100);
}

TEST(DetailViewRules, TheCardsLimitIsTheContainerLess24NeverBelowNothing) {
    const struct {
        double container;
        double limit;
    } cases[] = {{694, 670}, {24, 0}, {20, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    // 20 - 24 would be negative and is held at 0. A NaN container must also give 0, since NaN
    // never compares equal and would spread into later heights.
    for (const auto& each : cases)
        EXPECT_DOUBLE_EQ(detailMaxHeight(each.container), each.limit) << each.container;
}

TEST(DetailViewRules, TheBodyTakesWhatIsLeftAtLeast40NeverPastItsContent) {
    const struct {
        double maxHeight;
        bool inSearch;
        double content;
        double height;
    } cases[] = {
        {400, false, 900, 400 - 24 - 30 - 45},  // scrolls
        {400, true, 900, 400 - 30 - 45},        // no allowance in a search answer
        {400, false, 100, 100},                 // as tall as its content
        {90, false, 900, 40},                   // the floor
        {90, false, 30, 30},                    // a short content under the floor
        {std::numeric_limits<double>::quiet_NaN(), false, 900, 40},
    };
    // 30 and 45 are the heights taken off beside the allowance of 24, so 400 leaves 301, or 325 in
    // a search answer. The floor comes before the content cap: 90 leaves -9, which becomes 40, and
    // a content of 30 still brings it down to 30.
    for (const auto& each : cases)
        EXPECT_DOUBLE_EQ(detailBodyHeight(each.maxHeight, each.inSearch, 30, 45, each.content),
                         each.height)
            << each.maxHeight << " " << each.content;
}

TEST(DetailViewRules, TheTimePanelOpensAboveOnlyWhenItFitsThereAndNotBelow) {
    EXPECT_FALSE(timePanelAbove(300, 503, 0));
    // One step in the second number flips the answer, so 502 and 503 pin the exact boundary.
    EXPECT_TRUE(timePanelAbove(300, 502, 0));
    EXPECT_FALSE(timePanelAbove(200, 300, 20));
}

TEST(DetailViewRules, TheHintNamesTheKeysOfTheCardsMode) {
    EXPECT_EQ(detailCardHint(true, false), QStringLiteral("↩ 저장, esc 되돌리기"));
    // Outside editing, the second flag drops E as a key for the title and makes esc lead back to
    // the results instead of closing the card.
    EXPECT_EQ(detailCardHint(false, true),
              QStringLiteral("↩ 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 결과로"));
    EXPECT_EQ(detailCardHint(false, false),
              QStringLiteral("↩·E 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 닫기"));
}

TEST(DetailViewRules, AnEditBoxStandsInASlotAtLeast40High) {
    EXPECT_DOUBLE_EQ(editBoxSlot(28), 40);
    EXPECT_DOUBLE_EQ(editBoxSlot(40), 40);
    EXPECT_DOUBLE_EQ(editBoxSlot(50), 50);
}

TEST(DetailViewRules, EachEditKeyHasItsAction) {
    const struct {
        const char* name;
        EditKeyAction action;
    } cases[] = {
        {"enter", EditKeyAction::commit},
        {"tab", EditKeyAction::focusForward},
        {"backtab", EditKeyAction::focusBackward},
        {"escape", EditKeyAction::escape},
        {"up", EditKeyAction::stepUp},
        {"down", EditKeyAction::stepDown},
    };
    for (const auto& each : cases) {
        const std::optional<EditKey> key = editKeyFromName(QString::fromLatin1(each.name));
        // An unknown name gives an empty optional, so the test must stop here before the key is
        // dereferenced.
        ASSERT_TRUE(key) << each.name;
        EXPECT_EQ(editKeyAction(*key), each.action) << each.name;
    }
    EXPECT_FALSE(editKeyFromName(QStringLiteral("left")));
}

TEST(DetailViewRules, BothPieceWarningsShowOnlyTheEqualOne) {
    DetailDraft draft{DetailDraft::Values{}};
    draft.pieceWarning = true;
    draft.pieceEqualWarning = true;
    const auto warning = detailTimeWarning(draft);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->text, QStringLiteral("시작과 끝이 같아요."));
    EXPECT_EQ(warning->field, QStringLiteral("time"));
    draft.pieceEqualWarning = false;
    // The general warning was set all along and shows once the equal one no longer hides it.
    EXPECT_EQ(detailTimeWarning(draft)->text, QStringLiteral("시간을 읽지 못했어요."));
    draft.pieceWarning = false;
    EXPECT_FALSE(detailTimeWarning(draft));
}

TEST(DetailViewRules, ReadingNotesListAssumptionsThenTheAlignmentThenTheNextDayEnd) {
    DetailDraft draft{DetailDraft::Values{}};
    draft.dateNotes = {InputAssumption::meridiemGuessed, InputAssumption::weekdayMismatchIgnored};
    draft.alignedStart = QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone::utc());
    draft.endNextDay = true;
    const Calendar calendar = layoutCalendar(1, QTimeZone::utc());
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    const std::vector<DetailLineNote> notes = detailReadingNotes(draft, calendar, now);
    // Four facts go in and three notes come out: the guessed meridiem adds no line here. The size
    // is asserted first because the indexing below relies on it.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], (DetailLineNote{QStringLiteral("요일이 날짜와 맞지 않아 날짜대로 봄"), true,
                                        QStringLiteral("date")}));
    EXPECT_TRUE(notes[1].text.startsWith(QStringLiteral("반복 요일에 맞춰 ")));
    EXPECT_EQ(notes[1].field, QStringLiteral("date"));
    EXPECT_EQ(notes[2],
              (DetailLineNote{QStringLiteral("끝을 다음 날로 봄"), false, QStringLiteral("time")}));
}

TEST(DetailViewRules, ADetachedOccurrenceReadsAsOneOfARecurringEvent) {
    EventDetail detail;
    const Calendar calendar = layoutCalendar(1, QTimeZone::utc());
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    EXPECT_FALSE(detailRecurrenceText(detail, calendar, now));
    detail.event.isRecurring = true;
    EXPECT_EQ(detailRecurrenceText(detail, calendar, now), QStringLiteral("반복 일정"));
    // isRecurring stays true, so this shows the detached wording taking precedence over the plain
    // recurring one.
    detail.event.isDetached = true;
    EXPECT_EQ(detailRecurrenceText(detail, calendar, now), QStringLiteral("반복 일정의 한 회차"));
}

}  // namespace
}  // namespace velmoran
