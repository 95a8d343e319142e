// Opening the detail card through the application state: what stands in the way, what is
// cleared first, where the focus goes and what the open-in-calendar keys open.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "CapturingLogSink.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "detail/DetailModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

// Exercises openDetail and the calls that depend on the open card, checking both the visible state
// and the journal lines it leaves. The open helper starts an opening, plays the store's part by
// answering the detail read if one is waiting, and spins until the future is done. The tests then
// read the result through the detail model, the day list, the focus token or the recorded
// openings. A state built on a fixed time of 2 March 2026, 10:00 UTC, is shared by the helpers and
// the test bodies. Its journal is copied line by line into a vector.
class AppStateCardsTest : public ::testing::Test {
protected:
    AppStateCardsTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    // Uses one text as the title, the id and the item id, so two calls with different texts give
    // events that count as different and openID can tell which one is shown.
    static CalendarEvent event(const QString& id) {
        CalendarEvent event = testsupport::ownEvent(id);
        event.id = id;
        event.itemID = id;
        return event;
    }

    // Opens through the state and lets the store answer the detail read.
    void open(const CalendarEvent& shown, DetailModel::Via via) {
        // The future can already be finished here, for instance when an edited card holds the
        // opening back. Only an unfinished one gets an answer from the store.
        const QFuture<void> opened = state->openDetail(shown, via);
        if (!opened.isFinished()) {
            EventDetail detail;
            detail.event = shown;
            services.store.answerDetail(detail);
        }
        // The future is awaited first, and the event loop then runs once more so that work posted
        // to it is done before the test looks at the state.
        testsupport::spinUntil([&] { return opened.isFinished(); });
        QCoreApplication::processEvents();
    }

    // Gives an empty string when no card is open, so a comparison with a real id simply fails
    // instead of reading an absent card.
    [[nodiscard]] QString openID() const {
        const std::optional<DetailModel::Card>& card = state->detail().card();
        return card ? card->event.id : QString();
    }

    // Declared before state, which is made from it: members are built in this order and destroyed
    // in reverse, so the services outlive the state that uses them.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

TEST_F(AppStateCardsTest, AnEditedCardAsksAndTheOtherEventOpensAfterDiscarding) {
    open(event(QStringLiteral("a")), DetailModel::Via::month);
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("다른 회의"));

    // The changed title holds this opening back: the call ends with card "a" still shown and a
    // question on it, and "b" is not read yet.
    open(event(QStringLiteral("b")), DetailModel::Via::month);
    EXPECT_EQ(openID(), QStringLiteral("a"));
    ASSERT_TRUE(state->detail().card()->confirm);

    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // Discarding resumes the opening of "b" by itself, without a second openDetail. The store read
    // therefore appears later and has to be awaited before it can be answered by hand.
    testsupport::spinUntil([&] { return services.store.pendingDetails() > 0; });
    EventDetail detail;
    detail.event = event(QStringLiteral("b"));
    services.store.answerDetail(detail);
    testsupport::spinUntil([&] { return openID() == QStringLiteral("b"); });
    // The way of opening given with the held request survives the question.
    EXPECT_EQ(state->detail().card()->via, DetailModel::Via::month);
}

TEST_F(AppStateCardsTest, TheSameEventOpensAgainWithoutLeavingTheCard) {
    open(event(QStringLiteral("a")), DetailModel::Via::month);
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("다른 회의"));
    // The id matches the card already shown, so nothing is left behind: no question is raised and
    // the edit begun above stays in place.
    open(event(QStringLiteral("a")), DetailModel::Via::month);
    ASSERT_TRUE(state->detail().card());
    EXPECT_FALSE(state->detail().card()->confirm);
    EXPECT_TRUE(state->detail().card()->edit);
}

TEST_F(AppStateCardsTest, OpeningFromTheWeekClosesTheDayListButARowOfTheListKeepsIt) {
    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    state->setDayList(list);
    // Opening with Via::more stands for a row of the list, so the list stays under the card.
    // Via::week below comes from elsewhere and closes it.
    open(event(QStringLiteral("a")), DetailModel::Via::more);
    EXPECT_TRUE(state->dayList());

    open(event(QStringLiteral("b")), DetailModel::Via::week);
    EXPECT_FALSE(state->dayList());
    EXPECT_EQ(openID(), QStringLiteral("b"));
    // Looks for the first close line by its "t" field, since the journal also holds the lines of
    // the cards opened here.
    const auto closed = std::find_if(journal.begin(), journal.end(), [](const JournalLine& line) {
        return line.value(QStringLiteral("t")) == QStringLiteral("dayList.close");
    });
    ASSERT_NE(closed, journal.end());
    EXPECT_EQ(closed->value(QStringLiteral("why")), QStringLiteral("other"));
}

TEST_F(AppStateCardsTest, TheCardTakesTheFocusOnlyFromAnEmptyInput) {
    open(event(QStringLiteral("a")), DetailModel::Via::month);
    // The token serves as a counter of focus requests: a rise means that the card asked for the
    // focus, an equal value means that it did not.
    const qint64 emptyInput = state->detail().focusToken();
    EXPECT_GT(emptyInput, 0);

    // Text in the panel input does not stop card "b" from opening; it only keeps the token where
    // it was.
    state->panelInput().replaceText(QStringLiteral("내일 3시"));
    open(event(QStringLiteral("b")), DetailModel::Via::month);
    EXPECT_EQ(openID(), QStringLiteral("b"));
    EXPECT_EQ(state->detail().focusToken(), emptyInput);

    // A search card keeps the focus in its answer.
    state->panelInput().clear();
    open(event(QStringLiteral("c")), DetailModel::Via::search);
    EXPECT_EQ(state->detail().focusToken(), emptyInput);
}

TEST_F(AppStateCardsTest, TheOpenInCalendarKeysAnswerWhetherTheyOpenedSomething) {
    // With no card open there is nothing to hand over, so both keys answer false.
    EXPECT_FALSE(state->openDetailInCalendarApp());
    EXPECT_FALSE(state->openInCalendarApp(InputKeys::Surface::panel));
    open(event(QStringLiteral("a")), DetailModel::Via::month);
    EXPECT_TRUE(state->openInCalendarApp(InputKeys::Surface::panel));
    // The floating input never opens a panel card that is not its own search answer.
    EXPECT_FALSE(state->openInCalendarApp(InputKeys::Surface::spotlight));
    EXPECT_FALSE(state->showsSearchDetail(InputKeys::Surface::panel));
}

TEST_F(AppStateCardsTest, ASearchCardHandsItsEventBackToItsOwnAnswer) {
    open(event(QStringLiteral("a")), DetailModel::Via::search);
    // Ties the open card to the spotlight's answer. The surface stored here decides which input's
    // key may act on the card, so the panel is refused below.
    state->setSearchDetail(
        AppState::SearchDetailState{InputKeys::Surface::spotlight, QStringLiteral("row-a"), false});
    std::vector<QString> shown;
    state->spotlightInput().onOpenEvent = [&](const CalendarEvent& e) { shown.push_back(e.id); };
    EXPECT_TRUE(state->showsSearchDetail(InputKeys::Surface::spotlight));
    EXPECT_TRUE(state->showsSpotlightSearchDetail());
    EXPECT_FALSE(state->showsSearchDetail(InputKeys::Surface::panel));
    // The key goes through the spotlight input's onOpenEvent, which receives the card's own event;
    // the recorded id "a" proves it.
    EXPECT_TRUE(state->openInCalendarApp(InputKeys::Surface::spotlight));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("a")});
    // The panel's key finds no search answer of its own.
    EXPECT_FALSE(state->openInCalendarApp(InputKeys::Surface::panel));
}

TEST_F(AppStateCardsTest, TheFooterOpensTheSelectedDayOrTodayInTheCalendarProgram) {
    // Must exist before the footer is used, as it collects the log lines counted at the end.
    const testsupport::ScopedLogCapture log;
    const QDateTime today(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const QDateTime selected(QDate(2026, 3, 12), QTime(0, 0), QTimeZone::utc());
    services.scheduler.advance(std::chrono::seconds(1));
    // No day is selected yet, so the day comes from the state's clock: 2 March 10:00 is opened as
    // 2 March 00:00.
    state->openCalendarAppFromFooter();
    state->display().setSelectedDate(selected);
    services.scheduler.advance(std::chrono::seconds(1));
    state->openCalendarAppFromFooter();
    QCoreApplication::processEvents();
    // Compares the order too: today from the first press, then 12 March once it is selected.
    EXPECT_EQ(services.opener.calendarDays, (std::vector<QDateTime>{today, selected}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("source=footer")).size(), 2);
}

}  // namespace
}  // namespace velmoran
