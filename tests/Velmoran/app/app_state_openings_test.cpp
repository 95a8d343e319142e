// Every opening of the panel and of the floating input: the greeting for the hour, the panel's
// return to today, the automation notice and the calendar access check.
#include <gtest/gtest.h>

#include "AppStateCardsFixture.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

// The four texts must match the greeting letter for letter. The table below fixes their ranges:
// morning from 5:00 to 10:59, daytime from 11:00 to 16:59, evening from 17:00 to 21:59, and night
// from 22:00 over midnight to 4:59.
const QString morning = QStringLiteral("좋은 아침이에요. 오늘은 어떤 하루예요?");
const QString daytime = QStringLiteral("낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?");
const QString evening = QStringLiteral("저녁이에요. 내일은 무슨 일이 있어요?");
const QString night = QStringLiteral("달이 떴어요. 내일 일은 적어 두고 쉬어요.");

class AppStateOpeningsTest : public testsupport::AppStateCardsFixture {
protected:
    // Builds a further state over the fixture's services, apart from the fixture's own `state`.
    // Its clock is set to the given time of 2 March 2026 in UTC, so the expected greeting does not
    // hang on the machine's zone.
    std::unique_ptr<AppState> stateAt(int hour, int minute) {
        return services.make(AppClock{
            QDateTime(QDate(2026, 3, 2), QTime(hour, minute), QTimeZone::utc()), false, {}});
    }
};

TEST_F(AppStateOpeningsTest, BothInputsGreetByTheHourOfTheOpening) {
    // Neighbouring rows sit one minute apart across each change, such as 4:59 for night and 5:00
    // for morning. The row for 0:00 shows that night runs on past midnight.
    const struct {
        int hour, minute;
        const QString& greeting;
    } cases[] = {{4, 59, night},    {5, 0, morning},   {10, 59, morning},
                 {11, 0, daytime},  {16, 59, daytime}, {17, 0, evening},
                 {21, 59, evening}, {22, 0, night},    {0, 0, night}};
    for (const auto& c : cases) {
        const std::unique_ptr<AppState> opened = stateAt(c.hour, c.minute);
        opened->panelDidOpen();
        EXPECT_EQ(opened->panelInput().greeting(), c.greeting) << c.hour << ':' << c.minute;
        opened->spotlightDidOpen();
        EXPECT_EQ(opened->spotlightInput().greeting(), c.greeting) << c.hour << ':' << c.minute;
    }
}

TEST_F(AppStateOpeningsTest, ThePanelOpensOnTodayWithNothingSelectedAndTheInputFocused) {
    // The display, the key focus and the list row are all moved away from their resting values
    // first, so the checks after the opening prove a reset and not a default.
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

TEST_F(AppStateOpeningsTest, TheFloatingInputLeavesTheShownMonthAlone) {
    const QDateTime june(QDate(2026, 6, 10), QTime(0, 0), QTimeZone::utc());
    state->display().reveal(june);
    state->spotlightDidOpen();
    // Queued work runs before the checks, so a month change that comes late would be caught too.
    QCoreApplication::processEvents();
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 6}));
    EXPECT_EQ(state->display().selectedDate(), june);
}

TEST_F(AppStateOpeningsTest, AGrantedPermissionClearsTheAutomationNoticeAtTheNextOpen) {
    const struct {
        AutomationPermission permission;
        bool pending;
    } cases[] = {{AutomationPermission::denied, true},
                 {AutomationPermission::notDetermined, true},
                 {AutomationPermission::unknown, true},
                 {AutomationPermission::allowed, false}};
    for (const auto& c : cases) {
        // The allowed row clears the notice, so every round sets it again. The permission has to
        // be in place before the panel opens, and the result is read after an event pass.
        state->access().setAutomationNoticePending(true);
        services.opener.permission = c.permission;
        state->panelDidOpen();
        QCoreApplication::processEvents();
        EXPECT_EQ(state->access().automationNoticePending(), c.pending)
            << qPrintable(rawValue(c.permission));
    }
}

TEST_F(AppStateOpeningsTest, EachOpeningAsksForCalendarAccessWhileItIsUndecided) {
    for (void (AppState::*open)() : {&AppState::panelDidOpen, &AppState::spotlightDidOpen}) {
        // The round before ended with full access, so the undecided state is put back before the
        // second kind of opening.
        services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
        const int asked = services.store.accessCalls();
        (state.get()->*open)();
        // The request has to reach the store before it can be answered. The count is compared with
        // the one taken before the opening, which allows exactly one request for each.
        testsupport::spinUntil([&] { return services.store.accessCalls() > asked; });
        services.store.answerAccess(CalendarAuthorization::fullAccess);
        QCoreApplication::processEvents();
        EXPECT_EQ(services.store.accessCalls(), asked + 1);
    }
}

}  // namespace
}  // namespace velmoran
