// The day-list card of the application state: a month day's rows and times, opening after
// closing what is open, the selection's ends, and choosing a row or the add row.
#include <gtest/gtest.h>

#include "PanelStateFixture.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"

namespace velmoran {
namespace {

using testsupport::PanelKey::down;
using testsupport::PanelKey::returnKey;
using testsupport::PanelKey::up;

// Follows a day list from opening to closing: which rows it gets, how its selection moves, and how
// it gives way to a card or a quick add. Events are loaded first, then openMonthDayList builds the
// list for one day, while openDayList takes rows made by the caller. Keys, pointing and direct
// calls change the one selection index kept in the list. Choosing a row starts a store read that
// the test answers itself, so the moment in between can be examined. Journal lines confirm what
// was opened and closed, and in which order.
class AppStateDayListTest : public testsupport::PanelStateFixture {
protected:
    // Needs an open list, since it reads through the optional without a check.
    [[nodiscard]] qint64 selection() const { return state->dayList()->selection; }

    void openThreeOnTheFifth() {
        // Loaded out of order, with an all-day event and one from the next day, so that both the
        // sorting and the filtering by day show in the rows.
        load({timed("late", at(5, 15), 60), allDay("trip", 5), timed("early", at(5, 9), 30),
              timed("other-day", at(6, 9), 30)});
        // Noon is passed on purpose: the list's day and the selected date both come out as the
        // start of the 5th.
        state->openMonthDayList(at(5, 12), QRectF(10, 20, 30, 40));
        ASSERT_TRUE(state->dayList());
    }
};

TEST_F(AppStateDayListTest, AMonthDayListsItsEventsInCellOrderWithTheirTimes) {
    openThreeOnTheFifth();
    const DayList& list = *state->dayList();
    EXPECT_EQ(list.kind, DayList::Kind::month);
    EXPECT_EQ(list.day, at(5));
    EXPECT_EQ(list.header, QStringLiteral("3월 5일 목요일"));
    EXPECT_EQ(list.anchor, std::optional<QRectF>(QRectF(10, 20, 30, 40)));
    ASSERT_EQ(list.rows.size(), 3U);
    // The all-day event leads although it was loaded second; the timed ones follow by start, 9:00
    // before 15:00.
    EXPECT_EQ(list.rows[0].event.id, QStringLiteral("trip"));
    EXPECT_EQ(list.rows[0].time, QStringLiteral("종일"));
    EXPECT_EQ(list.rows[1].event.id, QStringLiteral("early"));
    // The wording of a time follows the state's 12- or 24-hour setting, so the expected text is
    // picked from it and the test holds under both.
    EXPECT_EQ(list.rows[1].time,
              state->uses24Hour() ? QStringLiteral("09:00") : QStringLiteral("오전 9:00"));
    EXPECT_EQ(list.rows[2].event.id, QStringLiteral("late"));
    EXPECT_EQ(state->display().selectedDate(), std::optional<QDateTime>(at(5)));

    const std::vector<JournalLine> opened = entries("dayList.open");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].value(QStringLiteral("kind")), QStringLiteral("month"));
    EXPECT_EQ(opened[0].value(QStringLiteral("date")), QStringLiteral("2026-03-05"));
    // The ids are joined in row order, so this line also pins the sorting.
    EXPECT_EQ(opened[0].value(QStringLiteral("ids")), QStringLiteral("trip,early,late"));
}

TEST_F(AppStateDayListTest, AnEventFromTheEveningBeforeShowsTheDaysFirstMinute) {
    // Starts at 23:00 on the 4th and lasts 120 minutes, so it ends at 01:00 on the 5th and belongs
    // to both days.
    load({timed("night", at(4, 23), 120)});
    state->openMonthDayList(at(5), std::nullopt);
    ASSERT_TRUE(state->dayList());
    ASSERT_EQ(state->dayList()->rows.size(), 1U);
    // The start lies before the listed day, so the row shows the day's beginning, 00:00, instead
    // of 23:00.
    EXPECT_EQ(state->dayList()->rows[0].time,
              state->uses24Hour() ? QStringLiteral("00:00") : QStringLiteral("오전 12:00"));

    // On its own day it shows its start.
    state->openMonthDayList(at(4), std::nullopt);
    ASSERT_TRUE(state->dayList());
    EXPECT_EQ(state->dayList()->rows[0].time,
              state->uses24Hour() ? QStringLiteral("23:00") : QStringLiteral("오후 11:00"));
}

TEST_F(AppStateDayListTest, AnEmptyDayOpensNothingButBecomesTheSelectedDay) {
    load({timed("a", at(5, 9), 60)});
    // The only event is on the 5th. The 7th has no rows, so there is no list and no journal line,
    // yet the date is still selected, cut from 8:00 to midnight.
    state->openMonthDayList(at(7, 8), std::nullopt);
    EXPECT_FALSE(state->dayList());
    EXPECT_EQ(state->display().selectedDate(), std::optional<QDateTime>(at(7)));
    EXPECT_TRUE(entries("dayList.open").empty());
}

TEST_F(AppStateDayListTest, ASecondOpenClosesTheFirstWithOtherBeforeOpening) {
    openThreeOnTheFifth();
    journal.clear();
    // The 6th holds one event from the helper's load, so a list can open there.
    state->openMonthDayList(at(6), std::nullopt);
    ASSERT_TRUE(state->dayList());
    EXPECT_EQ(state->dayList()->day, at(6));
    // The order matters: the old list has to be reported closed before the new one is reported
    // open.
    EXPECT_EQ(kinds(), (std::vector<QString>{QStringLiteral("dayList.close"),
                                             QStringLiteral("dayList.open")}));
    EXPECT_EQ(journal[0].value(QStringLiteral("why")), QStringLiteral("other"));
}

TEST_F(AppStateDayListTest, AMonthListHasAnAddRowAfterItsRowsAndStopsThere) {
    openThreeOnTheFifth();
    // The selection starts at 0 on three rows, 0 to 2. Three presses lead to 3, the add row, and
    // the fourth stays there; the key still counts as handled.
    const std::vector<qint64> expected{1, 2, 3, 3};
    for (const qint64 wanted : expected) {
        EXPECT_TRUE(press(down));
        EXPECT_EQ(selection(), wanted);
    }
    EXPECT_TRUE(state->dayList()->selectsAddRow());
}

TEST_F(AppStateDayListTest, ReturnOnTheAddRowClosesTheListForAQuickAdd) {
    openThreeOnTheFifth();
    // Three steps from row 0 reach index 3, the add row.
    state->moveDayListSelection(1);
    state->moveDayListSelection(1);
    state->moveDayListSelection(1);
    journal.clear();
    // Return on the add row takes a different path from a normal row: the list goes away at once
    // instead of waiting for a card.
    EXPECT_TRUE(press(returnKey, QStringLiteral("\r")));
    EXPECT_FALSE(state->dayList());
    ASSERT_EQ(entries("dayList.close").size(), 1U);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("other"));
    // No card is read for the add row.
    EXPECT_EQ(services.store.pendingDetails(), 0U);
}

TEST_F(AppStateDayListTest, AWeekListHasOnePlacePerRowAndStopsAtBothEnds) {
    DayList list;
    list.kind = DayList::Kind::weekGroup;
    list.day = at(5);
    // These rows are given directly, with their times already written out, so no loaded schedule
    // is needed.
    list.rows = {{timed("a", at(5, 9), 60), QStringLiteral("09:00")},
                 {timed("b", at(5, 9, 30), 60), QStringLiteral("09:30")}};
    state->openDayList(list, std::nullopt);
    ASSERT_TRUE(state->dayList());
    // Two rows make two places: unlike a month list, a week group has no add row.
    EXPECT_EQ(state->dayList()->positionCount(), 2);
    // Runs as one sequence from selection 0: up at the top stays 0, down gives 1, down at the last
    // row stays 1, and up returns to 0.
    const std::vector<std::pair<quint16, qint64>> steps{{up, 0}, {down, 1}, {down, 1}, {up, 0}};
    for (const auto& [key, wanted] : steps) {
        EXPECT_TRUE(press(key));
        EXPECT_EQ(selection(), wanted);
    }
    EXPECT_EQ(entries("dayList.open")[0].value(QStringLiteral("kind")),
              QStringLiteral("weekGroup"));
}

TEST_F(AppStateDayListTest, PointingSelectsOnlyPlacesThatExist) {
    openThreeOnTheFifth();
    // The cases share one selection and depend on their order. With places 0 to 3, index 4 and
    // index -1 are ignored, so both leave the 3 set by the case before them.
    const std::vector<std::pair<qint64, qint64>> cases{{2, 2}, {3, 3}, {4, 3}, {-1, 3}, {0, 0}};
    for (const auto& [index, wanted] : cases) {
        state->selectDayListRow(index);
        EXPECT_EQ(selection(), wanted) << index;
    }
}

TEST_F(AppStateDayListTest, ChoosingARowOpensItsCardFromTheListAndIgnoresKeysMeanwhile) {
    openThreeOnTheFifth();
    // The list is marked as showing a detail as soon as the row is chosen, before the store
    // answers. While that mark is set, moving and pointing leave the selection at 1.
    const QFuture<void> chosen = state->chooseDayListRow(1);
    ASSERT_TRUE(state->dayList()->showingDetail);
    EXPECT_EQ(selection(), 1);
    state->moveDayListSelection(1);
    state->selectDayListRow(2);
    EXPECT_EQ(selection(), 1);

    answerDetail(timed("early", at(5, 9), 30));
    testsupport::spinUntil([&] { return chosen.isFinished(); });
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(state->detail().card()->event.id, QStringLiteral("early"));
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::more);
    // The card takes over the anchor given when the list was opened.
    EXPECT_EQ(state->detail().card()->anchor, std::optional<QRectF>(QRectF(10, 20, 30, 40)));
    ASSERT_TRUE(state->dayList());
    EXPECT_TRUE(state->dayList()->showingDetail);
}

TEST_F(AppStateDayListTest, ARowWhoseCardCannotOpenLeavesTheListUsable) {
    openThreeOnTheFifth();
    const QFuture<void> chosen = state->chooseDayListRow(2);
    // An empty answer means that the event could not be read. The mark is taken back so that the
    // list reacts again, with the chosen row still selected.
    answerDetail(std::nullopt);
    testsupport::spinUntil([&] { return chosen.isFinished(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->detail().card());
    ASSERT_TRUE(state->dayList());
    EXPECT_FALSE(state->dayList()->showingDetail);
    EXPECT_EQ(selection(), 2);
}

TEST_F(AppStateDayListTest, TypedQuickAddTextKeepsTheListShut) {
    load({timed("a", at(5, 9), 60)});
    MonthQuickAdd quickAdd;
    quickAdd.day = at(6);
    quickAdd.endDay = at(6);
    // The text is what blocks the list. The refusal comes before the day is selected, so the
    // selected date stays empty, unlike for a day without events.
    quickAdd.text = QStringLiteral("점심");
    state->quickAdd().setMonthQuickAdd(quickAdd);
    ASSERT_TRUE(state->quickAddHasInput());
    state->openMonthDayList(at(5), std::nullopt);
    EXPECT_FALSE(state->dayList());
    EXPECT_EQ(state->display().selectedDate(), std::nullopt);
    EXPECT_TRUE(state->quickAdd().monthQuickAdd());
}

TEST_F(AppStateDayListTest, AnEditedCardAsksFirstAndTheListOpensAfterDiscarding) {
    load({timed("a", at(5, 9), 60), timed("b", at(6, 9), 60)});
    testsupport::openCard(*state, services.store, timed("b", at(6, 9), 60));
    state->detail().beginEdit(DetailEditField::title);
    state->detail().setTitle(QStringLiteral("바뀐 제목"));

    // The unsaved title puts the request on hold: neither the list nor the selected date changes
    // until the question is answered.
    state->openMonthDayList(at(5), std::nullopt);
    EXPECT_FALSE(state->dayList());
    EXPECT_EQ(state->display().selectedDate(), std::nullopt);
    ASSERT_TRUE(state->detail().card()->confirm);

    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The held request carries on by itself after the discard, closing the card and opening the
    // list for the 5th.
    testsupport::spinUntil([&] { return state->dayList().has_value(); });
    EXPECT_FALSE(state->detail().card());
    EXPECT_EQ(state->dayList()->day, at(5));
}

}  // namespace
}  // namespace velmoran
