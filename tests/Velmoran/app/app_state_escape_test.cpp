// Escape closes the innermost thing open in the panel, one thing per press, and answers false
// once nothing is left, so that the panel closes.
#include <gtest/gtest.h>

#include "AppStateCardsFixture.h"
#include "AwaitOnMainThread.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Sets up one or more open things, then calls handleEscape and checks what went and what stayed.
// The return value carries the contract: true means that the press was used up, false that nothing
// was left for it. Several tests press on until false to prove that no hidden layer remains. The
// last test follows the same answer through the panel input, where closing the panel is a separate
// call.
class AppStateEscapeTest : public testsupport::AppStateCardsFixture {
protected:
    // The legend lists the loaded calendars; without one it does not open.
    void openLegend() {
        state->reloadSchedule(QStringLiteral("test"));
        // Taken before the store is answered, so that the load can be awaited afterwards; the
        // legend is toggled only once that load is done.
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        CalendarInfo home;
        home.id = QStringLiteral("home");
        home.title = QStringLiteral("집");
        services.store.answerCalendars(std::vector<CalendarInfo>{home});
        // The load may wait on more than one event read, so they are answered with empty lists
        // until none is pending.
        while (services.store.pendingEvents() > 0) {
            services.store.answerEvents(std::vector<CalendarEvent>{});
        }
        testsupport::awaitOnMainThread(finished);
        state->toggleLegend();
        ASSERT_TRUE(state->legendOpen());
    }
};

TEST_F(AppStateEscapeTest, TheClipboardLineGoesFirstAndAloneWithNothingElseOpen) {
    state->clipboardLine().check();
    // Checked first because the rest proves nothing unless the line is really showing before the
    // press.
    ASSERT_NE(state->clipboardLine().visibleLine(), ClipboardOffer::Kind::none);
    openLegend();
    EXPECT_TRUE(state->handleEscape());
    EXPECT_EQ(state->clipboardLine().visibleLine(), ClipboardOffer::Kind::none);
    EXPECT_TRUE(state->legendOpen()) << "one press, one thing";
}

TEST_F(AppStateEscapeTest, TheLegendClosesBeforeTheCardUnderIt) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    // Opened over the card, so three presses are needed in all: the legend, the card, and one that
    // finds nothing.
    openLegend();
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->legendOpen());
    EXPECT_EQ(openID(), QStringLiteral("a"));
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->handleEscape());
}

TEST_F(AppStateEscapeTest, AListCardGoesBackToItsListThenTheListClosesThenNothingIsLeft) {
    // The list is marked as showing a detail. That mark makes the first press return from the card
    // to the list, clearing it, so that the second press can close the list.
    showDayList(true);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->detail().card());
    ASSERT_TRUE(state->dayList());
    EXPECT_FALSE(state->dayList()->showingDetail);
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->dayList());
    EXPECT_FALSE(state->handleEscape());
}

TEST_F(AppStateEscapeTest, AListCardWhoseListShowsNoDetailClosesWithTheList) {
    // Without the mark there is no list view to go back to, so a single press takes both the card
    // and the list.
    showDayList(false);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->dayList());
}

TEST_F(AppStateEscapeTest, AnEditedCardEndsItsEditAskingFirst) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    editCard();
    // The first press only raises the discard question, leaving the card open with its edit.
    EXPECT_TRUE(state->handleEscape());
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::discard);
    // The question is answered "cancel" by the next press; the edit stays.
    EXPECT_TRUE(state->handleEscape());
    ASSERT_TRUE(state->detail().card());
    EXPECT_FALSE(state->detail().card()->confirm);
    EXPECT_TRUE(state->detail().card()->edit);
}

TEST_F(AppStateEscapeTest, ASearchCardLeavesThroughItsAnswerAndKeepsTheDayList) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->panelInput());
    // This list does not belong to the search card, so it has to outlast the press that closes the
    // card.
    showDayList(false);
    const qint64 focus = state->panelInput().inputFocusToken();
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->searchDetail());
    EXPECT_TRUE(state->dayList());
    // A higher token means that the input was asked to take the focus again once the card was
    // gone.
    EXPECT_GT(state->panelInput().inputFocusToken(), focus);
}

TEST_F(AppStateEscapeTest, ACardStillOpeningIsStopped) {
    // The store is left unanswered, so the card exists only as an opening in progress, known by
    // its event id.
    const QFuture<void> opening =
        state->openDetail(event(QStringLiteral("a")), DetailModel::Via::week);
    ASSERT_TRUE(state->detail().openingEventID());
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->detail().openingEventID());
    // Answered after the stop on purpose: the read was already under way, and its result must not
    // bring the card back.
    answerDetails();
    EXPECT_FALSE(state->detail().card()) << "the late answer is dropped";
}

TEST_F(AppStateEscapeTest, TheMonthRowGoesThenTheFocusThenNothing) {
    // Both are set together, and the presses peel them off from the inside: the row first, then
    // the key focus, then false.
    state->setMonthKeyFocus(true);
    state->setMonthListRow(2);
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->monthListRow());
    EXPECT_TRUE(state->monthKeyFocus());
    EXPECT_TRUE(state->handleEscape());
    EXPECT_FALSE(state->monthKeyFocus());
    EXPECT_FALSE(state->handleEscape());
}

TEST_F(AppStateEscapeTest, AMoveConfirmationIsCancelled) {
    EventWriter::Confirm confirm;
    confirm.move.event = event(QStringLiteral("a"));
    // Puts the writer straight into the confirming phase, without a real move. The press brings it
    // back to idle, and the next one finds nothing.
    state->writer().setPhase(EventWriter::Phase::confirming(confirm));
    EXPECT_TRUE(state->handleEscape());
    EXPECT_TRUE(state->writer().phase().isIdle());
    EXPECT_FALSE(state->handleEscape());
}

TEST_F(AppStateEscapeTest, ThePanelInputHandsEscapeToTheStateAndClosesThePanelWhenUnused) {
    state->setMonthKeyFocus(true);
    // The hook passes on the state's answer: true while the key focus was there to drop, false on
    // the next call.
    EXPECT_TRUE(state->panelInput().appEscape());
    EXPECT_FALSE(state->monthKeyFocus());
    EXPECT_FALSE(state->panelInput().appEscape());
    // A false answer does not close the panel by itself; onClose does, and it is recorded with the
    // reason "esc".
    state->panelInput().onClose();
    EXPECT_EQ(closes, std::vector<QString>{QStringLiteral("esc")});
}

}  // namespace
}  // namespace velmoran
