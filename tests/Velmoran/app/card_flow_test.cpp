// The panel's cards over their own context, on the parts rig's real models, a store that
// answers when told and fake time: opening the detail card and what stands in its way, what it
// asks and reports back, day lists, cards of a search answer, and the order Escape closes
// things in. Then what only the whole application state shows of them: the links that follow
// the cards, the journal the card writes to, the calendar program's opener and the typing in
// either line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <memory>

#include "AppStateCardsFixture.h"
#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "CardFlowFixture.h"
#include "PanelStateFixture.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/CardFlow.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using Reason = DetailModel::CloseReason;
using Surface = InputKeys::Surface;
using SearchDetail = CardFlow::SearchDetailState;

// Opening the detail card: what stands in the way, what is cleared first, where the focus goes
// and what the open-in-calendar keys open.
using CardFlowTest = testsupport::CardFlowFixture;

// The request for b is held rather than dropped: while a has an unsaved title the card stays on a
// and carries a question. Answering discard lets the same request go on, so the test never asks
// for b a second time.
TEST_F(CardFlowTest, AnEditedCardAsksAndTheOtherEventOpensAfterDiscarding) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    detail().beginEdit(std::nullopt);
    detail().setTitle(QStringLiteral("다른 회의"));

    // The call comes back with a still open. What it leaves behind is the confirm on a's card,
    // which must be there before answerConfirm below has anything to answer.
    openCard(event(QStringLiteral("b")), DetailModel::Via::month);
    EXPECT_EQ(openID(), QStringLiteral("a"));
    ASSERT_TRUE(detail().card()->confirm);

    // Discarding releases the held request, and only then is b read from the store. The spin waits
    // until that read is pending, so that answerDetail has a request to answer.
    detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    testsupport::spinUntil([&] { return rig.store.pendingDetails() > 0; });
    EventDetail read;
    read.event = event(QStringLiteral("b"));
    rig.store.answerDetail(read);
    testsupport::spinUntil([&] { return openID() == QStringLiteral("b"); });
    // The held request keeps the way it came in: via is still month after the detour through the
    // question.
    EXPECT_EQ(detail().card()->via, DetailModel::Via::month);
}

// Asking for the event already on the card is no reason to leave it, so nothing would be lost and
// no question is put. The running edit must survive; if the card were opened afresh, edit would be
// empty.
TEST_F(CardFlowTest, TheSameEventOpensAgainWithoutLeavingTheCard) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    detail().beginEdit(std::nullopt);
    detail().setTitle(QStringLiteral("다른 회의"));
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    ASSERT_TRUE(detail().card());
    EXPECT_FALSE(detail().card()->confirm);
    EXPECT_TRUE(detail().card()->edit);
}

// How a list closes depends on whether the open card came from it. A card opened via more belongs
// to the list and takes it along without a journal line, while a list standing on its own is
// closed with why set to other.
TEST_F(CardFlowTest, OpeningFromTheWeekClosesTheDayListButARowOfTheListKeepsIt) {
    DayList list;
    // The list is put in place directly, with a day and no rows, because this test looks only at
    // whether a list is there and not at what it shows.
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    cards().setDayList(list);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(cards().dayList());

    // The list's card leaves first and takes its list along, quietly: no close of the user's.
    openCard(event(QStringLiteral("b")), DetailModel::Via::week);
    EXPECT_FALSE(cards().dayList());
    EXPECT_EQ(openID(), QStringLiteral("b"));
    // find_if gives journal.end() when no line has this kind, so equality with end here means that
    // no close was written. Further down the same search must find one.
    const auto closed = std::find_if(journal.begin(), journal.end(), [](const JournalLine& line) {
        return line.value(QStringLiteral("t")) == QStringLiteral("dayList.close");
    });
    EXPECT_EQ(closed, journal.end());

    // A list without a card of its own closes through its own close, journalled.
    DayList list2;
    list2.day = QDateTime(QDate(2026, 3, 6), QTime(0, 0), QTimeZone::utc());
    cards().setDayList(list2);
    openCard(event(QStringLiteral("c")), DetailModel::Via::week);
    EXPECT_FALSE(cards().dayList());
    const auto other = std::find_if(journal.begin(), journal.end(), [](const JournalLine& line) {
        return line.value(QStringLiteral("t")) == QStringLiteral("dayList.close");
    });
    // This has to be fatal: the next line dereferences the iterator, which is undefined for
    // journal.end().
    ASSERT_NE(other, journal.end());
    EXPECT_EQ(other->value(QStringLiteral("why")), QStringLiteral("other"));
}

// The focus token is a counter, and a higher number is a new request for the focus. The first open
// raises it above 0; the two later opens must leave that same number, which proves that they asked
// for nothing.
TEST_F(CardFlowTest, TheCardTakesTheFocusOnlyFromAnEmptyInput) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    const qint64 emptyInput = detail().focusToken();
    EXPECT_GT(emptyInput, 0);

    // Text in the input holds back the focus but not the card: b still opens, and the token stays
    // at the value a's card gave it.
    rig.panelInput.replaceText(QStringLiteral("내일 3시"));
    openCard(event(QStringLiteral("b")), DetailModel::Via::month);
    EXPECT_EQ(openID(), QStringLiteral("b"));
    EXPECT_EQ(detail().focusToken(), emptyInput);

    // A search card keeps the focus in its answer.
    rig.panelInput.clear();
    openCard(event(QStringLiteral("c")), DetailModel::Via::search);
    EXPECT_EQ(detail().focusToken(), emptyInput);
}

// The result tells the key's caller whether something was opened. The surface matters as much as
// the card: for one and the same grid card the panel's key answers true and the floating input's
// answers false.
TEST_F(CardFlowTest, TheOpenInCalendarKeysAnswerWhetherTheyOpenedSomething) {
    // Without a card there is nothing to open, and both ways in must answer false rather than
    // fail.
    EXPECT_FALSE(cards().openDetailInCalendarApp());
    EXPECT_FALSE(cards().openInCalendarApp(InputKeys::Surface::panel));
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    EXPECT_TRUE(cards().openInCalendarApp(InputKeys::Surface::panel));
    // The floating input never opens a panel card that is not its own search answer.
    EXPECT_FALSE(cards().openInCalendarApp(InputKeys::Surface::spotlight));
    EXPECT_FALSE(cards().showsSearchDetail(InputKeys::Surface::panel));
}

// The day-list card: a month day's rows and times, opening after closing what is open, the
// selection's ends, and choosing a row or the add row.
using testsupport::PanelKey::down;
using testsupport::PanelKey::returnKey;
using testsupport::PanelKey::up;

class CardFlowDayListTest : public testsupport::CardFlowFixture {
protected:
    // Reads through the optional list, so a list must be open when this is called.
    [[nodiscard]] qint64 selection() { return cards().dayList()->selection; }

    // The events are loaded out of order and with one on the sixth, so the list has to both sort
    // them and leave out the other day. The helper returns nothing because gtest's fatal
    // assertions work only in functions returning void.
    void openThreeOnTheFifth() {
        load({timed("late", at(5, 15), 60), allDay("trip", 5), timed("early", at(5, 9), 30),
              timed("other-day", at(6, 9), 30)});
        // Noon is passed on purpose: the list's day and the selected date must come out as the
        // start of the fifth, whatever time within the day was given.
        cards().openMonthDayList(at(5, 12), QRectF(10, 20, 30, 40));
        ASSERT_TRUE(cards().dayList());
    }
};

// The order is all-day first, then by start. Loaded as late, trip, early, the rows come out as
// trip, early at 9:00 and late at 15:00, and the journal names the ids in that same order.
TEST_F(CardFlowDayListTest, AMonthDayListsItsEventsInCellOrderWithTheirTimes) {
    openThreeOnTheFifth();
    const DayList& list = *cards().dayList();
    EXPECT_EQ(list.kind, DayList::Kind::month);
    EXPECT_EQ(list.day, at(5));
    EXPECT_EQ(list.header, QStringLiteral("3월 5일 목요일"));
    // The rectangle given at opening stays with the list, because the card of a chosen row takes
    // it over as its own anchor.
    EXPECT_EQ(list.anchor, std::optional<QRectF>(QRectF(10, 20, 30, 40)));
    ASSERT_EQ(list.rows.size(), 3U);
    EXPECT_EQ(list.rows[0].event.id, QStringLiteral("trip"));
    EXPECT_EQ(list.rows[0].time, QStringLiteral("종일"));
    EXPECT_EQ(list.rows[1].event.id, QStringLiteral("early"));
    // The clock form follows the uses24Hour setting, so the expected text is picked by the same
    // setting and the test holds under both forms.
    EXPECT_EQ(list.rows[1].time,
              parts.uses24Hour ? QStringLiteral("09:00") : QStringLiteral("오전 9:00"));
    EXPECT_EQ(list.rows[2].event.id, QStringLiteral("late"));
    EXPECT_EQ(rig.display.selectedDate(), std::optional<QDateTime>(at(5)));

    const std::vector<JournalLine> opened = entries("dayList.open");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].value(QStringLiteral("kind")), QStringLiteral("month"));
    EXPECT_EQ(opened[0].value(QStringLiteral("date")), QStringLiteral("2026-03-05"));
    EXPECT_EQ(opened[0].value(QStringLiteral("ids")), QStringLiteral("trip,early,late"));
}

// The event starts at 23:00 on the fourth and lasts 120 minutes, so it ends at 01:00 on the fifth.
// In the fifth's list its start lies before the day, and the time shown is moved up to midnight.
TEST_F(CardFlowDayListTest, AnEventFromTheEveningBeforeShowsTheDaysFirstMinute) {
    load({timed("night", at(4, 23), 120)});
    cards().openMonthDayList(at(5), std::nullopt);
    ASSERT_TRUE(cards().dayList());
    ASSERT_EQ(cards().dayList()->rows.size(), 1U);
    EXPECT_EQ(cards().dayList()->rows[0].time,
              parts.uses24Hour ? QStringLiteral("00:00") : QStringLiteral("오전 12:00"));

    // On its own day it shows its start.
    cards().openMonthDayList(at(4), std::nullopt);
    ASSERT_TRUE(cards().dayList());
    EXPECT_EQ(cards().dayList()->rows[0].time,
              parts.uses24Hour ? QStringLiteral("23:00") : QStringLiteral("오후 11:00"));
}

// Selecting the day and opening the list are separate effects: 08:00 on the seventh selects the
// seventh from its start, although there is no row to show and so no list and no journal line.
TEST_F(CardFlowDayListTest, AnEmptyDayOpensNothingButBecomesTheSelectedDay) {
    load({timed("a", at(5, 9), 60)});
    cards().openMonthDayList(at(7, 8), std::nullopt);
    EXPECT_FALSE(cards().dayList());
    EXPECT_EQ(rig.display.selectedDate(), std::optional<QDateTime>(at(7)));
    EXPECT_TRUE(entries("dayList.open").empty());
}

// The journal is emptied after the first open, so the two kinds compared below belong to the
// second one alone. Their order is the point: the old list is closed before the new one is
// announced.
TEST_F(CardFlowDayListTest, ASecondOpenClosesTheFirstWithOtherBeforeOpening) {
    openThreeOnTheFifth();
    journal.clear();
    cards().openMonthDayList(at(6), std::nullopt);
    ASSERT_TRUE(cards().dayList());
    EXPECT_EQ(cards().dayList()->day, at(6));
    EXPECT_EQ(kinds(), (std::vector<QString>{QStringLiteral("dayList.close"),
                                             QStringLiteral("dayList.open")}));
    EXPECT_EQ(journal[0].value(QStringLiteral("why")), QStringLiteral("other"));
}

// Three rows take the places 0 to 2 and the add row is place 3, the last one. The selection starts
// at 0, so four presses give 1, 2, 3 and again 3.
TEST_F(CardFlowDayListTest, AMonthListHasAnAddRowAfterItsRowsAndStopsThere) {
    openThreeOnTheFifth();
    const std::vector<qint64> expected{1, 2, 3, 3};
    for (const qint64 wanted : expected) {
        // The press at the end moves nothing but still answers true: the list keeps the key for
        // itself instead of letting it through.
        EXPECT_TRUE(press(down));
        EXPECT_EQ(selection(), wanted);
    }
    EXPECT_TRUE(cards().dayList()->selectsAddRow());
}

TEST_F(CardFlowDayListTest, ReturnOnTheAddRowClosesTheListForAQuickAdd) {
    openThreeOnTheFifth();
    // Three steps from place 0 pass the rows at 1 and 2 and land on the add row at 3, where Return
    // no longer means opening a card.
    cards().moveDayListSelection(1);
    cards().moveDayListSelection(1);
    cards().moveDayListSelection(1);
    journal.clear();
    // Return leaves through the list's ordinary close, so exactly one close line is written, with
    // why set to other, just as when another list replaces this one.
    EXPECT_TRUE(press(returnKey, QStringLiteral("\r")));
    EXPECT_FALSE(cards().dayList());
    ASSERT_EQ(entries("dayList.close").size(), 1U);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("other"));
    // No card is read for the add row.
    EXPECT_EQ(rig.store.pendingDetails(), 0U);
}

// A week group has no add row: two rows make two places, 0 and 1. Up at 0 stays at 0, down goes to
// 1, a second down stays at 1, and up returns to 0.
TEST_F(CardFlowDayListTest, AWeekListHasOnePlacePerRowAndStopsAtBothEnds) {
    DayList list;
    list.kind = DayList::Kind::weekGroup;
    list.day = at(5);
    // The rows come ready-made with their time texts. Unlike openMonthDayList, which finds the
    // day's events among those loaded, openDayList shows the list it is handed, so nothing has to
    // be loaded here.
    list.rows = {{timed("a", at(5, 9), 60), QStringLiteral("09:00")},
                 {timed("b", at(5, 9, 30), 60), QStringLiteral("09:30")}};
    cards().openDayList(list, std::nullopt);
    ASSERT_TRUE(cards().dayList());
    EXPECT_EQ(cards().dayList()->positionCount(), 2);
    const std::vector<std::pair<quint16, qint64>> steps{{up, 0}, {down, 1}, {down, 1}, {up, 0}};
    for (const auto& [key, wanted] : steps) {
        EXPECT_TRUE(press(key));
        EXPECT_EQ(selection(), wanted);
    }
    EXPECT_EQ(entries("dayList.open")[0].value(QStringLiteral("kind")),
              QStringLiteral("weekGroup"));
}

// With three rows and the add row the valid places are 0 to 3. A place outside that range, such as
// 4 or -1, is ignored and not pulled to the nearest end.
TEST_F(CardFlowDayListTest, PointingSelectsOnlyPlacesThatExist) {
    openThreeOnTheFifth();
    // The pairs run one after another on the same list, so their order counts: 4 and -1 expect 3
    // because the pair before them left the selection at 3.
    const std::vector<std::pair<qint64, qint64>> cases{{2, 2}, {3, 3}, {4, 3}, {-1, 3}, {0, 0}};
    for (const auto& [index, wanted] : cases) {
        cards().selectDayListRow(index);
        EXPECT_EQ(selection(), wanted) << index;
    }
}

// Choosing a row sets showingDetail at once, before the store has answered. While it is set,
// neither the keys nor the pointer may move the selection away from the row whose card is coming.
TEST_F(CardFlowDayListTest, ChoosingARowOpensItsCardFromTheListAndIgnoresKeysMeanwhile) {
    openThreeOnTheFifth();
    const QFuture<void> chosen = cards().chooseDayListRow(1);
    ASSERT_TRUE(cards().dayList()->showingDetail);
    EXPECT_EQ(selection(), 1);
    cards().moveDayListSelection(1);
    cards().selectDayListRow(2);
    EXPECT_EQ(selection(), 1);

    // The store answers only after the checks above, because the time in which keys are ignored is
    // the time this read is pending.
    answerDetail(timed("early", at(5, 9), 30));
    testsupport::spinUntil([&] { return chosen.isFinished(); });
    ASSERT_TRUE(detail().card());
    EXPECT_EQ(detail().card()->event.id, QStringLiteral("early"));
    // The card is marked as coming from the list and takes the list's anchor. The list stays open
    // beneath it, still marked as showing a detail, so that Escape can lead back to it.
    EXPECT_EQ(detail().card()->via, DetailModel::Via::more);
    EXPECT_EQ(detail().card()->anchor, std::optional<QRectF>(QRectF(10, 20, 30, 40)));
    ASSERT_TRUE(cards().dayList());
    EXPECT_TRUE(cards().dayList()->showingDetail);
}

// When the event cannot be read, showingDetail has to be taken back; left set, it would keep the
// list ignoring keys with no card to close. The selection stays on the row that was tried.
TEST_F(CardFlowDayListTest, ARowWhoseCardCannotOpenLeavesTheListUsable) {
    openThreeOnTheFifth();
    const QFuture<void> chosen = cards().chooseDayListRow(2);
    answerDetail(std::nullopt);
    testsupport::spinUntil([&] { return chosen.isFinished(); });
    // Runs what is still queued on this thread after the future has finished, so the checks below
    // see the settled state.
    QCoreApplication::processEvents();
    EXPECT_FALSE(detail().card());
    ASSERT_TRUE(cards().dayList());
    EXPECT_FALSE(cards().dayList()->showingDetail);
    EXPECT_EQ(selection(), 2);
}

// Text in the quick add outranks the list. The whole request is refused, including the selection
// of the day, which even a day without events would otherwise get; the typed text stays where it
// was.
TEST_F(CardFlowDayListTest, TypedQuickAddTextKeepsTheListShut) {
    load({timed("a", at(5, 9), 60)});
    MonthQuickAdd quickAdd;
    quickAdd.day = at(6);
    quickAdd.endDay = at(6);
    quickAdd.text = QStringLiteral("점심");
    rig.quickAdd.setMonthQuickAdd(quickAdd);
    ASSERT_TRUE(rig.quickAdd.quickAddHasInput());
    cards().openMonthDayList(at(5), std::nullopt);
    EXPECT_FALSE(cards().dayList());
    EXPECT_EQ(rig.display.selectedDate(), std::nullopt);
    EXPECT_TRUE(rig.quickAdd.monthQuickAdd());
}

// Opening a list over an edited card is held in the same way as opening another event. Until the
// answer comes nothing of the request may show, neither the list nor the selected day.
TEST_F(CardFlowDayListTest, AnEditedCardAsksFirstAndTheListOpensAfterDiscarding) {
    load({timed("a", at(5, 9), 60), timed("b", at(6, 9), 60)});
    testsupport::openCard(detail(), store(), timed("b", at(6, 9), 60));
    detail().beginEdit(DetailRow::title);
    detail().setTitle(QStringLiteral("바뀐 제목"));

    cards().openMonthDayList(at(5), std::nullopt);
    EXPECT_FALSE(cards().dayList());
    EXPECT_EQ(rig.display.selectedDate(), std::nullopt);
    ASSERT_TRUE(detail().card()->confirm);

    detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // No detail read is answered here, since the held request leads to a list and not to a card.
    // The edited card is closed and the list takes its place.
    testsupport::spinUntil([&] { return cards().dayList().has_value(); });
    EXPECT_FALSE(detail().card());
    EXPECT_EQ(cards().dayList()->day, at(5));
}

// What the detail card asks the flow, and what it is left with once the flow is gone.
using CardFlowDetailTest = testsupport::CardFlowFixture;

// The card's hooks are called twice, once with the flow alive and once after it is destroyed. Each
// copy must cope with the flow being gone: the questions fall back to defaults and the reports do
// nothing.
TEST_F(CardFlowDetailTest, TheCardAsksTheFlowAndFallsBackOnceItIsGone) {
    // This flow is made by the test itself so that it can be destroyed halfway through. Its
    // install() puts its hooks on the shared detail model.
    auto flow = std::make_unique<CardFlow>(parts.cardsContext());
    flow->install();
    rig.settings.setDefaultDurationMinutes(90);
    DetailModel& card = detail();
    // These are copies, so the test still holds the flow's own hooks after the reset, whatever
    // happens to the members of the card.
    const auto duration = card.defaultDurationMinutes;
    const auto context = card.context;
    const auto calendars = card.calendars;
    EXPECT_EQ(duration(), 90);
    EXPECT_EQ(context().now, rig.clock.now());
    EXPECT_EQ(context().calendar.timeZone, rig.display.calendar().timeZone);
    EXPECT_EQ(calendars(), rig.schedule.calendars());

    const auto onSaved = card.onSaved;
    const auto onDeleted = card.onDeleted;
    const auto onDeleteFailed = card.onDeleteFailed;
    const auto onClose = card.onClose;
    const auto onRemovedClose = card.onRemovedClose;
    // Emptied just before the flow goes, so that any line found at the end must come from one of
    // the reports called after it.
    journal.clear();
    flow.reset();

    // The fallback is a fixed 120 minutes. The setting was put to 90 above, so a hook that still
    // reached the settings would be seen here.
    EXPECT_EQ(duration(), 120);
    EXPECT_TRUE(calendars().empty());
    const DetailModel::Context detached = context();
    EXPECT_EQ(detached.calendar.timeZone, CalendarSource::system().calendar().timeZone);
    // The two readings of the real time are taken a moment apart, so they are compared with five
    // seconds to spare instead of for equality.
    EXPECT_LE(qAbs(detached.now.secsTo(QDateTime::currentDateTimeUtc())), 5)
        << "the real time, not the flow's pinned clock";
    // The reports of a card that outlived the flow go nowhere.
    const CalendarEvent event = testsupport::ownEvent(QStringLiteral("회의"));
    onSaved();
    onDeleted(event, QStringLiteral("'회의' 일정을 지웠어요"));
    onDeleteFailed(WriteResult::Kind::readOnly, event.title);
    DetailModel::Card closed;
    closed.event = event;
    onClose(closed, DetailModel::CloseReason::esc);
    onRemovedClose(event.start);
    EXPECT_TRUE(journal.empty());
}

// Cards of search answers and what closing or deleting a card leaves behind: the record of the
// answer's card, the deletion message, the way back to the day list and the input's focus.
class CardFlowSearchCardsTest : public testsupport::CardFlowFixture {
protected:
    // Deletes the open card's event, the store saying it is gone.
    void deleteOpenCard() {
        // A card must be open. The delete stays pending until the store answers, so its future is
        // taken first, then answered, then awaited; processEvents lets the reports that follow the
        // delete run before the test looks.
        const QFuture<bool> deleted = detail().deleteEvent(false);
        rig.store.answerDelete(WriteResult::Kind::saved);
        testsupport::spinUntil([&] { return deleted.isFinished(); });
        QCoreApplication::processEvents();
    }
};

// The open day list and the answer's card say when they change, and only then.
TEST_F(CardFlowSearchCardsTest, TheDayListAndTheAnswersCardSignalEachChange) {
    CardFlow& flow = cards();
    QSignalSpy dayList(&flow, &CardFlow::dayListChanged);
    QSignalSpy answer(&flow, &CardFlow::searchDetailChanged);
    // Setting an equal list and moving the selection by 0 both leave the value as it was, so the
    // count stays at 1. A listener can therefore take each signal as a real change.
    showDayList(false);
    showDayList(false);
    EXPECT_EQ(dayList.count(), 1) << "the same list again is no change";
    flow.moveDayListSelection(0);
    EXPECT_EQ(dayList.count(), 1);

    // One open causes two changes: the list goes and the record of the answer's card appears.
    // Closing the card clears that record, which is the answer's second signal.
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), rig.panelInput);
    EXPECT_EQ(dayList.count(), 2) << "the answer's card closes the list";
    EXPECT_EQ(answer.count(), 1);
    detail().closeDetail(Reason::other);
    EXPECT_FALSE(flow.searchDetail().has_value());
    EXPECT_EQ(answer.count(), 2);
}

// The record of the answer's card is written only once the card really opens. While the question
// about a stands, searchDetail must stay empty, or the answer would seem to own a card that is
// still the grid's.
TEST_F(CardFlowSearchCardsTest, ARowAsksAboutAnEditedGridCardAndOpensAfterTheAnswer) {
    showDayList(false);
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    editCard();
    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), rig.panelInput);
    EXPECT_EQ(openID(), QStringLiteral("a"));
    ASSERT_TRUE(detail().card()->confirm);
    EXPECT_FALSE(cards().searchDetail());

    detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The read for b starts some time after the answer to the question, so the condition itself
    // answers whatever reads are waiting on each pass until b is on the card.
    testsupport::spinUntil([&] {
        answerDetails();
        return openID() == QStringLiteral("b");
    });
    EXPECT_EQ(detail().card()->via, DetailModel::Via::search);
    EXPECT_EQ(cards().searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-b"), false}));
    EXPECT_FALSE(cards().dayList());
}

// The message of a deletion goes to one place. For a card from the grid that is a result line in
// the panel's input, and it must not be spoken as well.
TEST_F(CardFlowSearchCardsTest, ADeletionFromTheGridBecomesAResultLine) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    deleteOpenCard();
    const std::optional<InputSave::ResultLine>& line = rig.panelInput.resultLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->head, QStringLiteral("'a' 일정을 지웠어요"));
    EXPECT_TRUE(line->tail.isEmpty());
    EXPECT_EQ(line->calendarID, QStringLiteral("home"));
    // The line carries the event's start as it is, not cut back to midnight, along with the
    // event's calendar.
    EXPECT_EQ(line->day, event(QStringLiteral("a")).start);
    EXPECT_FALSE(line->note);
    EXPECT_FALSE(line->showsCalendarLink);
    EXPECT_FALSE(announced(QStringLiteral("'a' 일정을 지웠어요")));
    const std::vector<JournalLine> deleted = entries("detail.deleted");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].value(QStringLiteral("eventId")), QStringLiteral("a"));
}

// The counterpart for search cards: the message is spoken and no result line appears in the panel,
// though the journal line is the same. The answer's record is cleared, and the floating input's
// focus token must not move.
TEST_F(CardFlowSearchCardsTest, ADeletionFromASearchCardIsSpokenAndRefreshesTheAnswer) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), rig.spotlightInput);
    const qint64 focus = rig.spotlightInput.inputFocusToken();
    deleteOpenCard();
    EXPECT_FALSE(rig.panelInput.resultLine());
    EXPECT_TRUE(announced(QStringLiteral("'a' 일정을 지웠어요")));
    EXPECT_FALSE(cards().searchDetail());
    EXPECT_FALSE(cards().deletedFromSearch()) << "spent on the message";
    EXPECT_EQ(rig.spotlightInput.inputFocusToken(), focus);
    EXPECT_EQ(entries("detail.deleted").size(), 1u);
}

// Deleting from an answer causes two fetches, one for the answer and one for the schedule. The
// test first brings up a real search answer, as without one there would be nothing to fetch again.
TEST_F(CardFlowSearchCardsTest, TheAnswerUnderADeletedCardIsFetchedAgain) {
    // The store's access, as the state's first look at it publishes it.
    rig.access.setAuthorization(rig.store.currentAuthorization());
    ASSERT_EQ(rig.access.authorization(), CalendarAuthorization::fullAccess);
    InputSession& input = rig.panelInput;
    // The number is the length of the text, 13 characters.
    input.textChanged(QStringLiteral("이번 주 일정 뭐 있어?"), 13, false);
    // The search asks the store only after some fake time has passed. The clock moves in steps of
    // 100 ms until a fetch is waiting, so the test does not depend on the exact delay.
    testsupport::spinUntil([&] {
        rig.scheduler.advance(std::chrono::milliseconds(100));
        return rig.store.pendingEvents() > 0;
    });
    const QDateTime searchStart = rig.store.lastEventsStart();
    rig.store.answerEvents(std::vector<CalendarEvent>{event(QStringLiteral("a"))});
    testsupport::spinUntil([&] { return input.isSearchShown(); });

    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), input);
    // Counted after the card is open, so that only what the deletion sets off is measured.
    const int fetched = rig.store.eventCalls();
    deleteOpenCard();
    QCoreApplication::processEvents();
    // The answer's own fetch, then the schedule's reload after the save.
    EXPECT_EQ(rig.store.eventCalls(), fetched + 2);
    // The search's own start was kept above. A different start on the last fetch shows that it is
    // the schedule's reload, which means the answer's fetch came before it.
    EXPECT_NE(rig.store.lastEventsStart(), searchStart);
    EXPECT_TRUE(input.isSearchShown()) << "the old answer stays until the new one comes";
}

// Escape and the button are the closes after which the user goes on in the answer, so only they
// raise the token of the input the card came from. The record of the card is cleared for all five
// reasons.
TEST_F(CardFlowSearchCardsTest, ClosingASearchCardFocusesItsInputOnlyForEscapeAndTheButton) {
    const struct {
        Reason reason;
        bool focuses;
    } cases[] = {{Reason::button, true},
                 {Reason::esc, true},
                 {Reason::other, false},
                 {Reason::outside, false},
                 {Reason::removed, false}};
    for (const auto& c : cases) {
        openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), rig.spotlightInput);
        // The tokens only count up and the passes share them, so they are read afresh for each
        // case and compared with the value just before its close.
        const qint64 spotlight = rig.spotlightInput.inputFocusToken();
        const qint64 panel = rig.panelInput.inputFocusToken();
        const qint64 returnFocus = detail().returnFocusToken();
        detail().closeDetail(c.reason);
        EXPECT_FALSE(cards().searchDetail()) << qPrintable(rawValue(c.reason));
        EXPECT_EQ(rig.spotlightInput.inputFocusToken() > spotlight, c.focuses)
            << qPrintable(rawValue(c.reason));
        // The answer takes the card back; the grid's return focus stays out of it.
        EXPECT_EQ(rig.panelInput.inputFocusToken(), panel) << qPrintable(rawValue(c.reason));
        EXPECT_EQ(detail().returnFocusToken(), returnFocus) << qPrintable(rawValue(c.reason));
    }
}

// The report is called directly, as the card would after saving. Only the last field of the record
// turns from false to true; surface and row stay, because the card is still open.
TEST_F(CardFlowSearchCardsTest, ASaveFromASearchCardMarksItsAnswerChanged) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), rig.panelInput);
    detail().onSaved();
    EXPECT_EQ(cards().searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-a"), true}));
}

// A save reloads whether or not a search answer shows under the card.
TEST_F(CardFlowSearchCardsTest, ASavedCardReloadsTheSchedule) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::week);
    // The capture starts after the card is open, so the message found below belongs to the save.
    const testsupport::ScopedLogCapture log;
    const qint64 started = rig.schedule.startedLoads();
    detail().onSaved();
    // There is no waiting before this check: the load must have been started by the time onSaved
    // returns.
    EXPECT_EQ(rig.schedule.startedLoads(), started + 1);
    EXPECT_TRUE(log.messages().contains(QStringLiteral("signpost begin load reason=detailSaved")))
        << log.messages().join(u'\n').toStdString();
    EXPECT_FALSE(cards().searchDetail());
}

// For a grid card the closes made by the user, Escape, a click outside and the button, ask for the
// focus to go back to the event. A close for another reason must leave both the return token and
// the input's focus alone.
TEST_F(CardFlowSearchCardsTest, AGridCardClosedByTheUserAsksToReturnTheFocusToItsEvent) {
    const struct {
        Reason reason;
        bool returns;
    } cases[] = {{Reason::esc, true},    {Reason::outside, true},   {Reason::button, true},
                 {Reason::other, false}, {Reason::navigate, false}, {Reason::panelClosed, false}};
    for (const auto& c : cases) {
        openCard(event(QStringLiteral("a")), DetailModel::Via::week);
        const qint64 token = detail().returnFocusToken();
        const qint64 focus = rig.panelInput.inputFocusToken();
        detail().closeDetail(c.reason);
        EXPECT_EQ(detail().returnFocusToken(), c.returns ? token + 1 : token)
            << qPrintable(rawValue(c.reason));
        EXPECT_EQ(rig.panelInput.inputFocusToken() > focus, c.returns)
            << qPrintable(rawValue(c.reason));
    }
    // The last three cases asked for no return, and the event's id is still the one that was on
    // the card.
    EXPECT_EQ(detail().returnFocusEventID(), QStringLiteral("a"));

    // Typed text keeps its focus.
    openCard(event(QStringLiteral("b")), DetailModel::Via::month);
    // The text arrives while the card is open. The close still names b as the event to return to,
    // but the input's focus token stays, so the typing is not disturbed.
    rig.panelInput.replaceText(QStringLiteral("내일"));
    const qint64 focus = rig.panelInput.inputFocusToken();
    detail().closeDetail(Reason::outside);
    EXPECT_EQ(detail().returnFocusEventID(), QStringLiteral("b"));
    EXPECT_EQ(rig.panelInput.inputFocusToken(), focus);
}

// The list is marked as showing a detail, the state in which Escape would go back to it. A click
// outside leaves both at once instead.
TEST_F(CardFlowSearchCardsTest, ADayListCardClosedOutsideClosesTheListToo) {
    showDayList(true);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    detail().closeDetail(Reason::outside);
    EXPECT_FALSE(cards().dayList());
    EXPECT_EQ(detail().returnFocusEventID(), QStringLiteral("a"));
}

// The list goes with its card whatever the reason; only the user's own close (Escape, a click
// outside, the card's button) is the list's close, journalled and handing the focus back.
TEST_F(CardFlowSearchCardsTest, ADayListCardTakesItsListQuietlyUnlessTheUserClosedIt) {
    // Each case expects the list to be gone. What differs is the close line, written once or not
    // at all, and whether the input's focus token rises.
    const struct {
        Reason reason;
        bool userClose;
    } cases[] = {{Reason::esc, true},          {Reason::outside, true},   {Reason::button, true},
                 {Reason::other, false},       {Reason::navigate, false}, {Reason::removed, false},
                 {Reason::panelClosed, false}, {Reason::deleted, false}};
    for (const auto& c : cases) {
        showDayList(false);
        openCard(event(QStringLiteral("a")), DetailModel::Via::more);
        // Emptied after the list and card are open, so that the count below covers this one close.
        journal.clear();
        const qint64 focus = rig.panelInput.inputFocusToken();
        detail().closeDetail(c.reason);
        EXPECT_FALSE(cards().dayList()) << qPrintable(rawValue(c.reason));
        const std::vector<JournalLine> closed = entries("dayList.close");
        ASSERT_EQ(closed.size(), c.userClose ? 1U : 0U) << qPrintable(rawValue(c.reason));
        if (c.userClose) {
            // The list's close line gives the reason the card was closed with, in its raw text,
            // not the general other.
            EXPECT_EQ(closed[0].value(QStringLiteral("why")), rawValue(c.reason));
        }
        EXPECT_EQ(rig.panelInput.inputFocusToken() > focus, c.userClose)
            << qPrintable(rawValue(c.reason));
    }
}

// Escape closes the innermost thing open in the panel, one thing per press, and answers false
// once nothing is left, so that the panel closes.
class CardFlowEscapeTest : public testsupport::CardFlowFixture {
protected:
    // The legend lists the loaded calendars; without one it does not open.
    void openLegend() {
        // Brings in one calendar through a full load. The future is taken while the load is
        // running, the calendars are answered first, and the wait at the end makes sure that the
        // legend finds them.
        rig.reloads.reloadSchedule(QStringLiteral("test"));
        const QFuture<void> finished = rig.schedule.loadTask()->finished;
        CalendarInfo home;
        home.id = QStringLiteral("home");
        home.title = QStringLiteral("집");
        rig.store.answerCalendars(std::vector<CalendarInfo>{home});
        // A load may have several event reads waiting; each gets an empty answer so that the load
        // can finish with a calendar and no events.
        while (rig.store.pendingEvents() > 0) {
            rig.store.answerEvents(std::vector<CalendarEvent>{});
        }
        testsupport::awaitOnMainThread(finished);
        // This toggles, so the legend must be closed when the helper is called; otherwise it would
        // close it.
        parts.popovers.toggleLegend();
        ASSERT_TRUE(parts.popovers.legendOpen());
    }
};

TEST_F(CardFlowEscapeTest, TheClipboardLineGoesFirstAndAloneWithNothingElseOpen) {
    // check() has to find an offer for a line to be shown. The assertion after it makes sure that
    // there is something for Escape to take first.
    rig.clipboardLine.check();
    ASSERT_NE(rig.clipboardLine.visibleLine(), ClipboardOffer::Kind::none);
    openLegend();
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_EQ(rig.clipboardLine.visibleLine(), ClipboardOffer::Kind::none);
    EXPECT_TRUE(parts.popovers.legendOpen()) << "one press, one thing";
}

// Three presses show the order: the legend goes and the card stays, then the card goes, then false
// tells the caller that Escape was not used.
TEST_F(CardFlowEscapeTest, TheLegendClosesBeforeTheCardUnderIt) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    openLegend();
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(parts.popovers.legendOpen());
    EXPECT_EQ(openID(), QStringLiteral("a"));
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(detail().card());
    EXPECT_FALSE(cards().handleEscape());
}

// showDayList(true) marks the list as showing a detail, which is what gives the card a step back.
// The first press closes the card and clears the mark, the second closes the list, the third finds
// nothing.
TEST_F(CardFlowEscapeTest, AListCardGoesBackToItsListThenTheListClosesThenNothingIsLeft) {
    showDayList(true);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(detail().card());
    ASSERT_TRUE(cards().dayList());
    EXPECT_FALSE(cards().dayList()->showingDetail);
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(cards().dayList());
    EXPECT_FALSE(cards().handleEscape());
}

// The card came via more, but the list does not count itself as showing a detail, so there is no
// list to step back to and one press closes both.
TEST_F(CardFlowEscapeTest, AListCardWhoseListShowsNoDetailClosesWithTheList) {
    showDayList(false);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(detail().card());
    EXPECT_FALSE(cards().dayList());
}

// Escape on its own does not throw an edit away. The first press puts the discard question and the
// second withdraws it, which brings the card back to the edit as it was.
TEST_F(CardFlowEscapeTest, AnEditedCardEndsItsEditAskingFirst) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    editCard();
    EXPECT_TRUE(cards().handleEscape());
    ASSERT_TRUE(detail().card());
    EXPECT_EQ(detail().card()->confirm, DetailModel::Confirm::discard);
    // The question is answered "cancel" by the next press; the edit stays.
    EXPECT_TRUE(cards().handleEscape());
    ASSERT_TRUE(detail().card());
    EXPECT_FALSE(detail().card()->confirm);
    EXPECT_TRUE(detail().card()->edit);
}

// The order of the setup matters: opening a search card closes the day list, so the list is put in
// place afterwards. Escape must then take the card alone and give the focus back to the answer's
// input.
TEST_F(CardFlowEscapeTest, ASearchCardLeavesThroughItsAnswerAndKeepsTheDayList) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), rig.panelInput);
    showDayList(false);
    const qint64 focus = rig.panelInput.inputFocusToken();
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(detail().card());
    EXPECT_FALSE(cards().searchDetail());
    EXPECT_TRUE(cards().dayList());
    EXPECT_GT(rig.panelInput.inputFocusToken(), focus);
}

// openDetail is called directly and its read is left unanswered, which keeps the event in the
// opening state. Escape uses the press to stop it, and the answer given afterwards must not bring
// the card up.
TEST_F(CardFlowEscapeTest, ACardStillOpeningIsStopped) {
    const QFuture<void> opening =
        cards().openDetail(event(QStringLiteral("a")), DetailModel::Via::week);
    ASSERT_TRUE(detail().openingEventID());
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(detail().openingEventID());
    answerDetails();
    EXPECT_FALSE(detail().card()) << "the late answer is dropped";
}

// The selected row and the key focus are separate steps: the first press clears the row and keeps
// the focus, the second clears the focus, and the third answers false.
TEST_F(CardFlowEscapeTest, TheMonthRowGoesThenTheFocusThenNothing) {
    parts.navigation.setMonthKeyFocus(true);
    parts.navigation.setMonthListRow(2);
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(parts.navigation.monthListRow());
    EXPECT_TRUE(parts.navigation.monthKeyFocus());
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_FALSE(parts.navigation.monthKeyFocus());
    EXPECT_FALSE(cards().handleEscape());
}

// The writer is put straight into its confirming phase, so no drag is needed. Escape cancels the
// question and leaves the writer idle, and the next press finds nothing open.
TEST_F(CardFlowEscapeTest, AMoveConfirmationIsCancelled) {
    EventWriter::Confirm confirm;
    confirm.move.event = event(QStringLiteral("a"));
    rig.writer.setPhase(EventWriter::Phase::confirming(confirm));
    EXPECT_TRUE(cards().handleEscape());
    EXPECT_TRUE(rig.writer.phase().isIdle());
    EXPECT_FALSE(cards().handleEscape());
}

// ---- what only the whole application state shows ----

// The links that follow the open card and the calendar program's opener behind the footer.
using AppStateCardsTest = testsupport::PanelStateFixture;

// The record of the search card decides which input may act on it. It is set by hand here for the
// floating input, so the panel's key answers false although the same card is open.
TEST_F(AppStateCardsTest, ASearchCardHandsItsEventBackToItsOwnAnswer) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::search);
    state->cards().setSearchDetail(
        CardFlow::SearchDetailState{InputKeys::Surface::spotlight, QStringLiteral("row-a"), false});
    std::vector<QString> shown;
    // Takes the place of the input's handler, so the test sees which event is handed back.
    state->spotlightInput().onOpenEvent = [&](const CalendarEvent& e) { shown.push_back(e.id); };
    EXPECT_TRUE(state->cards().showsSearchDetail(InputKeys::Surface::spotlight));
    EXPECT_TRUE(state->windowLink().showsSpotlightSearchDetail());
    EXPECT_FALSE(state->cards().showsSearchDetail(InputKeys::Surface::panel));
    EXPECT_TRUE(state->cards().openInCalendarApp(InputKeys::Surface::spotlight));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("a")});
    // The panel's key finds no search answer of its own.
    EXPECT_FALSE(state->cards().openInCalendarApp(InputKeys::Surface::panel));
}

// Without a selected day the footer opens today, the second of March by the fake clock. Once the
// twelfth is selected it opens that day, both from midnight.
TEST_F(AppStateCardsTest, TheFooterOpensTheSelectedDayOrTodayInTheCalendarProgram) {
    const testsupport::ScopedLogCapture log;
    const QDateTime today(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const QDateTime selected(QDate(2026, 3, 12), QTime(0, 0), QTimeZone::utc());
    // Openings that follow each other too closely are guarded against, so a second of fake time
    // passes before each one. That way both requests reach the opener.
    services.scheduler.advance(std::chrono::seconds(1));
    state->panelViewLink().openCalendarAppFromFooter();
    state->display().setSelectedDate(selected);
    services.scheduler.advance(std::chrono::seconds(1));
    state->panelViewLink().openCalendarAppFromFooter();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.opener.calendarDays, (std::vector<QDateTime>{today, selected}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("source=footer")).size(), 2);
}

// The detail card inside the application state: the journal it writes to and the month links
// that follow it.
class AppStateDetailTest : public ::testing::Test {
protected:
    // The body runs after all members are made, so the state and the journal both exist when the
    // handler is set.
    AppStateDetailTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    static CalendarEvent ownEvent(const QString& title) { return testsupport::ownEvent(title); }

    void openCard(const CalendarEvent& event) {
        testsupport::openCard(*state, services.store, event);
    }

    // Deletes the open card's event and lets the store answer.
    void deleteAnswered(const WriteResult& result) {
        // Needs an open card. The result is the caller's choice, so the same steps serve for a
        // delete that fails or finds no event.
        const QFuture<bool> deleted = state->detail().deleteEvent(false);
        services.store.answerDelete(result);
        testsupport::spinUntil([&] { return deleted.isFinished(); });
        QCoreApplication::processEvents();
    }

    // Reduces each journal line to its kind, in the order written, so that a whole sequence can be
    // compared at once.
    [[nodiscard]] std::vector<QString> journalKinds() const {
        std::vector<QString> kinds;
        for (const JournalLine& line : journal) kinds.push_back(line.value(QStringLiteral("t")));
        return kinds;
    }

    // Must stand before the state, which is made from these services. Members are destroyed in
    // reverse order, so the state is gone before the services it uses.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

// The full list of kinds is compared, so an additional line would fail the test as surely as a
// missing one. The id standup comes from the shared ownEvent helper, which is given only the title
// here.
TEST_F(AppStateDetailTest, TheCardsJournalLinesReachTheStatesJournal) {
    openCard(ownEvent(QStringLiteral("회의")));
    state->detail().closeDetail(DetailModel::CloseReason::button);
    ASSERT_EQ(journalKinds(), (std::vector<QString>{QStringLiteral("detail.open"),
                                                    QStringLiteral("detail.close")}));
    EXPECT_EQ(journal.front().value(QStringLiteral("via")), QStringLiteral("month"));
    EXPECT_EQ(journal.front().value(QStringLiteral("eventId")), QStringLiteral("standup"));
    EXPECT_EQ(journal.back().value(QStringLiteral("why")), QStringLiteral("button"));
}

// The month's link must answer for the card as it is now. The test asks again at each stage:
// before opening, during the read, after a failed read, with a card, and after closing.
TEST_F(AppStateDetailTest, DetailCardOpenFollowsTheModel) {
    EXPECT_FALSE(state->monthLink().sources().open.detailCardOpen());
    const QFuture<void> opening = state->detail().open(ownEvent(QStringLiteral("회의")),
                                                       DetailModel::Via::month, std::nullopt);
    EXPECT_FALSE(state->monthLink().sources().open.detailCardOpen())
        << "no card while its detail is being read";
    services.store.answerDetail(std::nullopt);
    testsupport::spinUntil([&] { return opening.isFinished(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->monthLink().sources().open.detailCardOpen())
        << "an event that could not be read shows no card";

    openCard(ownEvent(QStringLiteral("회의")));
    EXPECT_TRUE(state->monthLink().sources().open.detailCardOpen());
    state->detail().closeDetail(DetailModel::CloseReason::esc);
    EXPECT_FALSE(state->monthLink().sources().open.detailCardOpen());
}

// notFound means that the event was already gone, so the card closes as it would after a delete,
// but the user is told why with high priority. The event's day, the fifth, is selected from
// midnight.
TEST_F(AppStateDetailTest, AnEventGoneElsewhereIsSpokenAndItsDaySelected) {
    openCard(ownEvent(QStringLiteral("회의")));
    deleteAnswered(WriteResult::Kind::notFound);
    EXPECT_FALSE(state->monthLink().sources().open.detailCardOpen());
    using Announcement = testsupport::RecordingAnnouncer::Announcement;
    EXPECT_EQ(services.announcer.announcements,
              (std::vector<Announcement>{
                  {QStringLiteral("일정이 지워져 상세를 닫았어요"), AnnouncementPriority::high}}));
    EXPECT_EQ(state->display().selectedDate(),
              QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(AppStateDetailTest, AFailedDeleteShowsTheWritersDeleteBanner) {
    const struct {
        const char* title;
        WriteResult result;
        const char* bannerTitle;
    } cases[] = {
        {"회의", WriteResult::Kind::readOnly, "회의"},
        {"", WriteResult::failed(QStringLiteral("store"), 5), "제목 없음"},
    };
    for (const auto& c : cases) {
        openCard(ownEvent(QString::fromUtf8(c.title)));
        deleteAnswered(c.result);
        EXPECT_TRUE(state->monthLink().sources().open.detailCardOpen())
            << "the card stays for another try";
        EXPECT_EQ(state->writer().banner(),
                  (EventWriter::Banner{c.result, QString::fromUtf8(c.bannerTitle),
                                       EventWriter::Banner::Kind::deleteEvent, std::nullopt}))
            << c.bannerTitle;
        // Closes the card left open by the failure, so that the next case opens its own without
        // one in the way.
        state->detail().closeDetail(DetailModel::CloseReason::other);
    }
}

// Search answers' cards as the month links, the typing in either line and the calendar
// program's opener see them.
using AppStateSearchCardsTest = testsupport::AppStateCardsFixture;

// Moving from row to row closes the first card with other and opens the second, with no question
// because nothing was edited. The record follows to row-b, and exactly one close is journalled.
TEST_F(AppStateSearchCardsTest, ASecondRowsCardReplacesTheFirstInsideTheSameAnswer) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->panelInput());
    EXPECT_EQ(openID(), QStringLiteral("a"));
    EXPECT_EQ(state->cards().searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-a"), false}));
    EXPECT_TRUE(state->monthLink().sources().open.searchDetailShown());

    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), state->panelInput());
    EXPECT_EQ(openID(), QStringLiteral("b"));
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::search);
    EXPECT_EQ(state->cards().searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-b"), false}));
    const std::vector<JournalLine> closed = entries("detail.close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].value(QStringLiteral("why")), QStringLiteral("other"));
}

// With the last argument false the row's card does not open. The record must not outlive the
// attempt, or the month's link would report a search card that is not there.
TEST_F(AppStateSearchCardsTest, ARowThatCannotOpenLeavesNoRecord) {
    openSearchCard(event(QStringLiteral("gone")), QStringLiteral("row-1"), state->spotlightInput(),
                   false);
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->cards().searchDetail());
    EXPECT_FALSE(state->monthLink().sources().open.searchDetailShown());
}

// A search card depends on the text of its own input. Typing there closes it with other and
// clearing closes it with panelClosed, while typing in the other line leaves it alone.
TEST_F(AppStateSearchCardsTest, TypingOrClearingTheAnswersOwnLineClosesItsCard) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->spotlightInput());
    state->panelInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(openID(), QStringLiteral("a")) << "the other line's typing leaves it";
    state->spotlightInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->cards().searchDetail());

    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), state->panelInput());
    state->panelInput().clear();
    EXPECT_FALSE(state->detail().card());
    // The lines come in the order of the closes: typing in the floating input first, then clearing
    // the panel's.
    const std::vector<JournalLine> closed = entries("detail.close");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].value(QStringLiteral("why")), QStringLiteral("other"));
    EXPECT_EQ(closed[1].value(QStringLiteral("why")), QStringLiteral("panelClosed"));
}

// The calendar program is given a day and not a moment: an event at 23:15 on the seventh is opened
// as midnight of the seventh.
TEST_F(AppStateSearchCardsTest, TheOpenEventHandlerShowsTheEventsDayInTheCalendarProgram) {
    CalendarEvent late = event(QStringLiteral("a"));
    late.start = QDateTime(QDate(2026, 3, 7), QTime(23, 15), QTimeZone::utc());
    services.scheduler.advance(std::chrono::seconds(1));  // past the guard of the last open
    state->cards().openEventInCalendar(late, QStringLiteral("searchSpotlight"));
    QCoreApplication::processEvents();
    ASSERT_EQ(services.opener.calendarDays.size(), 1u);
    EXPECT_EQ(services.opener.calendarDays[0],
              QDateTime(QDate(2026, 3, 7), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(AppStateSearchCardsTest, AnAnswersEventOpensInTheCalendarProgramAndTheSurfaceCloses) {
    std::vector<QString> spotlightCloses;
    WindowRequests requests;
    requests.closeSpotlight = [&](const QString& reason) { spotlightCloses.push_back(reason); };
    state->installWindowRequests(requests);
    // The cases hold references, so closes recorded while the loop runs are visible through
    // c.closed.
    const struct {
        InputSession& session;
        const std::vector<QString>& closed;
    } cases[] = {{state->panelInput(), closes}, {state->spotlightInput(), spotlightCloses}};
    for (const auto& c : cases) {
        c.session.replaceText(QStringLiteral("회의 언제야?"));
        // Both cases open an event on the same state, so fake time has to pass the guard before
        // the second, or its day might not go out.
        services.scheduler.advance(std::chrono::seconds(1));
        c.session.onOpenEvent(event(QStringLiteral("a")));
        EXPECT_TRUE(c.session.text().isEmpty());
        // Fatal because back() on an empty vector is undefined.
        ASSERT_FALSE(c.closed.empty());
        EXPECT_EQ(c.closed.back(), QStringLiteral("searchOpen"));
    }
    // Each surface's day went out once.
    EXPECT_EQ(services.opener.calendarDays.size(), 2u);
}

// The panel's input hands Escape to the state's cards.
using AppStateEscapeTest = testsupport::AppStateCardsFixture;

// appEscape answers true as long as the state had something to undo, here the month's key focus. A
// false is the sign to close the panel, which onClose then does with the reason esc.
TEST_F(AppStateEscapeTest, ThePanelInputHandsEscapeToTheStateAndClosesThePanelWhenUnused) {
    state->navigation().setMonthKeyFocus(true);
    EXPECT_TRUE(state->panelInput().appEscape());
    EXPECT_FALSE(state->navigation().monthKeyFocus());
    EXPECT_FALSE(state->panelInput().appEscape());
    state->panelInput().onClose();
    EXPECT_EQ(closes, std::vector<QString>{QStringLiteral("esc")});
}

}  // namespace
}  // namespace velmoran
