// One visit of the panel: closing the day list and the detail card, the reset when the panel
// closes, the first-run line, the pin and cards opened from a search answer; and every opening
// of the panel and of the floating input: the greeting for the hour, the panel's return to
// today, the automation notice and the calendar access check.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "AppStateCardsFixture.h"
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

class PanelVisitsTest : public ::testing::Test {
protected:
    PanelVisitsTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    static CalendarEvent ownEvent(const QString& title) { return testsupport::ownEvent(title); }

    void openCard(const CalendarEvent& event, DetailModel::Via via) {
        testsupport::openCard(*state, services.store, event, via);
    }

    void openDayList() {
        DayList list;
        list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        list.header = QStringLiteral("3월 5일 (목)");
        state->cards().setDayList(list);
    }

    [[nodiscard]] std::vector<JournalLine> entries(const char* kind) const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == QLatin1String(kind)) lines.push_back(line);
        }
        return lines;
    }

    // Closes an open day list while the panel input holds `text`.
    void closeDayListWithText(const QString& text, bool focuses) {
        state->panelInput().replaceText(text);
        openDayList();
        const qint64 focus = state->panelInput().inputFocusToken();
        state->cards().closeDayList(DetailModel::CloseReason::esc);
        EXPECT_FALSE(state->cards().dayList());
        EXPECT_EQ(state->panelInput().inputFocusToken() > focus, focuses) << text.toStdString();
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

// ---- the day list and the detail card ----

TEST_F(PanelVisitsTest, DismissingKeepsASearchCardAndClosesTheList) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    openDayList();
    EXPECT_TRUE(state->cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate, {}));
    EXPECT_TRUE(state->detail().card());
    EXPECT_FALSE(state->cards().dayList());
    ASSERT_EQ(entries("dayList.close").size(), 1u);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("navigate"));
}

TEST_F(PanelVisitsTest, AnEditedCardAsksFirstAndTheRetryRunsAfterDiscarding) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    openDayList();
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("다른 회의"));
    int retries = 0;
    EXPECT_FALSE(state->cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate,
                                                        [&] { ++retries; }));
    EXPECT_TRUE(state->detail().card());
    EXPECT_TRUE(state->cards().dayList());
    EXPECT_EQ(retries, 0);
    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    testsupport::spinUntil([&] { return retries == 1; });
    EXPECT_FALSE(state->detail().card());
}

TEST_F(PanelVisitsTest, ClosingTheListFocusesOnlyAnEmptyInput) {
    closeDayListWithText(QString(), true);
    closeDayListWithText(QStringLiteral("내일 3시"), false);
    const std::size_t before = journal.size();
    state->cards().closeDayList(DetailModel::CloseReason::esc);  // nothing open: nothing journalled
    EXPECT_EQ(journal.size(), before);
}

// ---- the panel's close ----

TEST_F(PanelVisitsTest, APanelCloseResetsTheVisit) {
    state->popovers().toggleMonthPicker(false);
    ASSERT_TRUE(state->popovers().picker());
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::week);
    openDayList();
    state->panelInput().replaceText(QStringLiteral("내일 3시 회의"));
    state->display().setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    state->writer().setBanner(EventWriter::Banner{WriteResult::Kind::readOnly,
                                                  QStringLiteral("회의"),
                                                  EventWriter::Banner::Kind::deleteEvent,
                                                  {}});
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->popovers().picker()) << "the picker does not outlive the visit";
    EXPECT_FALSE(state->detail().card());
    EXPECT_FALSE(state->cards().dayList());
    EXPECT_TRUE(state->panelInput().text().isEmpty());
    EXPECT_FALSE(state->display().selectedDate());
    EXPECT_FALSE(state->writer().banner());
    EXPECT_TRUE(entries("dayList.close").empty());
}

TEST_F(PanelVisitsTest, ASearchCardSurvivesOnlyWhenTheFloatingInputOpenedIt) {
    const struct {
        std::optional<InputKeys::Surface> surface;
        bool survives;
    } cases[] = {
        {InputKeys::Surface::spotlight, true},
        {InputKeys::Surface::panel, false},
    };
    for (const auto& c : cases) {
        openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
        state->cards().setSearchDetail(
            CardFlow::SearchDetailState{*c.surface, QStringLiteral("row"), false});
        state->panelDidClose(QStringLiteral("outsideClick"));
        EXPECT_EQ(state->detail().card().has_value(), c.survives);
        state->detail().closeDetail(DetailModel::CloseReason::other);
    }
}

TEST_F(PanelVisitsTest, LeavingASearchDetailLeavesOtherCardsAlone) {
    state->cards().leaveSearchDetail(DetailModel::CloseReason::esc);  // no card: nothing happens
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    state->cards().leaveSearchDetail(DetailModel::CloseReason::esc);
    EXPECT_TRUE(state->detail().card());
    state->detail().closeDetail(DetailModel::CloseReason::other);
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    state->cards().leaveSearchDetail(DetailModel::CloseReason::button);
    EXPECT_FALSE(state->detail().card());
}

TEST_F(PanelVisitsTest, OnlyTheUsersOwnCloseCountsDuringAnAccessRequest) {
    state->requestCalendarAccess(true);
    state->panelDidClose(QStringLiteral("outsideClick"));
    EXPECT_FALSE(state->calendarAccess().userClosedDuringRequest());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_TRUE(state->calendarAccess().userClosedDuringRequest());
    services.store.answerAccess(CalendarAuthorization::fullAccess);
    testsupport::spinUntil([&] { return !state->calendarAccess().isRequestRunning(); });
}

TEST_F(PanelVisitsTest, PinningTwiceJournalsOnce) {
    state->setPinned(true, QStringLiteral("button"));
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

TEST_F(PanelVisitsTest, TheFirstRunLineShowsForOneVisitAfterAccessIsDecided) {
    state->access().setAuthorization(CalendarAuthorization::notDetermined);
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(services.preferences.firstRunLineDone());
    EXPECT_TRUE(services.preferences.defaults().object(PreferenceKey::firstRunLineDone));

    state->access().setAuthorization(CalendarAuthorization::denied);
    state->panelDidOpen();
    EXPECT_TRUE(state->showsFirstRunLine());
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(state->showsFirstRunLine());
    EXPECT_TRUE(services.preferences.firstRunLineDone());
    state->panelDidOpen();
    EXPECT_FALSE(state->showsFirstRunLine());
}

// ---- every opening of the panel and of the floating input ----

const QString morning = QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?");
const QString daytime = QStringLiteral("낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?");
const QString evening = QStringLiteral("저녁이에요. 내일은 무슨 일이 있어요?");
const QString night = QStringLiteral("달이 떴어요. 내일 일은 적어 두고 쉬어요.");

class PanelOpeningsTest : public testsupport::AppStateCardsFixture {
protected:
    std::unique_ptr<AppState> stateAt(int hour, int minute) {
        return services.make(AppClock{
            QDateTime(QDate(2026, 3, 2), QTime(hour, minute), QTimeZone::utc()), false, {}});
    }
};

TEST_F(PanelOpeningsTest, BothInputsGreetByTheHourOfTheOpening) {
    const struct {
        int hour, minute;
        const QString& greeting;
    } cases[] = {{4, 59, night},    {5, 0, morning},   {10, 59, morning},
                 {11, 0, daytime},  {16, 59, daytime}, {17, 0, evening},
                 {21, 59, evening}, {22, 0, night},    {0, 0, night}};
    for (const auto& c : cases) {
        const std::unique_ptr<AppState> opened = stateAt(c.hour, c.minute);
        opened->panelDidOpen();
        EXPECT_EQ(opened->panelInput().field()->greeting(), c.greeting)
            << c.hour << ':' << c.minute;
        opened->spotlightDidOpen();
        EXPECT_EQ(opened->spotlightInput().field()->greeting(), c.greeting)
            << c.hour << ':' << c.minute;
    }
}

TEST_F(PanelOpeningsTest, ThePanelOpensOnTodayWithNothingSelectedAndTheInputFocused) {
    state->display().reveal(QDateTime(QDate(2026, 6, 10), QTime(0, 0), QTimeZone::utc()));
    state->navigation().setMonthKeyFocus(true);
    state->navigation().setMonthListRow(1);
    const qint64 focus = state->panelInput().inputFocusToken();
    state->panelDidOpen();
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_FALSE(state->display().selectedDate());
    EXPECT_FALSE(state->navigation().monthKeyFocus());
    EXPECT_FALSE(state->navigation().monthListRow());
    EXPECT_GT(state->panelInput().inputFocusToken(), focus);
}

TEST_F(PanelOpeningsTest, TheFloatingInputLeavesTheShownMonthAlone) {
    const QDateTime june(QDate(2026, 6, 10), QTime(0, 0), QTimeZone::utc());
    state->display().reveal(june);
    state->spotlightDidOpen();
    QCoreApplication::processEvents();
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 6}));
    EXPECT_EQ(state->display().selectedDate(), june);
}

TEST_F(PanelOpeningsTest, AGrantedPermissionClearsTheAutomationNoticeAtTheNextOpen) {
    const struct {
        AutomationPermission permission;
        bool pending;
    } cases[] = {{AutomationPermission::denied, true},
                 {AutomationPermission::notDetermined, true},
                 {AutomationPermission::unknown, true},
                 {AutomationPermission::allowed, false}};
    for (const auto& c : cases) {
        state->access().setAutomationNoticePending(true);
        services.opener.permission = c.permission;
        state->panelDidOpen();
        QCoreApplication::processEvents();
        EXPECT_EQ(state->access().automationNoticePending(), c.pending)
            << qPrintable(rawValue(c.permission));
    }
}

TEST_F(PanelOpeningsTest, EachOpeningAsksForCalendarAccessWhileItIsUndecided) {
    for (void (AppState::*open)() : {&AppState::panelDidOpen, &AppState::spotlightDidOpen}) {
        services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
        const int asked = services.store.accessCalls();
        (state.get()->*open)();
        testsupport::spinUntil([&] { return services.store.accessCalls() > asked; });
        services.store.answerAccess(CalendarAuthorization::fullAccess);
        QCoreApplication::processEvents();
        EXPECT_EQ(services.store.accessCalls(), asked + 1);
    }
}

}  // namespace
}  // namespace velmoran
