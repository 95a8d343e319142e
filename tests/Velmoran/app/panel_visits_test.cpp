// One visit of the panel over the visits' own context, with the card flow, popovers, navigation
// and calendar-access flow they reset built over the parts rig: closing the day list and the
// detail card, the reset when the panel closes, the first-run line, the pin and cards opened
// from a search answer; and every opening of the panel and of the floating input: the greeting
// for the hour, the panel's return to today, the automation notice and the calendar access
// check.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "CardFlowFixture.h"
#include "RecordingExternalOpener.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/CalendarAccessFlow.h"
#include "app/CardFlow.h"
#include "app/PanelVisits.h"
#include "calendar/AccessState.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using testsupport::ownEvent;

// The visits over the card flow's parts, with the calendar-access flow over the rig's store and
// access state and the external actions over an opener that answers with the automation
// permission the test sets.
class PanelVisitsTest : public testsupport::CardFlowFixture {
protected:
    // The visits' context over the parts, on `clock`.
    PanelVisits::Context visitsContext(const AppClock& clock) {
        // The callbacks capture `this` and reach the fixture's parts only when they are called, so
        // a visit acts on whatever state those parts hold at that moment. A second PanelVisits
        // built from this context therefore drives the same inputs, cards and popovers as the
        // `visits` member.
        return PanelVisits::Context{
            .display = rig.display,
            .clock = clock,
            .access = rig.access,
            .preferences = rig.preferences,
            .actions = actions,
            .writer = rig.writer,
            .panelInput = rig.panelInput,
            .spotlightInput = rig.spotlightInput,
            .leaveMonthKeyFocus = [this] { parts.navigation.setMonthKeyFocus(false); },
            .checkClipboardLine = [this] { rig.clipboardLine.check(); },
            .closeClipboardLine = [this] { rig.clipboardLine.panelClosed(); },
            .closeCards = [this] { cards().panelClosed(); },
            .closePopovers = [this] { parts.popovers.panelClosed(); },
            .closeMonthQuickAdd = [this] { rig.quickAdd.closeMonthQuickAdd(); },
            .checkCalendarAccess =
                [this](bool reopenPanel, const QString& reloadReason) {
                    calendarAccess.check(reopenPanel, reloadReason);
                },
            .accessPanelClosed =
                [this](const QString& reason) { calendarAccess.panelClosed(reason); },
            .journal = rig.journalling(),
        };
    }

    // Closes an open day list while the panel input holds `text`.
    void closeDayListWithText(const QString& text, bool focuses) {
        rig.panelInput.replaceText(text);
        showDayList(false);
        // The token is read after the text is set and the list is open, so a rise caused by either
        // of those steps is not counted. Only what closeDayList does to the focus decides the
        // comparison below.
        const qint64 focus = rig.panelInput.inputFocusToken();
        cards().closeDayList(DetailModel::CloseReason::esc);
        EXPECT_FALSE(cards().dayList());
        EXPECT_EQ(rig.panelInput.inputFocusToken() > focus, focuses) << text.toStdString();
    }

    // Members are initialised in the order they are declared, and this order matters: `actions` is
    // built over `opener`, and `visits` comes last because visitsContext names `actions`. Moving
    // `visits` above them would hand it members that do not exist yet.
    testsupport::RecordingExternalOpener opener;
    ExternalActions actions{opener, CalendarSource::system(1, QTimeZone::utc()), rig.scheduler};
    CalendarAccessFlow calendarAccess{CalendarAccessFlow::Context{
        .store = rig.store,
        .access = rig.access,
        .reanalyzeInputs =
            [this] {
                // Both inputs are analysed again, since each may hold text whose reading depends
                // on the calendars.
                rig.panelInput.reanalyze();
                rig.spotlightInput.reanalyze();
            },
        .reloadSchedule = [this](const QString& why) { rig.reloads.reloadSchedule(why); },
        .setAwaitingPermission = [](bool) {},
        .panelHidden = [this] { return !parts.panelVisible; },
        .showPanel = [this] { ++parts.showRequests; },
    }};
    PanelVisits visits{visitsContext(rig.clock)};
};

// ---- the day list and the detail card ----

TEST_F(PanelVisitsTest, DismissingKeepsASearchCardAndClosesTheList) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    showDayList(false);
    // The dismissal returns true although the search card stays: true means nothing had to be
    // asked first, not that every card has gone. With no question to wait for, an empty retry is
    // enough.
    EXPECT_TRUE(cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate, {}));
    EXPECT_TRUE(detail().card());
    EXPECT_FALSE(cards().dayList());
    // The size is asserted, not just expected, because the next line indexes the first entry and
    // must not run on an empty list.
    ASSERT_EQ(entries("dayList.close").size(), 1u);
    EXPECT_EQ(entries("dayList.close")[0].value(QStringLiteral("why")), QStringLiteral("navigate"));
}

TEST_F(PanelVisitsTest, AnEditedCardAsksFirstAndTheRetryRunsAfterDiscarding) {
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    showDayList(false);
    // Beginning the edit and changing the title leaves the card with an unsaved change. That
    // change is what makes the dismissal below stop and ask; the unedited search card in the
    // previous test is dismissed without a question.
    detail().beginEdit(std::nullopt);
    detail().setTitle(QStringLiteral("다른 회의"));
    int retries = 0;
    // A false return means the dismissal is on hold: the card and the list both stay open, and the
    // retry is kept without being run. It runs only once the question is answered, so the count
    // must still be 0 here.
    EXPECT_FALSE(
        cards().dismissDayListAndDetail(DetailModel::CloseReason::navigate, [&] { ++retries; }));
    EXPECT_TRUE(detail().card());
    EXPECT_TRUE(cards().dayList());
    EXPECT_EQ(retries, 0);
    detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    // The retry may run later than the answer, so the test spins the event loop until it has been
    // counted. This retry only counts and does not dismiss again, which is why the card is checked
    // afterwards but not the day list.
    testsupport::spinUntil([&] { return retries == 1; });
    EXPECT_FALSE(detail().card());
}

TEST_F(PanelVisitsTest, ClosingTheListFocusesOnlyAnEmptyInput) {
    // The first call closes the list over an empty input and expects the focus token to rise. The
    // second does the same over typed text and expects the token to stay as it was.
    closeDayListWithText(QString(), true);
    closeDayListWithText(QStringLiteral("내일 3시"), false);
    const std::size_t before = journal.size();
    cards().closeDayList(DetailModel::CloseReason::esc);  // nothing open: nothing journalled
    EXPECT_EQ(journal.size(), before);
}

// ---- the panel's close ----

TEST_F(PanelVisitsTest, APanelCloseResetsTheVisit) {
    // Each thing the close has to reset is first put in place: picker, card, day list, input text,
    // selected day and banner. Without this setup the checks after the close would pass even if it
    // reset nothing.
    parts.popovers.toggleMonthPicker(false);
    ASSERT_TRUE(parts.popovers.picker());
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::week);
    showDayList(false);
    rig.panelInput.replaceText(QStringLiteral("내일 3시 회의"));
    rig.display.setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    rig.writer.setBanner(EventWriter::Banner{WriteResult::Kind::readOnly,
                                             QStringLiteral("회의"),
                                             EventWriter::Banner::Kind::deleteEvent,
                                             {}});
    visits.panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(parts.popovers.picker()) << "the picker does not outlive the visit";
    EXPECT_FALSE(detail().card());
    EXPECT_FALSE(cards().dayList());
    EXPECT_TRUE(rig.panelInput.text().isEmpty());
    EXPECT_FALSE(rig.display.selectedDate());
    EXPECT_FALSE(rig.writer.banner());
    // Unlike a dismissal by navigation, which journals one dayList.close entry, the panel's own
    // close takes the list away without journalling it.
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
        // The card is opened via search in both cases, so the surface recorded here is the only
        // difference between them. Dereferencing the optional is valid because both rows of the
        // table set it.
        cards().setSearchDetail(
            CardFlow::SearchDetailState{*c.surface, QStringLiteral("row"), false});
        visits.panelDidClose(QStringLiteral("outsideClick"));
        EXPECT_EQ(detail().card().has_value(), c.survives);
        // The card from the first case survives the panel's close, so it is closed here to let the
        // next case start without one.
        detail().closeDetail(DetailModel::CloseReason::other);
    }
}

TEST_F(PanelVisitsTest, LeavingASearchDetailLeavesOtherCardsAlone) {
    cards().leaveSearchDetail(DetailModel::CloseReason::esc);  // no card: nothing happens
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::month);
    cards().leaveSearchDetail(DetailModel::CloseReason::esc);
    EXPECT_TRUE(detail().card());
    detail().closeDetail(DetailModel::CloseReason::other);
    openCard(ownEvent(QStringLiteral("회의")), DetailModel::Via::search);
    cards().leaveSearchDetail(DetailModel::CloseReason::button);
    EXPECT_FALSE(detail().card());
}

TEST_F(PanelVisitsTest, OnlyTheUsersOwnCloseCountsDuringAnAccessRequest) {
    // The store does not answer until answerAccess is called below, so the request is still
    // running during both closes. The outside click comes first and must leave the flag false; the
    // esc then sets it.
    calendarAccess.request(true);
    visits.panelDidClose(QStringLiteral("outsideClick"));
    EXPECT_FALSE(calendarAccess.userClosedDuringRequest());
    visits.panelDidClose(QStringLiteral("esc"));
    EXPECT_TRUE(calendarAccess.userClosedDuringRequest());
    // The answer ends the request, and the test waits for that so the fixture is not torn down
    // with a request still running.
    rig.store.answerAccess(CalendarAuthorization::fullAccess);
    testsupport::spinUntil([&] { return !calendarAccess.isRequestRunning(); });
}

TEST_F(PanelVisitsTest, PinningTwiceJournalsOnce) {
    visits.setPinned(true, QStringLiteral("button"));
    // Setting the value it already has changes nothing and adds no entry, so the count below is 1
    // and not 2.
    visits.setPinned(true, QStringLiteral("button"));
    EXPECT_TRUE(visits.isPinned());
    ASSERT_EQ(entries("pin.toggle").size(), 1u);
    EXPECT_EQ(entries("pin.toggle")[0].value(QStringLiteral("on")), QStringLiteral("true"));
    visits.setPinned(false, QStringLiteral("screenChange"));
    ASSERT_EQ(entries("pin.toggle").size(), 2u);
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("on")), QStringLiteral("false"));
    EXPECT_EQ(entries("pin.toggle")[1].value(QStringLiteral("via")),
              QStringLiteral("screenChange"));
}

// ---- the first-run line ----

TEST_F(PanelVisitsTest, TheFirstRunLineShowsForOneVisitAfterAccessIsDecided) {
    // The first visit happens with access undecided: the line is not shown, and closing does not
    // use up its one visit.
    rig.access.setAuthorization(CalendarAuthorization::notDetermined);
    visits.panelDidOpen();
    EXPECT_FALSE(visits.showsFirstRunLine());
    visits.panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(rig.preferences.firstRunLineDone());
    // The stored value is checked apart from the flag: after this close the key is present in the
    // defaults even though the flag still reads false.
    EXPECT_TRUE(rig.preferences.defaults().object(PreferenceKey::firstRunLineDone));

    // A refusal counts as decided too, so this visit shows the line. Its close marks the line as
    // done, and the third opening no longer shows it.
    rig.access.setAuthorization(CalendarAuthorization::denied);
    visits.panelDidOpen();
    EXPECT_TRUE(visits.showsFirstRunLine());
    visits.panelDidClose(QStringLiteral("esc"));
    EXPECT_FALSE(visits.showsFirstRunLine());
    EXPECT_TRUE(rig.preferences.firstRunLineDone());
    visits.panelDidOpen();
    EXPECT_FALSE(visits.showsFirstRunLine());
}

// ---- every opening of the panel and of the floating input ----

const QString morning = QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?");
const QString daytime = QStringLiteral("낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?");
const QString evening = QStringLiteral("저녁이에요. 내일은 무슨 일이 있어요?");
const QString night = QStringLiteral("달이 떴어요. 내일 일은 적어 두고 쉬어요.");

class PanelOpeningsTest : public PanelVisitsTest {
protected:
    // Visits of the same parts whose clock reads `hour`:`minute` that day.
    std::unique_ptr<PanelVisits> visitsAt(int hour, int minute) {
        // The new visits share the rig's inputs with the `visits` member and differ from it only
        // in the clock, which stands at the given time on 2 March 2026, UTC.
        return std::make_unique<PanelVisits>(visitsContext(AppClock{
            QDateTime(QDate(2026, 3, 2), QTime(hour, minute), QTimeZone::utc()), false, {}}));
    }
};

TEST_F(PanelOpeningsTest, BothInputsGreetByTheHourOfTheOpening) {
    const struct {
        int hour, minute;
        // A reference is enough here because the greetings are constants at namespace scope and
        // outlive the table.
        const QString& greeting;
    } cases[] = {{4, 59, night},    {5, 0, morning},   {10, 59, morning},
                 {11, 0, daytime},  {16, 59, daytime}, {17, 0, evening},
                 {21, 59, evening}, {22, 0, night},    {0, 0, night}};
    for (const auto& c : cases) {
        // The cases share the same two input fields, so each opening has to replace the greeting
        // left by the one before. The times sit on both sides of each change: 4:59 still gives the
        // night greeting and 5:00 the morning one, with further changes at 11:00, 17:00 and 22:00.
        // Midnight shows that night carries on past the end of the day.
        const std::unique_ptr<PanelVisits> opened = visitsAt(c.hour, c.minute);
        opened->panelDidOpen();
        EXPECT_EQ(rig.panelInput.field()->greeting(), c.greeting) << c.hour << ':' << c.minute;
        opened->spotlightDidOpen();
        EXPECT_EQ(rig.spotlightInput.field()->greeting(), c.greeting) << c.hour << ':' << c.minute;
    }
}

TEST_F(PanelOpeningsTest, ThePanelOpensOnTodayWithNothingSelectedAndTheInputFocused) {
    // Revealing a day both shows its month and selects it, so the panel starts away from March
    // with a selection to clear.
    rig.display.reveal(QDateTime(QDate(2026, 6, 10), QTime(0, 0), QTimeZone::utc()));
    parts.navigation.setMonthKeyFocus(true);
    parts.navigation.setMonthListRow(1);
    const qint64 focus = rig.panelInput.inputFocusToken();
    visits.panelDidOpen();
    EXPECT_EQ(rig.display.visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_FALSE(rig.display.selectedDate());
    EXPECT_FALSE(parts.navigation.monthKeyFocus());
    EXPECT_FALSE(parts.navigation.monthListRow());
    EXPECT_GT(rig.panelInput.inputFocusToken(), focus);
}

TEST_F(PanelOpeningsTest, TheFloatingInputLeavesTheShownMonthAlone) {
    const QDateTime june(QDate(2026, 6, 10), QTime(0, 0), QTimeZone::utc());
    rig.display.reveal(june);
    visits.spotlightDidOpen();
    // Pending events are run before the checks, so a change of month that was merely queued by the
    // opening would be caught as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.display.visibleMonthKey(), (MonthKey{2026, 6}));
    EXPECT_EQ(rig.display.selectedDate(), june);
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
        // The notice is raised again for each case, so no result depends on what the previous
        // opening left behind.
        rig.access.setAutomationNoticePending(true);
        opener.permission = c.permission;
        visits.panelDidOpen();
        // The permission's answer may arrive through the event loop, so events are processed
        // before the notice is read. Only `allowed` clears it; an unknown permission keeps it just
        // as a denied one does.
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.access.automationNoticePending(), c.pending)
            << qPrintable(rawValue(c.permission));
    }
}

TEST_F(PanelOpeningsTest, EachOpeningAsksForCalendarAccessWhileItIsUndecided) {
    for (void (PanelVisits::*open)() :
         {&PanelVisits::panelDidOpen, &PanelVisits::spotlightDidOpen}) {
        // The round before ended with full access, so the authorization is set back to undecided;
        // otherwise the second way of opening would have nothing to ask.
        rig.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
        // Calls are counted from here because the store's total carries over between rounds.
        const int asked = rig.store.accessCalls();
        (visits.*open)();
        testsupport::spinUntil([&] { return rig.store.accessCalls() > asked; });
        rig.store.answerAccess(CalendarAuthorization::fullAccess);
        QCoreApplication::processEvents();
        // The count is checked again after the answer and the pending events: exactly one more
        // call means the answer did not set off a second request.
        EXPECT_EQ(rig.store.accessCalls(), asked + 1);
    }
}

}  // namespace
}  // namespace velmoran
