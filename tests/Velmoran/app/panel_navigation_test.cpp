// The panel's navigation over its own context: month and week paging, the view mode, the
// selected day, the settings round trip, the keys and wheel and their change signals, with the
// real models, quick adds, reloads and popovers it reaches, a store that answers when told and
// fake time. The application state's month hooks that reach the picker and the grid's range;
// the month grid's move of an event over its own context, and the state's drag model that
// calls it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <array>
#include <chrono>
#include <functional>

#include "AppPartsRig.h"
#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "SignalCases.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/MonthGridMove.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/WindowRequests.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "windows/PanelAppHooks.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;

// The navigation over its context, on a day at 10:00 UTC: the rig's models and parts, the popovers
// whose pick navigates, the panel's and the windows' requests the test installs, and whether a
// day list is open.
struct NavigationParts {
    // Fixes the clock at 10:00 UTC on the given day, which makes that day's month the one shown
    // first and the one "today" leads back to.
    explicit NavigationParts(const QDate& day)
        : rig(AppClock{QDateTime(day, QTime(10, 0), QTimeZone::utc()), false, {}}) {}

    // Declared first because the popovers and the navigation are built from its contexts; being
    // destroyed last, it outlives both.
    testsupport::AppPartsRig rig;
    // Tests fill in these requests after the navigation is built and it still sees them, so they
    // must live as long as it does.
    PanelRequests panelRequests;
    WindowRequests windowRequests;
    bool dayListOpen = false;
    // The popovers and the navigation need each other. The navigation's context takes the finished
    // popovers, so they come first, and their callback names a member not yet built. That works
    // because it runs only when a month is picked. The captured address also means this struct
    // must not move, so the fixture holds it by pointer.
    PanelPopovers popovers{rig.popoversContext([this](const MonthKey& month) {
        navigation.handleNavigationKey(NavigationTarget::month(month), QStringLiteral("picker"),
                                       false, false);
    })};
    // The day list's state is passed as a function, so a test can flip dayListOpen later and the
    // navigation reads the new value.
    PanelNavigation navigation{rig.navigationContext(
        popovers, [this] { return dayListOpen; }, panelRequests, windowRequests)};
};

class PanelNavigationTest : public ::testing::Test {
protected:
    // Starts over on `day`.
    void startOn(const QDate& day) { parts = std::make_unique<NavigationParts>(day); }

    // Needs a load already started, since it takes that load's future before answering. The loops
    // give every waiting request an empty answer, as quick navigations can leave more than one
    // behind, and only then is the future awaited.
    void answerLoad() const {
        const QFuture<void> finished = rig().schedule.loadTask()->finished;
        while (store().pendingCalendars() > 0) store().answerCalendars(std::vector<CalendarInfo>{});
        while (store().pendingEvents() > 0) store().answerEvents(std::vector<CalendarEvent>{});
        awaitOnMainThread(finished);
    }

    // Shows a line without any save, so that a test can see whether a navigation clears it.
    void showResultLine() const {
        InputSave::ResultLine line;
        line.head = QStringLiteral("저장했어요");
        rig().panelInput.showResultLine(line);
    }

    // The cards' dismissals the navigation asked for; none stands in the way.
    void recordDismissals() {
        // Returning true lets the navigation go on at once, so the callback for a later retry is
        // not needed. The hook belongs to the current rig: after startOn it has to be installed
        // again.
        rig().dismissCards = [this](DetailModel::CloseReason reason, const std::function<void()>&) {
            dismissals.push_back(reason);
            return true;
        };
    }

    // These accessors go through the pointer on each call, so they reach the new parts after
    // startOn. A reference kept from before startOn would dangle.
    [[nodiscard]] testsupport::AppPartsRig& rig() const { return parts->rig; }
    [[nodiscard]] testsupport::FakeCalendarStore& store() const { return parts->rig.store; }
    [[nodiscard]] std::vector<JournalLine>& journal() const { return parts->rig.journal; }
    [[nodiscard]] DisplayState& display() const { return parts->rig.display; }
    [[nodiscard]] PanelNavigation& navigation() const { return parts->navigation; }
    [[nodiscard]] PanelPopovers& popovers() const { return parts->popovers; }

    // Monday 2 March 2026 unless a test calls startOn, so tests that page without it count from
    // March.
    std::unique_ptr<NavigationParts> parts = std::make_unique<NavigationParts>(QDate(2026, 3, 2));
    std::vector<DetailModel::CloseReason> dismissals;
};

// First and last day are the same, so it covers one day. With empty text it stands for a quick add
// that is open but has nothing typed, which does not hold up a navigation.
MonthQuickAdd typedQuickAdd(const QString& text) {
    MonthQuickAdd quick;
    quick.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    quick.endDay = quick.day;
    quick.text = text;
    return quick;
}

TEST_F(PanelNavigationTest, TodayOnTheShownMonthStillClosesEverythingAndReloads) {
    recordDismissals();
    // Everything the navigation should end is set up first: an open day list, a result line and a
    // create drag under way.
    parts->dayListOpen = true;
    showResultLine();
    rig().writer.setPhase(EventWriter::Phase::dragging({}));
    // Loads are compared with a count taken just before the step, so loads made during set-up
    // don't matter.
    const int loads = store().calendarCalls();

    // The month is already the shown one; the last argument forces the navigation through all the
    // same. The two flags are whether a drag asks and whether to go on without a change.
    EXPECT_TRUE(navigation().handleNavigationKey(NavigationTarget::today(), QStringLiteral("today"),
                                                 false, true));
    // One dismissal serves both the day list and the card, so exactly one reason is recorded.
    EXPECT_EQ(dismissals, std::vector{DetailModel::CloseReason::navigate})
        << "the day list and the card close first";
    EXPECT_FALSE(rig().panelInput.resultLine().has_value());
    EXPECT_TRUE(rig().writer.phase().isIdle());
    EXPECT_EQ(store().calendarCalls(), loads + 1);
    EXPECT_TRUE(journal().empty()) << "the navigation itself writes nothing";
    EXPECT_TRUE(rig().announcer.announcements.empty());
    EXPECT_FALSE(navigation().monthTransition().has_value());

    // The same target without force returns false and starts no load, which shows that the flag
    // and not the target caused the work above.
    EXPECT_FALSE(navigation().handleNavigationKey(NavigationTarget::today(), QStringLiteral("key"),
                                                  false, false))
        << "unforced, nothing to change";
    EXPECT_EQ(store().calendarCalls(), loads + 1);
}

TEST_F(PanelNavigationTest, PagingSlidesJournalsAndSpeaks) {
    // December, so that one step forward also crosses into the next year: 2025-12 becomes 2026-01.
    startOn(QDate(2025, 12, 10));
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false,
                                     false);
    ASSERT_TRUE(navigation().monthTransition().has_value());
    EXPECT_EQ(navigation().monthTransition()->direction, MonthTransition::Direction::next);
    // The token counts the slides from 1, so two slides in the same direction can still be told
    // apart.
    EXPECT_EQ(navigation().monthTransition()->token, 1);
    EXPECT_EQ(navigation().lastMonthSlide(), *navigation().monthTransition());
    ASSERT_EQ(journal().size(), 1U);
    // The whole line is compared, so an added or missing field fails too. The month is written
    // with two digits, 2026-01.
    EXPECT_EQ(journal()[0], (JournalLine{{QStringLiteral("t"), QStringLiteral("month.navigate")},
                                         {QStringLiteral("via"), QStringLiteral("button")},
                                         {QStringLiteral("direction"), QStringLiteral("next")},
                                         {QStringLiteral("month"), QStringLiteral("2026-01")}}));
    ASSERT_EQ(rig().announcer.announcements.size(), 1U);
    EXPECT_EQ(rig().announcer.announcements[0].text, QStringLiteral("2026년 1월"));

    // From January 2026 back to June 2025. The slide only knows earlier or later and goes to the
    // previous side, while the journal calls a move to a named month a jump.
    navigation().handleNavigationKey(NavigationTarget::month({2025, 6}), QStringLiteral("picker"),
                                     false, false);
    EXPECT_EQ(navigation().monthTransition()->direction, MonthTransition::Direction::previous);
    EXPECT_EQ(navigation().monthTransitionCount(), 2);
    EXPECT_EQ(journal().back().value(QStringLiteral("direction")), QStringLiteral("jump"));
}

TEST_F(PanelNavigationTest, NoSlideByWeekByDragOrWithReducedMotion) {
    // The third argument says a drag at the edge asks. The month does change, but without a slide.
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"), true,
                                     false);
    EXPECT_FALSE(navigation().monthTransition().has_value());
    bool reduce = true;
    // Asked on each navigation: the lambda reads the local variable, so setting it to false below
    // brings motion back without a new hook.
    parts->windowRequests.reduceMotion = [&] { return reduce; };
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false,
                                     false);
    EXPECT_FALSE(navigation().monthTransition().has_value());
    reduce = false;
    navigation().setViewMode(DisplayMode::week);
    // Switching to the week writes its own journal line, which would otherwise be counted with the
    // navigation's.
    journal().clear();
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false,
                                     false);
    EXPECT_FALSE(navigation().monthTransition().has_value());
    // None of the three navigations used up a token, so a suppressed slide leaves no gap in the
    // count.
    EXPECT_EQ(navigation().monthTransitionCount(), 0);
    ASSERT_EQ(journal().size(), 1U);
    EXPECT_EQ(journal()[0].value(QStringLiteral("t")), QStringLiteral("week.navigate"));
    // The display has already moved when this is read, so the journalled start is that of the week
    // arrived at, not of the week left.
    EXPECT_EQ(journal()[0].value(QStringLiteral("weekStart")),
              dayKeyString(display().week().days[0], display().calendar()));
}

TEST_F(PanelNavigationTest, TypedQuickAddTextBlocksNavigation) {
    // Text the user has typed would be lost with the page, so a button is refused: no new month
    // and no journal line.
    rig().quickAdd.setMonthQuickAdd(typedQuickAdd(QStringLiteral("점심")));
    const MonthKey shown = display().visibleMonthKey();
    EXPECT_FALSE(navigation().handleNavigationKey(NavigationTarget::shift(1),
                                                  QStringLiteral("button"), false, false));
    EXPECT_EQ(display().visibleMonthKey(), shown);
    EXPECT_TRUE(journal().empty());
    // The same step with the drag flag set passes the typed text by.
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"), true,
                                     false);
    EXPECT_FALSE(display().visibleMonthKey() == shown) << "a drag pages anyway";
}

// The card flow asks an edited card before it closes; its answer retries the navigation.
TEST_F(PanelNavigationTest, AnEditedCardIsAskedFirstAndTheNavigationRetriedAfterDiscard) {
    std::function<void()> afterAnswer;
    // Returning false tells the navigation that the card is still asking. What it hands over is
    // the navigation itself, kept here to be run once the question is answered.
    rig().dismissCards = [&](DetailModel::CloseReason reason, std::function<void()> then) {
        EXPECT_EQ(reason, DetailModel::CloseReason::navigate);
        afterAnswer = std::move(then);
        return false;
    };
    showResultLine();

    // A navigation held up by the question reports false and leaves the month and the result line
    // alone, so choosing to keep editing costs nothing.
    EXPECT_FALSE(navigation().handleNavigationKey(NavigationTarget::shift(1),
                                                  QStringLiteral("button"), false, false));
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_TRUE(rig().panelInput.resultLine().has_value()) << "nothing cleared while it asks";
    ASSERT_TRUE(afterAnswer);

    // The new hook must be in place before the retry, because the retry asks to dismiss the cards
    // again and the old hook would hold it up once more.
    recordDismissals();
    afterAnswer();
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 4})) << "the retry ran";
    EXPECT_FALSE(rig().panelInput.resultLine().has_value());
}

TEST_F(PanelNavigationTest, OnlyKeyboardNavigationKeepsTheGridFocus) {
    // The focus is set before the row, since a grid that loses its focus also loses its row.
    navigation().setMonthKeyFocus(true);
    navigation().setMonthListRow(3);
    // Both navigations pass the same flags, so only the text "key" against "scroll" decides
    // whether focus and row stay.
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false,
                                     false);
    EXPECT_TRUE(navigation().monthKeyFocus());
    EXPECT_EQ(navigation().monthListRow(), 3);
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("scroll"), false,
                                     false);
    EXPECT_FALSE(navigation().monthKeyFocus());
    EXPECT_FALSE(navigation().monthListRow().has_value());
}

TEST_F(PanelNavigationTest, SwitchingToWeekStoresJournalsReloadsAndMeasures) {
    const testsupport::ScopedLogCapture log;
    const int loads = store().calendarCalls();
    navigation().setViewMode(DisplayMode::week);
    // Read from the stored defaults rather than from the display, so the choice is shown to be
    // saved.
    EXPECT_EQ(rig().preferences.defaults().string(PreferenceKey::viewMode), QStringLiteral("week"));
    EXPECT_EQ(journal().back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("viewMode")},
                                             {QStringLiteral("mode"), QStringLiteral("week")}}));
    EXPECT_EQ(store().calendarCalls(), loads + 1);
    // The first call comes while the load is still waiting. It must keep the change open, or the
    // time logged would leave out the load.
    navigation().monthChangeRendered();
    EXPECT_TRUE(navigation().monthChange().has_value()) << "still loading";
    // Fake time moves only here, between the switch and the finished load, so the logged duration
    // is exactly 42 ms.
    rig().scheduler.advance(42ms);
    answerLoad();
    navigation().monthChangeRendered();
    EXPECT_FALSE(navigation().monthChange().has_value());
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    // In week mode the month field holds the first day of the week: Monday 2 March lies in the
    // week starting on Sunday 1 March. No events, because answerLoad answers with empty lists.
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "month change rendered reason=mode-week ms=42 month=week-2026-03-01 "
                         "events=0")});

    journal().clear();
    // Setting the mode already shown stops early: no journal line and no further load.
    navigation().setViewMode(DisplayMode::week);
    EXPECT_TRUE(journal().empty()) << "the shown mode again does nothing more";
    EXPECT_EQ(store().calendarCalls(), loads + 1);
}

TEST_F(PanelNavigationTest, TwoQuickNavigationsLogOnceWithTheSecondReason) {
    const testsupport::ScopedLogCapture log;
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false,
                                     false);
    // The second navigation comes before the first is rendered and takes over the open measurement
    // with its own reason and month.
    navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false,
                                     false);
    answerLoad();
    navigation().monthChangeRendered();
    // The first call closed the measurement, so this one finds nothing to log. Drawing again is
    // harmless.
    navigation().monthChangeRendered();
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("month change rendered reason=key ms=0 "
                                           "month=2026-5 ")));
}

TEST_F(PanelNavigationTest, SelectingADay) {
    const QDateTime fifth(QDate(2026, 3, 5), QTime(15, 0), QTimeZone::utc());
    navigation().setMonthKeyFocus(true);
    navigation().setMonthListRow(2);
    // A time within the day is cut to its midnight: 15:00 on the 5th selects the 5th at 00:00. The
    // list row belonged to the day before and is dropped, while the grid keeps its focus.
    navigation().selectDate(fifth);
    EXPECT_EQ(display().selectedDate(),
              QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    EXPECT_FALSE(navigation().monthListRow().has_value());
    EXPECT_TRUE(navigation().monthKeyFocus());
    EXPECT_EQ(journal().back().value(QStringLiteral("date")), QStringLiteral("2026-03-05"));
    navigation().setMonthListRow(2);
    // Selecting the day already selected changes nothing, so the row set just above survives.
    navigation().selectDate(*display().selectedDate());
    EXPECT_EQ(navigation().monthListRow(), 2) << "the same day keeps the row";

    // Taking the focus from the grid clears the row as well; asking a second time changes nothing
    // more.
    navigation().setMonthKeyFocus(false);
    navigation().setMonthKeyFocus(false);
    EXPECT_FALSE(navigation().monthListRow().has_value());
}

TEST_F(PanelNavigationTest, SettingsReturnToTheMonthShownBefore) {
    bool visible = true;
    parts->panelRequests.isPanelVisible = [&] { return visible; };
    QStringList opened;
    parts->windowRequests.openSettings = [&](const QString& via) { opened << via; };
    // With the panel visible, opening the settings also remembers the shown month, March, to come
    // back to.
    navigation().openSettings(QStringLiteral("menu"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("menu")});
    ASSERT_EQ(navigation().settingsReturnMonth, (MonthKey{2026, 3}));
    // Four steps on to July, so that the return has a real distance to cover.
    navigation().handleNavigationKey(NavigationTarget::shift(4), QStringLiteral("button"), false,
                                     false);
    const int loads = store().calendarCalls();
    // The return loads once, like a navigation, and then forgets the month, so it cannot be used
    // twice.
    navigation().returnToSettingsMonth();
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(store().calendarCalls(), loads + 1);
    EXPECT_FALSE(navigation().settingsReturnMonth.has_value());

    // With the panel hidden there is no shown month to come back to, so nothing is remembered.
    visible = false;
    navigation().openSettings(QStringLiteral("menu"));
    EXPECT_FALSE(navigation().settingsReturnMonth.has_value());
}

// ---- keys, wheel and the picker's shortcuts ----

TEST_F(PanelNavigationTest, APickerAt2100KeepsItsYearOnNext) {
    navigation().handleNavigationKey(NavigationTarget::month({2100, 6}), QStringLiteral("picker"),
                                     false, false);
    popovers().toggleMonthPicker(true);
    ASSERT_TRUE(popovers().picker().has_value());
    // While the picker is open, next and previous turn its year and leave the month behind it
    // alone. 2100 is the last year, so next stays there, yet the key still counts as handled.
    EXPECT_TRUE(navigation().handleNavigationShortcut(AppShortcut::next));
    EXPECT_EQ(popovers().picker()->year, 2100);
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2100, 6}));
    EXPECT_TRUE(navigation().handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(popovers().picker()->year, 2099);

    journal().clear();
    // Today, unlike next and previous, closes the picker and then navigates. Closing comes first,
    // so its line is at the front of the journal, and the panel goes from June 2100 to March 2026.
    EXPECT_TRUE(navigation().handleNavigationShortcut(AppShortcut::today));
    EXPECT_FALSE(popovers().picker().has_value());
    EXPECT_EQ(journal().front().value(QStringLiteral("why")), QStringLiteral("today"));
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 3}));
}

TEST_F(PanelNavigationTest, AShortcutDuringADragIsIgnoredButHandled) {
    const testsupport::ScopedLogCapture log;
    EventWriter::MoveDraft draft;
    draft.event = testsupport::sampleEvent("work", "끌기");
    // An event in the middle of a move. Paging by key now would change the month under it, so the
    // shortcut is swallowed: it returns true, leaves the month alone and logs that it was ignored.
    rig().writer.setPhase(EventWriter::Phase::moving(draft));
    EXPECT_TRUE(navigation().handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("navigation shortcut ignored")).size(), 1);
}

TEST_F(PanelNavigationTest, TheWheelPagesOnlyOverTheFreeGridYetTheDeciderFollows) {
    // The areas overlap on purpose. The grid runs from y 100 to 400 and the result line covers 100
    // to 140, so a pointer at 110 is over the line and one at 300 over the free grid.
    navigation().monthScrollArea = QRectF(0, 100, 400, 300);
    navigation().resultLineFrame = QRectF(0, 100, 400, 40);
    ScrollSample notch;
    notch.deltaY = -120;
    notch.timestamp = 1;
    EXPECT_FALSE(navigation().handleScroll(notch, QPointF(10, 110)));
    // The sample is recorded even where it may not page. Otherwise a scroll begun over the line
    // would look like a fresh one as soon as the pointer reached the grid.
    EXPECT_TRUE(navigation().scrollDecider.lastNotch.has_value()) << "the decider saw the sample";
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 3}));

    // A later timestamp makes this a notch of its own. The negative delta pages forward, from
    // March to April.
    notch.timestamp = 5;
    EXPECT_TRUE(navigation().handleScroll(notch, QPointF(10, 300)));
    EXPECT_EQ(display().visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(journal().back().value(QStringLiteral("via")), QStringLiteral("scroll"));
}

// Each state the views read says when it changed, and only then.
TEST_F(PanelNavigationTest, EveryStateTheViewsReadSignalsItsChange) {
    // Takes the accessor's name, so the lambdas and the signal spies below all work on one object
    // held by reference.
    PanelNavigation& navigation = this->navigation();
    // The steps build on each other. The slide comes first, because a navigation by button would
    // take away the focus and the row. The last step needs both to be set, since it expects the
    // lost focus to signal the row as well.
    testsupport::expectEachSignalsOnce<PanelNavigation>(
        navigation,
        {
            {"a slide",
             [&] {
                 navigation.handleNavigationKey(NavigationTarget::shift(1),
                                                QStringLiteral("button"), false, false);
             },
             &PanelNavigation::monthTransitionChanged},
            {"grid focus", [&] { navigation.setMonthKeyFocus(true); },
             &PanelNavigation::monthKeyFocusChanged},
            {"list row", [&] { navigation.setMonthListRow(2); },
             &PanelNavigation::monthListRowChanged},
            {"the grid loses the focus and its row", [&] { navigation.setMonthKeyFocus(false); },
             &PanelNavigation::monthListRowChanged},
        });

    // A repeated value is no change.
    QSignalSpy focus(&navigation, &PanelNavigation::monthKeyFocusChanged);
    // The last step above already took the focus away, so this sets the value it has.
    navigation.setMonthKeyFocus(false);
    EXPECT_EQ(focus.count(), 0);
}

// ---- the application state's month hooks ----

class AppStateNavigationTest : public ::testing::Test {
protected:
    AppStateNavigationTest() {
        // Work queued while the state was built runs before the journal is installed, so the tests
        // see only the lines they cause.
        QCoreApplication::processEvents();
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<JournalLine> journal;
};

// The month views reach the picker and the grid's range through what they read and ask.
TEST_F(AppStateNavigationTest, MonthViewsReachThePickerThroughTheirHooks) {
    MonthActions& actions = state->monthLink();
    const MonthSources& reads = state->monthLink().sources();
    // No picker is open, so the given state is dropped. Views can change an open picker but not
    // open one, which stays with toggleMonthPicker.
    actions.setPicker(MonthPickerState{});
    EXPECT_FALSE(reads.open.monthPicker().has_value())
        << "a closed picker is not opened by a state";

    state->popovers().toggleMonthPicker(false);
    // Changed as a copy and handed back whole, the way a view does it; the popovers then hold the
    // new focus.
    MonthPickerState moved = *reads.open.monthPicker();
    moved.focus = 7;
    actions.setPicker(moved);
    EXPECT_EQ(state->popovers().picker()->focus, 7);
    actions.closeMonthPicker(QStringLiteral("esc"));
    EXPECT_FALSE(state->popovers().picker().has_value());
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("picker.close")},
                                           {QStringLiteral("why"), QStringLiteral("esc")}}));
    EXPECT_EQ(reads.display.displayToday(), state->display().today());
}

// Each part the month reads tells of a change of its own models, and only its own part does:
// the month follows each where it reads it.
TEST_F(AppStateNavigationTest, EachPartTheMonthReadsTellsOfItsOwnChanges) {
    const MonthSources& reads = state->monthLink().sources();
    // The values index the array of counts below, so both must keep the same order.
    enum Part { display, writing, open, focus };
    // The changes run one after another on the same state and are not undone, so the order of the
    // cases matters.
    const struct {
        const char* name;
        Part part;
        std::function<void()> change;
    } cases[] = {
        {"a selected day", display,
         [&] { state->display().setSelectedDate(state->display().today().addDays(1)); }},
        {"the month style", display,
         [&] { state->settings().setMonthStyle(MonthStyle::dotsList); }},
        {"the picker", open, [&] { state->popovers().toggleMonthPicker(false); }},
        {"the month quick add", open,
         [&] { state->quickAdd().setMonthQuickAdd(typedQuickAdd(QString())); }},
        {"the grid's focus", focus, [&] { state->navigation().setMonthKeyFocus(true); }},
        // Last: a drag under way keeps the popovers shut.
        {"a create drag", writing, [&] { state->writer().updateCreateDrag(0, true, 0, 120); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New spies for each case, so that signals of earlier changes are not counted.
        QSignalSpy displayed(&reads.display, &MonthDisplay::displayChanged);
        QSignalSpy written(&reads.writing, &MonthWriting::writingChanged);
        QSignalSpy opened(&reads.open, &MonthSurroundings::openChanged);
        QSignalSpy focused(&reads.focus, &MonthFocus::focusChanged);
        c.change();
        const std::array<qsizetype, 4> counts{displayed.count(), written.count(), opened.count(),
                                              focused.count()};
        for (std::size_t part = 0; part < counts.size(); ++part) {
            // Checks both ways: the part that owns the change must signal, and the other three
            // must stay silent. More than one signal from the owner is allowed.
            EXPECT_EQ(counts[part] > 0, part == static_cast<std::size_t>(c.part)) << part;
        }
    }
}

TEST_F(AppStateNavigationTest, AQuickAddOverSeveralDaysIsTheGridsRange) {
    const auto day = [](int d) {
        return QDateTime(QDate(2026, 3, d), QTime(0, 0), QTimeZone::utc());
    };
    MonthQuickAdd quick = typedQuickAdd(QString());
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_FALSE(isInMonthRange(state->monthLink().sources(), day(5))) << "one day is no range";

    // The quick add's day stays the 5th and its end moves to the 3rd. The range must take the two
    // in either order, with both ends inside: 3, 4 and 5, but not 2 or 6.
    quick.endDay = day(3);  // dragged backwards
    state->quickAdd().setMonthQuickAdd(quick);
    for (const auto& [d, inside] :
         {std::pair{2, false}, {3, true}, {4, true}, {5, true}, {6, false}}) {
        EXPECT_EQ(isInMonthRange(state->monthLink().sources(), day(d)), inside) << d;
    }
    // The form now shows the 3rd and 4th while the dragged days still reach the 5th. The 5th drops
    // out, so the shown days replace the dragged ones and are not added to them.
    quick.shownDays = QuickDays{day(3), day(4)};
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_TRUE(isInMonthRange(state->monthLink().sources(), day(4)));
    EXPECT_FALSE(isInMonthRange(state->monthLink().sources(), day(5)))
        << "the form's shown days win";
}

// ---- the month grid's move of an event, as the month drag model calls it ----

using testsupport::sampleCalendar;

const QDateTime pinnedNow(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

QDateTime utcDay(int day) { return QDateTime(QDate(2026, 3, day), QTime(0, 0), QTimeZone::utc()); }

// The user's own event in "work", and March with a writable "work" and a read-only "shared".
CalendarEvent ownWorkEvent() {
    CalendarEvent event = testsupport::ownEvent(QStringLiteral("스탠드업"));
    event.calendarID = QStringLiteral("work");
    return event;
}

// Fills the schedule directly, without a load from the store, so an add or move a test makes is
// the store's only work.
void showMarch(ScheduleModel& schedule, const CalendarEvent& own) {
    schedule.apply(
        EventReader::Result{EventReader::Loaded{
            {sampleCalendar("work", "회사", true), sampleCalendar("shared", "공유", false, true)},
            {own}}},
        {utcDay(1), QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())},
        QStringLiteral("3월"), QStringLiteral("test"));
}

// The grid's move over its own context: a schedule and a writer on a store answering when
// told.
class MonthGridMoveTest : public ::testing::Test {
protected:
    // The event is declared last but is already built when this body runs.
    MonthGridMoveTest() { showMarch(schedule, own); }

    // Empty when the writer is in a phase that is not a move, so the tests can read both the move
    // and its end from it.
    [[nodiscard]] std::optional<MonthWriterMove> writerMove() const {
        return monthWriterMove(writer.phase());
    }

    testsupport::FakeCalendarStore store;
    FakeScheduler scheduler;
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>(),
                        DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    ScheduleModel schedule{store};
    MonthGridMove gridMove{MonthGridMove::Context{.schedule = schedule, .writer = writer}};
    Calendar calendar = CalendarSource::system(1, QTimeZone::utc()).calendar();
    CalendarEvent own = ownWorkEvent();
};

// The state's drag model over the state's month link.
class AppStateMonthMoveTest : public ::testing::Test {
protected:
    AppStateMonthMoveTest() {
        // Lets work queued by the new state run first, before March is put into its schedule.
        QCoreApplication::processEvents();
        showMarch(state->schedule(), own);
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(AppClock{pinnedNow, false, {}});
    CalendarEvent own = ownWorkEvent();
};

TEST_F(MonthGridMoveTest, BlockReasonsComeInTheirOrder) {
    CalendarEvent shared = own;
    shared.calendarID = QStringLiteral("shared");
    CalendarEvent unknown = own;
    unknown.calendarID = QStringLiteral("gone");
    CalendarEvent invited = own;
    // Attendees alone don't block a move. It is blocked with 3 when the user is not the organiser,
    // and the copy below with the organiser flag set may move again.
    invited.hasAttendees = true;
    invited.isOrganizer = false;
    CalendarEvent organised = invited;
    organised.isOrganizer = true;
    struct Case {
        const char* name;
        CalendarEvent event;
        int reason;
    } cases[] = {
        {"own", own, 0},         {"read-only", shared, 1},    {"not loaded", unknown, 1},
        {"invited", invited, 3}, {"organised", organised, 0},
    };
    // 0 means the event may move, 1 that its calendar is read-only or not loaded, and 3 that the
    // user is only invited.
    for (const Case& c : cases) EXPECT_EQ(gridMove.moveBlockReason(c.event), c.reason) << c.name;

    // While its move is written, the event (and a read-only copy of it) is being saved.
    ASSERT_TRUE(gridMove.grabMonthMove(own, utcDay(5), calendar));
    gridMove.retargetMonthMove(utcDay(9), calendar);
    // The store is not answered, so the write stays under way and the event's id stays among those
    // being saved.
    static_cast<void>(writer.drop(schedule));
    ASSERT_TRUE(writer.savingIDs().contains(own.id));
    EXPECT_EQ(gridMove.moveBlockReason(own), 2);
    // The read-only copy has the same id. It gave 1 before and gives 2 now, so the check for a
    // running save comes before the one for the calendar.
    EXPECT_EQ(gridMove.moveBlockReason(shared), 2);
}

TEST_F(MonthGridMoveTest, TheGrabFollowsTheDayAndACancelSendsItBack) {
    // Grabbed an hour into the 5th. Only the day counts: the target on the 9th is four days on,
    // with the event's own start and end times kept.
    ASSERT_TRUE(gridMove.grabMonthMove(own, utcDay(5).addSecs(3600), calendar));
    std::optional<MonthWriterMove> move = writerMove();
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->onMonth);
    EXPECT_FALSE(move->confirming);
    EXPECT_EQ(move->event.id, own.id);
    EXPECT_FALSE(move->target);

    gridMove.retargetMonthMove(utcDay(9), calendar);
    move = writerMove();
    ASSERT_TRUE(move && move->target);
    EXPECT_EQ(move->target->start, own.start.addDays(4));
    EXPECT_EQ(move->target->end, own.end.addDays(4));
    // No day under the pointer clears the target, but the event stays grabbed and can be given a
    // new one.
    gridMove.retargetMonthMove(std::nullopt, calendar);
    EXPECT_FALSE(writerMove()->target);

    // Another event's cancel leaves the move alone; its own ends it.
    gridMove.cancelMove(QStringLiteral("other"));
    EXPECT_TRUE(writerMove());
    gridMove.cancelMove(own.id);
    EXPECT_FALSE(writerMove());
    EXPECT_EQ(writer.phase(), EventWriter::Phase::idle());
}

TEST_F(AppStateMonthMoveTest, TheStatesDragModelLiftsARowAndAnInterruptSendsItBack) {
    MonthDragModel& drag = state->monthDrag();
    // The sizes place the row inside the grid: it covers x 302 to 398 and y 120 to 136, and the
    // drag starts within it at 310, 128.
    drag.setPanelSize({700, 680});
    drag.setInputBottom(60);
    drag.setGridFrame({0, 100, 700, 500});
    const MonthLayout& shown = state->monthLink().sources().display.shownMonth();
    const QRectF frame(302, 120, 96, 16);
    const QUuid key = QUuid::createUuid();
    // Frame and row are registered separately under one key; the drag needs both, the frame to
    // find what was pressed and the row to know its event.
    drag.registry().setRowFrame(key, frame);
    drag.registry().setRow(key, {own, utcDay(5), {shown.year, shown.month}});
    const QPointF start(310, 128);
    drag.dragChanged(start, start, {0, 0});
    // The first change has no distance yet; the 10 points down are enough to lift the row, which
    // also starts the move in the writer.
    drag.dragChanged(start, start + QPointF(0, 10), {0, 10});
    ASSERT_TRUE(drag.floating());
    EXPECT_EQ(drag.originEventID(), own.id);
    ASSERT_TRUE(state->monthLink().sources().writing.writerMove());

    // The writer's move ends at once, while the floating row stays to travel back to where its
    // frame began, 302, 120.
    drag.interrupt();
    EXPECT_FALSE(state->monthLink().sources().writing.writerMove());
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    EXPECT_EQ(drag.floating()->origin, frame.topLeft());
}

}  // namespace
}  // namespace velmoran
