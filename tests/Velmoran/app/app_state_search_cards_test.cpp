// Cards of search answers and what closing or deleting a card leaves behind: the record of the
// answer's card, the deletion message, the way back to the day list and the input's focus.
#include <gtest/gtest.h>

#include "AppStateCardsFixture.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Reason = DetailModel::CloseReason;
using Surface = InputKeys::Surface;
using SearchDetail = AppState::SearchDetailState;

class AppStateSearchCardsTest : public testsupport::AppStateCardsFixture {
protected:
    // Deletes the open card's event, the store saying it is gone.
    void deleteOpenCard() {
        // The deletion waits for the store, so the call has to come before the answer. Once the
        // future has finished, one more event pass runs the follow-up work that the tests check.
        const QFuture<bool> deleted = state->detail().deleteEvent(false);
        services.store.answerDelete(WriteResult::Kind::saved);
        testsupport::spinUntil([&] { return deleted.isFinished(); });
        QCoreApplication::processEvents();
    }
};

TEST_F(AppStateSearchCardsTest, ASecondRowsCardReplacesTheFirstInsideTheSameAnswer) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->panelInput());
    EXPECT_EQ(openID(), QStringLiteral("a"));
    // The record names the surface, the row and a flag that turns true once a save from the card
    // has changed the answer.
    EXPECT_EQ(state->searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-a"), false}));
    EXPECT_TRUE(state->searchDetailShown());

    // Nothing closes the first card by hand. Opening the second one closes it with the reason
    // "other", and the record moves to row-b instead of being cleared.
    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), state->panelInput());
    EXPECT_EQ(openID(), QStringLiteral("b"));
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::search);
    EXPECT_EQ(state->searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-b"), false}));
    const std::vector<JournalLine> closed = entries("detail.close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].value(QStringLiteral("why")), QStringLiteral("other"));
}

TEST_F(AppStateSearchCardsTest, ARowThatCannotOpenLeavesNoRecord) {
    // With false as the last argument the card does not open. No record may stay behind then, or
    // the state would report a card that is not there.
    openSearchCard(event(QStringLiteral("gone")), QStringLiteral("row-1"), state->spotlightInput(),
                   false);
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->searchDetail());
    EXPECT_FALSE(state->searchDetailShown());
}

TEST_F(AppStateSearchCardsTest, ARowAsksAboutAnEditedGridCardAndOpensAfterTheAnswer) {
    showDayList(false);
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    // The edit is what makes the next row ask first. Without unsaved changes the card is simply
    // replaced, as in the first test.
    editCard();
    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), state->panelInput());
    EXPECT_EQ(openID(), QStringLiteral("a"));
    ASSERT_TRUE(state->detail().card()->confirm);
    // The record is written only when the new card opens, so it stays empty while the question is
    // pending.
    EXPECT_FALSE(state->searchDetail());

    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The read for the second card comes only after the answer to the question, so the store is
    // answered again on every turn until card b is open. The day list goes away with the grid's
    // card.
    testsupport::spinUntil([&] {
        answerDetails();
        return openID() == QStringLiteral("b");
    });
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::search);
    EXPECT_EQ(state->searchDetail(),
              (SearchDetail{Surface::panel, QStringLiteral("row-b"), false}));
    EXPECT_FALSE(state->dayList());
}

TEST_F(AppStateSearchCardsTest, ADeletionFromTheGridBecomesAResultLine) {
    openCard(event(QStringLiteral("a")), DetailModel::Via::month);
    deleteOpenCard();
    // A deletion from the grid is told in the panel's result line and not spoken. A deletion from
    // a search card does the reverse.
    const std::optional<InputSave::ResultLine>& line = state->panelInput().resultLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->head, QStringLiteral("'a' 일정을 지웠어요"));
    EXPECT_TRUE(line->tail.isEmpty());
    EXPECT_EQ(line->calendarID, QStringLiteral("home"));
    EXPECT_EQ(line->day, event(QStringLiteral("a")).start);
    // The line carries neither a note nor a link to the calendar, so the message is its head
    // alone.
    EXPECT_FALSE(line->note);
    EXPECT_FALSE(line->showsCalendarLink);
    EXPECT_FALSE(announced(QStringLiteral("'a' 일정을 지웠어요")));
    const std::vector<JournalLine> deleted = entries("detail.deleted");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].value(QStringLiteral("eventId")), QStringLiteral("a"));
}

TEST_F(AppStateSearchCardsTest, ADeletionFromASearchCardIsSpokenAndRefreshesTheAnswer) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->spotlightInput());
    // The token is taken after opening, so the check below covers the deletion alone: a card that
    // closes because its event is gone does not call the focus back.
    const qint64 focus = state->spotlightInput().inputFocusToken();
    deleteOpenCard();
    EXPECT_FALSE(state->panelInput().resultLine());
    EXPECT_TRUE(announced(QStringLiteral("'a' 일정을 지웠어요")));
    EXPECT_FALSE(state->searchDetail());
    EXPECT_FALSE(state->deletedFromSearch()) << "spent on the message";
    EXPECT_EQ(state->spotlightInput().inputFocusToken(), focus);
    EXPECT_EQ(entries("detail.deleted").size(), 1u);
}

TEST_F(AppStateSearchCardsTest, TheAnswerUnderADeletedCardIsFetchedAgain) {
    QCoreApplication::processEvents();  // the store's access reaches the state
    ASSERT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
    InputSession& input = state->panelInput();
    // The 13 is the length of the text, as the 1 is for the one-letter texts further down. Change
    // them together.
    input.textChanged(QStringLiteral("이번 주 일정 뭐 있어?"), 13, false);
    // The search starts only as the fake clock moves, so time goes on in steps of 100 ms until the
    // store holds an event read.
    testsupport::spinUntil([&] {
        services.scheduler.advance(std::chrono::milliseconds(100));
        return services.store.pendingEvents() > 0;
    });
    // The start of the searched range is kept so that the search's fetch can be told from the
    // schedule's reload.
    const QDateTime searchStart = services.store.lastEventsStart();
    services.store.answerEvents(std::vector<CalendarEvent>{event(QStringLiteral("a"))});
    testsupport::spinUntil([&] { return input.isSearchShown(); });

    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), input);
    // The count is taken with the card already open, so reads made before the deletion do not
    // enter the sum.
    const int fetched = services.store.eventCalls();
    deleteOpenCard();
    QCoreApplication::processEvents();
    // The answer's own fetch, then the schedule's reload after the save.
    EXPECT_EQ(services.store.eventCalls(), fetched + 2);
    // The most recent read starts somewhere other than the search did, which shows that the
    // schedule's reload came after the answer's fetch.
    EXPECT_NE(services.store.lastEventsStart(), searchStart);
    // Neither of the two fetches has been answered at this point.
    EXPECT_TRUE(input.isSearchShown()) << "the old answer stays until the new one comes";
}

TEST_F(AppStateSearchCardsTest, ClosingASearchCardFocusesItsInputOnlyForEscapeAndTheButton) {
    const struct {
        Reason reason;
        bool focuses;
    } cases[] = {{Reason::button, true},
                 {Reason::esc, true},
                 {Reason::other, false},
                 {Reason::outside, false},
                 {Reason::removed, false}};
    for (const auto& c : cases) {
        // Every close drops the record, whatever its reason, so each round needs a fresh card.
        openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"),
                       state->spotlightInput());
        // All three counters only matter as differences, so they are read after the card opened.
        // The card belongs to the floating input, so only its token may rise, and only for the
        // button and Escape.
        const qint64 spotlight = state->spotlightInput().inputFocusToken();
        const qint64 panel = state->panelInput().inputFocusToken();
        const qint64 returnFocus = state->detail().returnFocusToken();
        state->detail().closeDetail(c.reason);
        EXPECT_FALSE(state->searchDetail()) << qPrintable(rawValue(c.reason));
        EXPECT_EQ(state->spotlightInput().inputFocusToken() > spotlight, c.focuses)
            << qPrintable(rawValue(c.reason));
        // The answer takes the card back; the grid's return focus stays out of it.
        EXPECT_EQ(state->panelInput().inputFocusToken(), panel) << qPrintable(rawValue(c.reason));
        EXPECT_EQ(state->detail().returnFocusToken(), returnFocus)
            << qPrintable(rawValue(c.reason));
    }
}

TEST_F(AppStateSearchCardsTest, TypingOrClearingTheAnswersOwnLineClosesItsCard) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->spotlightInput());
    // The card hangs on the line whose answer it came from. Typing in the panel leaves it open,
    // while the same letter in the floating input closes it.
    state->panelInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_EQ(openID(), QStringLiteral("a")) << "the other line's typing leaves it";
    state->spotlightInput().textChanged(QStringLiteral("내"), 1, false);
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->searchDetail());

    openSearchCard(event(QStringLiteral("b")), QStringLiteral("row-b"), state->panelInput());
    state->panelInput().clear();
    EXPECT_FALSE(state->detail().card());
    const std::vector<JournalLine> closed = entries("detail.close");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].value(QStringLiteral("why")), QStringLiteral("other"));
    // Clearing the line closes the card with another reason than typing does, so the journal can
    // tell the two apart.
    EXPECT_EQ(closed[1].value(QStringLiteral("why")), QStringLiteral("panelClosed"));
}

TEST_F(AppStateSearchCardsTest, ASaveFromASearchCardMarksItsAnswerChanged) {
    openSearchCard(event(QStringLiteral("a")), QStringLiteral("row-a"), state->panelInput());
    // The save callback is called directly, without a write. The record stays in place and only
    // its flag changes.
    state->detail().onSaved();
    EXPECT_EQ(state->searchDetail(), (SearchDetail{Surface::panel, QStringLiteral("row-a"), true}));
}

TEST_F(AppStateSearchCardsTest, AGridCardClosedByTheUserAsksToReturnTheFocusToItsEvent) {
    // Escape, a click outside and the button count as the user's closing and return the focus. The
    // other three come from elsewhere in the program and must not move it.
    const struct {
        Reason reason;
        bool returns;
    } cases[] = {{Reason::esc, true},    {Reason::outside, true},   {Reason::button, true},
                 {Reason::other, false}, {Reason::navigate, false}, {Reason::panelClosed, false}};
    for (const auto& c : cases) {
        openCard(event(QStringLiteral("a")), DetailModel::Via::week);
        // Tokens keep growing from round to round, so both are read again after each opening. A
        // returned focus raises this one by exactly one.
        const qint64 token = state->detail().returnFocusToken();
        const qint64 focus = state->panelInput().inputFocusToken();
        state->detail().closeDetail(c.reason);
        EXPECT_EQ(state->detail().returnFocusToken(), c.returns ? token + 1 : token)
            << qPrintable(rawValue(c.reason));
        EXPECT_EQ(state->panelInput().inputFocusToken() > focus, c.returns)
            << qPrintable(rawValue(c.reason));
    }
    // The id from the earlier closings is still there after the three rounds that asked for
    // nothing.
    EXPECT_EQ(state->detail().returnFocusEventID(), QStringLiteral("a"));

    // Typed text keeps its focus.
    openCard(event(QStringLiteral("b")), DetailModel::Via::month);
    // Text in the input holds back only the input's own focus request. The event to return to is
    // still recorded, and its id b differs from the a left by the loop, so the check cannot pass
    // on an old value.
    state->panelInput().replaceText(QStringLiteral("내일"));
    const qint64 focus = state->panelInput().inputFocusToken();
    state->detail().closeDetail(Reason::outside);
    EXPECT_EQ(state->detail().returnFocusEventID(), QStringLiteral("b"));
    EXPECT_EQ(state->panelInput().inputFocusToken(), focus);
}

TEST_F(AppStateSearchCardsTest, ADayListCardClosedOutsideClosesTheListToo) {
    showDayList(true);
    openCard(event(QStringLiteral("a")), DetailModel::Via::more);
    // One click outside ends both the card and the list it was opened from, and the event is still
    // remembered for the focus.
    state->detail().closeDetail(Reason::outside);
    EXPECT_FALSE(state->dayList());
    EXPECT_EQ(state->detail().returnFocusEventID(), QStringLiteral("a"));
}

TEST_F(AppStateSearchCardsTest, TheOpenEventHandlerShowsTheEventsDayInTheCalendarProgram) {
    CalendarEvent late = event(QStringLiteral("a"));
    // A start late in the evening shows that the time is cut off and not rounded: 23:15 on 7 March
    // opens 7 March at 0:00, not the 8th.
    late.start = QDateTime(QDate(2026, 3, 7), QTime(23, 15), QTimeZone::utc());
    services.scheduler.advance(std::chrono::seconds(1));  // past the guard of the last open
    state->openEventInCalendar(late, QStringLiteral("searchSpotlight"));
    QCoreApplication::processEvents();
    ASSERT_EQ(services.opener.calendarDays.size(), 1u);
    EXPECT_EQ(services.opener.calendarDays[0],
              QDateTime(QDate(2026, 3, 7), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(AppStateSearchCardsTest, AnAnswersEventOpensInTheCalendarProgramAndTheSurfaceCloses) {
    std::vector<QString> spotlightCloses;
    WindowRequests requests;
    // The floating input's close requests are collected here; the panel's arrive in the fixture's
    // own list.
    requests.closeSpotlight = [&](const QString& reason) { spotlightCloses.push_back(reason); };
    state->installWindowRequests(requests);
    // The lists are held by reference, so each row sees reasons that are added after the table was
    // built.
    const struct {
        InputSession& session;
        const std::vector<QString>& closed;
    } cases[] = {{state->panelInput(), closes}, {state->spotlightInput(), spotlightCloses}};
    for (const auto& c : cases) {
        c.session.replaceText(QStringLiteral("회의 언제야?"));
        // The second opening would otherwise fall within the guard of the first, and the count at
        // the end would not reach two.
        services.scheduler.advance(std::chrono::seconds(1));
        c.session.onOpenEvent(event(QStringLiteral("a")));
        EXPECT_TRUE(c.session.text().isEmpty());
        // The assertion has to come before back(), which must not be called on an empty vector.
        ASSERT_FALSE(c.closed.empty());
        EXPECT_EQ(c.closed.back(), QStringLiteral("searchOpen"));
    }
    // Each surface's day went out once.
    EXPECT_EQ(services.opener.calendarDays.size(), 2u);
}

}  // namespace
}  // namespace velmoran
