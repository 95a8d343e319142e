/*
 * Drives AppState through fake services and checks what passes between its parts: stored
 * preferences into the display, authorization from the store, setting changes into inputs,
 * reminders and journal. The fixture prepares the fakes first and then builds the state, because
 * start-up reads them. Some effects show as soon as a setter returns, while others are queued and
 * need processEvents() or an awaited future, and the tests tell the two apart. Closures taken from
 * the state are also run after its end, where they must have no effect.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>

#include "AwaitOnMainThread.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/DisplayState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "services/UpdateDriver.h"
#include "services/UpdateStatusModel.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {
namespace {

class AppStateTest : public ::testing::Test {
protected:
    // The authorization goes into the fake store before the state is built, so start-up finds it
    // there. The clock stands at 10:00 UTC on 2 March 2026, which keeps dates independent of the
    // machine's.
    std::unique_ptr<AppState> make(
        CalendarAuthorization authorization = CalendarAuthorization::fullAccess) {
        services.store.setCurrentAuthorization(authorization);
        return services.make(
            AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    }

    // Must stay above the three references: members are initialised in declaration order, and the
    // references bind to members of this object.
    testsupport::TestAppStateServices services;
    Preferences& preferences = services.preferences;
    testsupport::FakeCalendarStore& store = services.store;
    testsupport::RecordingNotificationCenter& center = services.center;
};

TEST_F(AppStateTest, MissingServicesGetInertFallbacks) {
    const auto state = make();
    // The pointer form of dynamic_cast gives null for another driver type, so the assertion below
    // stops the test before the pointer is used.
    const auto* driver = dynamic_cast<const InertUpdateDriver*>(&state->updates().driver());
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->reason(), QStringLiteral("none"));
    EXPECT_EQ(state->display().mode(), DisplayMode::month);
    EXPECT_EQ(state->clipboardLine().reader().changeCount(), 0);
    EXPECT_FALSE(state->isPinned());
}

TEST_F(AppStateTest, TheStoredViewModeIsShown) {
    // Written before make(), and the mode is read with no event loop pass in between, so the
    // stored string has to be applied while the state is built.
    preferences.defaults().setString(QStringLiteral("VelmoranViewMode"), QStringLiteral("week"));
    EXPECT_EQ(make()->display().mode(), DisplayMode::week);
}

TEST_F(AppStateTest, StartUpReadsTheAuthorizationAndObservesTheStore) {
    const auto state = make(CalendarAuthorization::denied);
    // The store already says denied, but the start-up read is queued: the model keeps
    // notDetermined until events are processed.
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::notDetermined);
    QCoreApplication::processEvents();
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::denied);
    store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    // An explicit refresh needs no event loop pass; it returns the new value and has updated the
    // access model by the time it returns.
    EXPECT_EQ(state->refreshCalendarAuthorization(), CalendarAuthorization::fullAccess);
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
}

TEST_F(AppStateTest, AHiddenCalendarChangeReanalysesBothInputsBeforeReplanning) {
    const auto state = make();
    // Runs queued start-up work now, so that it is not taken for an effect of the calendar change
    // below.
    QCoreApplication::processEvents();
    // The number equals the text's length in UTF-16 units: 2 + 1 + 2 + 1 + 2 = 8 here, and 3 + 1 +
    // 2 = 6 for the next line.
    state->panelInput().textChanged(QStringLiteral("내일 3시 회의"), 8, false);
    state->spotlightInput().textChanged(QStringLiteral("금요일 점심"), 6, false);
    const qint64 panelBefore = state->panelInput().generation();
    const qint64 spotlightBefore = state->spotlightInput().generation();
    center.calls.clear();
    state->settings().setCalendarVisible(QStringLiteral("work"), false);
    // No events have run since the setter, so higher generations show that both inputs were
    // analysed again at once, while the still empty call list shows that the replanning waits.
    EXPECT_GT(state->panelInput().generation(), panelBefore);
    EXPECT_GT(state->spotlightInput().generation(), spotlightBefore);
    EXPECT_TRUE(center.calls.isEmpty()) << "the reminders are planned after both inputs";
    EXPECT_EQ(state->schedule().hiddenCalendarIDs(), QSet<QString>{QStringLiteral("work")});
    // The queued replanning may need more than one pass. The loop stops at the first recorded
    // call, and the limit of five lets a failure end the test instead of hanging it.
    for (int i = 0; i < 5 && center.calls.isEmpty(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(center.calls.isEmpty());
}

TEST_F(AppStateTest, ChildJournalsReachTheStatesJournal) {
    const auto state = make();
    std::vector<JournalLine> lines;
    state->setJournal([&](const JournalLine& line) { lines.push_back(line); });
    state->setPinned(true, QStringLiteral("button"));
    state->settings().setCalendarVisible(QStringLiteral("work"), false);
    // The pin gives the first line, so a second one has to come from the settings child. Further
    // lines are allowed, hence GE and not EQ.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front().value(QStringLiteral("t")), QStringLiteral("pin.toggle"));
}

TEST_F(AppStateTest, ClosuresForwardToTheStateAndDoNothingOnceItIsGone) {
    auto state = make();
    QStringList steps;
    // Only the first request gets a handler. Both ways of closing below end in it and differ by
    // reason: the action passes its own on, while the input's onClose supplies "esc".
    state->installPanelRequests({[&](const QString& reason) { steps << reason; }, {}, {}, {}, {}});
    state->actions().closePanel()(QStringLiteral("openExternal"));
    state->panelInput().onClose();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("openExternal"), QStringLiteral("esc")}));
    EXPECT_FALSE(state->panelInput().appEscape());

    const qint64 loads = state->currentEvent().generation();
    // Negating the current value makes this a real change whatever the default is, and one change
    // must cause exactly one load.
    state->settings().setShowCurrentEvent(!state->settings().showCurrentEvent());
    EXPECT_EQ(state->currentEvent().generation(), loads + 1) << "the ticker loads again";

    // This copy outlives the state. Calling it after the reset must neither touch the destroyed
    // object nor reach the handler, so the count stays at 2.
    const auto closePanel = state->actions().closePanel();
    state.reset();
    closePanel(QStringLiteral("late"));
    EXPECT_EQ(steps.size(), 2);
}

TEST_F(AppStateTest, MoonDayOfTheShownToday) {
    const struct {
        QDate day;
        int moonDay;
    } cases[] = {{{2000, 1, 6}, 29}, {{2000, 1, 7}, 0}, {{2000, 1, 21}, 14}, {{2026, 3, 1}, 12}};
    for (const auto& c : cases) {
        const auto state =
            services.make(AppClock{QDateTime(c.day, QTime(15, 0), QTimeZone::utc()), false, {}});
        EXPECT_EQ(state->moonDay(), c.moonDay) << c.day.toString(Qt::ISODate).toStdString();
    }
}

// Each part the settings views read tells of a change of its own models, and only its own
// part does: the views follow each where they read it.
TEST_F(AppStateTest, EachPartTheSettingsViewsReadTellsOfItsOwnChanges) {
    const auto state = make();
    const SettingsSources& reads = *state->viewHooks().settings;
    enum Part { today, clock, neither };
    const struct {
        const char* name;
        Part part;
        std::function<void()> change;
    } cases[] = {
        {"the shown today", today,
         [&] { state->display().setToday(state->display().today().addDays(1)); }},
        {"the clock style", clock, [&] { Q_EMIT state->uses24HourChanged(); }},
        {"a selected day", neither,
         [&] { state->display().setSelectedDate(state->display().today().addDays(2)); }},
        {"the month style", neither,
         [&] { state->settings().setMonthStyle(MonthStyle::dotsList); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New spies for each case start at zero, so signals from earlier cases do not count.
        QSignalSpy todays(&reads.today, &SettingsToday::todayChanged);
        QSignalSpy styles(&reads.clock, &SettingsClock::timeStyleChanged);
        c.change();
        EXPECT_EQ(todays.count() > 0, c.part == today);
        EXPECT_EQ(styles.count() > 0, c.part == clock);
    }
    // The clock began on 2 March and the first case moved today on by one day; selecting a day two
    // days ahead did not move it.
    EXPECT_EQ(reads.today.dayOfMonth(), 3);
}

TEST_F(AppStateTest, NavigationIsSpokenAtHighPriorityEvenWhenEmpty) {
    const auto state = make();
    state->monthLink().announceNavigation(QStringLiteral("2026년 3월"));
    state->monthLink().announceNavigation(QString());
    using Announcement = testsupport::RecordingAnnouncer::Announcement;
    // Comparing the whole list shows that the empty text was neither dropped nor merged with the
    // one before it.
    EXPECT_EQ(services.announcer.announcements,
              (std::vector<Announcement>{{QStringLiteral("2026년 3월"), AnnouncementPriority::high},
                                         {QString(), AnnouncementPriority::high}}));
}

TEST_F(AppStateTest, OneCalendarAccessRequestAtATime) {
    const auto state = make(CalendarAuthorization::notDetermined);
    QFuture<CalendarAuthorization> first = state->requestCalendarAccessAndWait();
    // Made while the first request is still open, this one joins it: the store sees a single call,
    // and the single answer below completes both futures.
    QFuture<CalendarAuthorization> second = state->requestCalendarAccessAndWait();
    EXPECT_TRUE(state->calendarAccess().isRequestRunning());
    EXPECT_EQ(store.accessCalls(), 1);
    // Raised before the answer, so that a read of the store after the request agrees with what was
    // granted.
    store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    store.answerAccess(CalendarAuthorization::fullAccess);
    EXPECT_EQ(testsupport::awaitOnMainThread(first), CalendarAuthorization::fullAccess);
    EXPECT_EQ(testsupport::awaitOnMainThread(second), CalendarAuthorization::fullAccess);
    EXPECT_FALSE(state->calendarAccess().isRequestRunning());
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
}

TEST_F(AppStateTest, TheWindowsJournalIsEmptyUntilTheStateHasOne) {
    const auto state = make();
    // The cast selects journal() of the JournalHook base. Until the state has a journal the
    // function it returns is empty, so it is fetched again after setJournal().
    EXPECT_FALSE(static_cast<const JournalHook&>(state->windowLink()).journal());
    std::vector<JournalLine> lines;
    state->setJournal([&](const JournalLine& line) { lines.push_back(line); });
    const Journal journal = static_cast<const JournalHook&>(state->windowLink()).journal();
    ASSERT_TRUE(journal);
    journal({{QStringLiteral("t"), QStringLiteral("settings.open")}});
    EXPECT_EQ(lines.size(), 1U);
}

}  // namespace
}  // namespace velmoran
