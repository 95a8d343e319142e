// One visit of the panel: closing the day list and the detail card, the reset when the panel
// closes, the first-run line, the pin and cards opened from a search answer.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/CardFlow.h"
#include "calendar/AccessState.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Follows single visits of the panel on a state built together with the fixture. Tests open cards
// and day lists through the helpers, end the visit through panelDidClose() or the card flow, and
// then read the models and the recorded journal lines.
class AppStateVisitsTest : public ::testing::Test {
protected:
    AppStateVisitsTest() {
        // Installed in the constructor's body, when `journal` already exists. Lines written while
        // the state was being built are therefore not recorded.
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    static CalendarEvent ownEvent(const QString& title) { return testsupport::ownEvent(title); }

    void openCard(const CalendarEvent& event, DetailModel::Via via) {
        testsupport::openCard(*state, services.store, event, via);
    }

    void openDayList() {
        DayList list;
        // Three days after the fixture's Monday, 2 March 2026, which makes it the Thursday that
        // the header names.
        list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        list.header = QStringLiteral("3월 5일 (목)");
        state->cards().setDayList(list);
    }

    // Copies the lines whose "t" equals `kind`, in the order they were written, so an index into
    // the result follows time.
    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    // Closes an open day list while the panel input holds `text`.
    void closeDayListWithText(const QString& text, bool focuses) {
        // The text goes in before the focus token is read, so a focus request made by the
        // replacement would not count as the list's.
        state->panelInput().replaceText(text);
        openDayList();
        const qint64 focus = state->panelInput().inputFocusToken();
        state->cards().closeDayList(DetailModel::CloseReason::esc);
        EXPECT_FALSE(state->cards().dayList());
        // A focus request shows as a higher token. Whether one is expected depends on the text, so
        // the comparison is matched against `focuses` and checks both directions.
        EXPECT_EQ(state->panelInput().inputFocusToken() > focus, focuses) << text.toStdString();
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

// ---- the day list and the detail card ----

TEST_F(AppStateVisitsTest, DismissingKeepsASearchCardAndClosesTheList) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    openDayList();
    // True means that nothing held the dismissal up, although the card stays: a card opened from a
    // search answer is left alone when the visit navigates.
    EXPECT_TRUE(state->cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate, {}));
    EXPECT_TRUE(state->detail().card());
    EXPECT_FALSE(state->cards().dayList());
    ASSERT_EQ(entries("dayList.close").size(), 1u);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("navigate"));
}

TEST_F(AppStateVisitsTest, AnEditedCardAsksFirstAndTheRetryRunsAfterDiscarding) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    openDayList();
    state->detail().beginEdit(std::nullopt);
    // The draft now differs from the event, so the dismissal below must ask before throwing it
    // away.
    state->detail().setTitle(QStringLiteral("다른 회의"));
    int retries = 0;
    // A refusal changes nothing: card and list both stay open, and the retry is kept without being
    // run until the question is answered.
    EXPECT_FALSE(state->cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate,
                                                        [&] { ++retries; }));
    EXPECT_TRUE(state->detail().card());
    EXPECT_TRUE(state->cards().dayList());
    EXPECT_EQ(retries, 0);
    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The retry is waited for by running events, not expected as soon as the answer returns; the
    // card must be gone by then.
    testsupport::spinUntil([&] { return retries == 1; });
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateVisitsTest, ClosingTheListFocusesOnlyAnEmptyInput) {
    closeDayListWithText(QString(), true);
    closeDayListWithText(QStringLiteral("내일 3시"), false);
    const std::size_t before = journal.size();
    state->cards().closeDayList(DetailModel::CloseReason::esc);  // nothing open: nothing journalled
    EXPECT_EQ(journal.size(), before);
}

// ---- the panel's close ----

TEST_F(AppStateVisitsTest, APanelCloseResetsTheVisit) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::week);
    openDayList();
    state->panelInput().replaceText(QStringLiteral("내일 3시 회의"));
    state->display().setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    state->writer().setBanner(EventWriter::Banner{WriteResult::Kind::readOnly,
                                                  QStringLiteral("회의"),
                                                  EventWriter::Banner::Kind::deleteEvent,
                                                  {}});
    // One close clears five things set up above: card, day list, text, selected day and banner.
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->cards().dayList());
    EXPECT_TRUE(state->panelInput().text().isEmpty());
    EXPECT_FALSE(state->display().selectedDate());
    EXPECT_FALSE(state->writer().banner());
    // The list goes with the panel and leaves no line of its own, unlike closeDayList(), which
    // journals a close.
    EXPECT_TRUE(entries("dayList.close").empty());
}

TEST_F(AppStateVisitsTest, ASearchCardSurvivesOnlyWhenTheFloatingInputOpenedIt) {
    const struct {
        std::optional<InputKeys::Surface> surface;
        bool survives;
    } cases[] = {
        {InputKeys::Surface::spotlight, true},
        {InputKeys::Surface::panel, false},
    };
    for (const auto& c : cases) {
        openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
        // Records which surface the card was opened from. The card itself is opened the same way
        // in both cases, so this value alone decides whether it survives the panel's close.
        state->cards().setSearchDetail(
            CardFlow::SearchDetailState{*c.surface, QStringLiteral("row"), false});
        state->panelDidClose(QStringLiteral("outsideClick"));
        EXPECT_EQ(state->detail().card().has_value(), c.survives);
        // The spotlight case leaves its card open, so it is closed here to let the next case start
        // without one.
        state->detail().closeDetail(DetailModel::CloseReason::other);
    }
}

TEST_F(AppStateVisitsTest, LeavingASearchDetailLeavesOtherCardsAlone) {
    state->cards().leaveSearchDetail(DetailModel::CloseReason::esc);  // no card: nothing happens
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    // The card came from the month, not from a search, so leaving a search detail must not close
    // it.
    state->cards().leaveSearchDetail(DetailModel::CloseReason::esc);
    EXPECT_TRUE(state->detail().card());
    state->detail().closeDetail(DetailModel::CloseReason::other);
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    state->cards().leaveSearchDetail(DetailModel::CloseReason::button);
    EXPECT_FALSE(state->detail().card());
}

TEST_F(AppStateVisitsTest, OnlyTheUsersOwnCloseCountsDuringAnAccessRequest) {
    // The request stays open until answerAccess() below, so both closes fall within it: an outside
    // click leaves the flag false, and "esc" sets it.
    state->requestCalendarAccess(true);
    state->panelDidClose(QStringLiteral("outsideClick"));
    EXPECT_FALSE(state->userClosedDuringRequest());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_TRUE(state->userClosedDuringRequest());
    services.store.answerAccess(CalendarAuthorization::fullAccess);
    // Lets the request finish before the fixture is torn down.
    testsupport::spinUntil([&] { return !state->isAccessRequestRunning(); });
}

TEST_F(AppStateVisitsTest, PinningTwiceJournalsOnce) {
    state->setPinned(true, QStringLiteral("button"));
    // The value is already true, so this is no change and writes no second line.
    state->setPinned(true, QStringLiteral("button"));
    EXPECT_TRUE(state->isPinned());
    ASSERT_EQ(entries("pin.toggle").size(), 1u);
    EXPECT_EQ(entries("pin.toggle")[0].value(QStringLiteral("on")), QStringLiteral("true"));
    state->setPinned(false, QStringLiteral("screenChange"));
    ASSERT_EQ(entries("pin.toggle").size(), 2u);
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("on")), QStringLiteral("false"));
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("via")),
              QStringLiteral("screenChange"));
}

// ---- the first-run line ----

TEST_F(AppStateVisitsTest, TheFirstRunLineShowsForOneVisitAfterAccessIsDecided) {
    state->access().setAuthorization(CalendarAuthorization::notDetermined);
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    // A visit before access is decided does not use the line up, so it can still appear in a later
    // one.
    EXPECT_FALSE(services.preferences.firstRunLineDone());
    // The key is already stored although it reads false: whether a value exists and what it says
    // are separate facts here.
    EXPECT_TRUE(services.preferences.defaults().object(PreferenceKey::firstRunLineDone));

    // A refusal counts as a decision too, so the next visit shows the line and closing that visit
    // marks it done for good.
    state->access().setAuthorization(CalendarAuthorization::denied);
    state->panelDidOpen();
    EXPECT_TRUE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->showsFirstRunLine());
    EXPECT_TRUE(services.preferences.firstRunLineDone());
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
}

}  // namespace
}  // namespace velmoran
