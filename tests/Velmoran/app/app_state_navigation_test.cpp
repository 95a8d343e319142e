/*
 * Drives a whole application state over fake services and checks how paging, switching between
 * month and week, selecting a day, the month picker and the wheel change what is shown. Each test
 * builds its state through make, which pins the clock and sends the journal to the fixture, then
 * compares the visible month, the journal, the log or the number of loads. The store answers only
 * when a test tells it to, so a load stays pending until then. Several tests set up something that
 * holds navigation back, such as typed text, an edited card or a move in progress.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <chrono>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;

// The journal callback points into the fixture, so a state must not outlive it; the tests keep
// theirs in a local variable. store refers into services and therefore has to be declared after
// it.
class AppStateNavigationTest : public ::testing::Test {
protected:
    std::unique_ptr<AppState> make(const QDate& day = QDate(2026, 3, 2)) {
        auto state =
            services.make(AppClock{QDateTime(day, QTime(10, 0), QTimeZone::utc()), false, {}});
        // The start-up work runs before the journal is connected, so journal begins empty and
        // tests can compare it as a whole.
        QCoreApplication::processEvents();
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        return state;
    }

    // Finishes the running load with no calendars and no events. There must be a load task, since
    // it is dereferenced.
    void answerLoad(AppState& state) const {
        // The future is taken before any answer is given. The loops answer every pending request,
        // because two quick navigations can leave more than one behind.
        const QFuture<void> finished = state.schedule().loadTask()->finished;
        while (store.pendingCalendars() > 0) store.answerCalendars(std::vector<CalendarInfo>{});
        while (store.pendingEvents() > 0) store.answerEvents(std::vector<CalendarEvent>{});
        awaitOnMainThread(finished);
    }

    static void showResultLine(AppState& state) {
        InputSave::ResultLine line;
        line.head = QStringLiteral("저장했어요");
        state.panelInput().showResultLine(line);
    }

    // A quick add on 5 March alone, its end day equal to its day. Tests that need a range change
    // endDay afterwards.
    static MonthQuickAdd typedQuickAdd(const QString& text) {
        MonthQuickAdd quick;
        quick.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        quick.endDay = quick.day;
        quick.text = text;
        return quick;
    }

    // Only the step names, taken from the t field, for tests that care about which steps were
    // written and in what order.
    QStringList journalSteps() const {
        QStringList steps;
        for (const JournalLine& line : journal) steps << line.value(QStringLiteral("t"));
        return steps;
    }

    testsupport::TestAppStateServices services;
    testsupport::FakeCalendarStore& store = services.store;
    std::vector<JournalLine> journal;
};

TEST_F(AppStateNavigationTest, TodayOnTheShownMonthStillClosesEverythingAndReloads) {
    const auto state = make();
    // A day list, a result line and a drag are set up first, so that each has something to lose
    // when the navigation closes everything.
    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    state->setDayList(list);
    showResultLine(*state);
    state->writer().setPhase(EventWriter::Phase::dragging({}));
    // Loads made so far, including any from start-up; the checks below count from here.
    const int loads = store.calendarCalls();

    // The last argument forces the navigation. March is already shown, so without it the call
    // below returns false and loads nothing.
    EXPECT_TRUE(state->handleNavigationKey(NavigationTarget::today(), QStringLiteral("today"),
                                           false, true));
    EXPECT_FALSE(state->dayList().has_value());
    EXPECT_FALSE(state->panelInput().resultLine().has_value());
    EXPECT_TRUE(state->writer().phase().isIdle());
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    // Only the list's own close is journalled: the navigation itself writes nothing.
    EXPECT_EQ(journalSteps(), QStringList{QStringLiteral("dayList.close")});
    EXPECT_TRUE(services.announcer.announcements.empty());
    // The month did not change, so there is nothing to slide.
    EXPECT_FALSE(state->monthTransition().has_value());

    EXPECT_FALSE(
        state->handleNavigationKey(NavigationTarget::today(), QStringLiteral("key"), false, false))
        << "unforced, nothing to change";
    EXPECT_EQ(store.calendarCalls(), loads + 1);
}

TEST_F(AppStateNavigationTest, PagingSlidesJournalsAndSpeaks) {
    // Starting in December makes one step forward cross the year: 2025-12 becomes 2026-01.
    const auto state = make(QDate(2025, 12, 10));
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false, false);
    ASSERT_TRUE(state->monthTransition().has_value());
    EXPECT_EQ(state->monthTransition()->direction, MonthTransition::Direction::next);
    EXPECT_EQ(state->monthTransition()->token, 1);
    EXPECT_EQ(state->lastMonthSlide(), *state->monthTransition());
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0], (JournalLine{{QStringLiteral("t"), QStringLiteral("month.navigate")},
                                       {QStringLiteral("via"), QStringLiteral("button")},
                                       {QStringLiteral("direction"), QStringLiteral("next")},
                                       {QStringLiteral("month"), QStringLiteral("2026-01")}}));
    ASSERT_EQ(services.announcer.announcements.size(), 1U);
    EXPECT_EQ(services.announcer.announcements[0].text, QStringLiteral("2026년 1월"));

    // From January 2026 to June 2025 the slide runs backwards, while the journal calls the step a
    // jump because it was given as a month and not as a shift.
    state->handleNavigationKey(NavigationTarget::month({2025, 6}), QStringLiteral("picker"), false,
                               false);
    EXPECT_EQ(state->monthTransition()->direction, MonthTransition::Direction::previous);
    EXPECT_EQ(state->monthTransitionCount(), 2);
    EXPECT_EQ(journal.back().value(QStringLiteral("direction")), QStringLiteral("jump"));
}

TEST_F(AppStateNavigationTest, NoSlideByWeekByDragOrWithReducedMotion) {
    const auto state = make();
    // The third argument marks paging by a drag, which changes the month without a slide.
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"), true, false);
    EXPECT_FALSE(state->monthTransition().has_value());
    bool reduce = true;
    WindowRequests requests;
    // Asked anew at each navigation: reduce is captured by reference, so setting it to false below
    // takes effect without installing the requests again.
    requests.reduceMotion = [&] { return reduce; };
    state->installWindowRequests(requests);
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false, false);
    EXPECT_FALSE(state->monthTransition().has_value());
    // Motion is allowed again, so only the week mode can account for the slide missing below.
    reduce = false;
    state->setViewMode(DisplayMode::week);
    // Drops what the earlier steps wrote, the mode switch included, so the week's own line is the
    // only one left to check.
    journal.clear();
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false, false);
    EXPECT_FALSE(state->monthTransition().has_value());
    EXPECT_EQ(state->monthTransitionCount(), 0);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].value(QStringLiteral("t")), QStringLiteral("week.navigate"));
    EXPECT_EQ(journal[0].value(QStringLiteral("weekStart")),
              dayKeyString(state->display().week().days[0], state->display().calendar()));
}

TEST_F(AppStateNavigationTest, TypedQuickAddTextBlocksNavigation) {
    const auto state = make();
    // Typed text is what holds the navigation back: the month stays and nothing is journalled.
    state->quickAdd().setMonthQuickAdd(typedQuickAdd(QStringLiteral("점심")));
    const MonthKey shown = state->display().visibleMonthKey();
    EXPECT_FALSE(state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"),
                                            false, false));
    EXPECT_EQ(state->display().visibleMonthKey(), shown);
    EXPECT_TRUE(journal.empty());
    // The drag flag gets past the typed text, so a dragged event can still be taken to another
    // month.
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"), true, false);
    EXPECT_FALSE(state->display().visibleMonthKey() == shown) << "a drag pages anyway";
}

TEST_F(AppStateNavigationTest, AnEditedCardIsAskedFirstAndTheNavigationRetriedAfterDiscard) {
    const auto state = make();
    CalendarEvent event = testsupport::sampleEvent("work", "회의");
    event.itemID = event.id;
    // The user must organise the event, since the card of an invited event cannot be edited.
    event.isOrganizer = true;
    // Opening waits for the store: the request is made here, answered by hand below, and the card
    // is used only after the future has finished.
    const QFuture<void> opened = state->detail().open(event, DetailModel::Via::month, std::nullopt);
    EventDetail detail;
    detail.event = event;
    store.answerDetail(detail);
    testsupport::spinUntil([&] { return opened.isFinished(); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(state->detail().card().has_value());
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("바뀐 제목"));

    // Returns false and leaves March in place; the edited card gets the discard question instead,
    // and the navigation is kept for later.
    EXPECT_FALSE(state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"),
                                            false, false));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    ASSERT_TRUE(state->detail().card().has_value());
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::discard);

    // Answering discard closes the card and then runs the kept navigation, so March becomes April
    // without a second key press.
    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    EXPECT_FALSE(state->detail().card().has_value());
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 4})) << "the retry ran";
}

TEST_F(AppStateNavigationTest, OnlyKeyboardNavigationKeepsTheGridFocus) {
    const auto state = make();
    state->setMonthKeyFocus(true);
    state->setMonthListRow(3);
    // The via string decides: key keeps the focus and the list row, while scroll drops both.
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false, false);
    EXPECT_TRUE(state->monthKeyFocus());
    EXPECT_EQ(state->monthListRow(), 3);
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("scroll"), false, false);
    EXPECT_FALSE(state->monthKeyFocus());
    EXPECT_FALSE(state->monthListRow().has_value());
}

TEST_F(AppStateNavigationTest, SwitchingToWeekStoresJournalsReloadsAndMeasures) {
    // Has to exist before the steps whose log lines are read.
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    const int loads = store.calendarCalls();
    state->setViewMode(DisplayMode::week);
    EXPECT_EQ(services.preferences.defaults().string(PreferenceKey::viewMode),
              QStringLiteral("week"));
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("viewMode")},
                                           {QStringLiteral("mode"), QStringLiteral("week")}}));
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    // The views have drawn, but the load is still running, so the change stays open and nothing is
    // measured yet.
    state->monthChangeRendered();
    EXPECT_TRUE(state->monthChange().has_value()) << "still loading";
    // Moves the fake clock, not real time. These 42 ms between the switch and the first drawing
    // after the load are the ms=42 in the log line.
    services.scheduler.advance(42ms);
    answerLoad(*state);
    state->monthChangeRendered();
    EXPECT_FALSE(state->monthChange().has_value());
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    // 2 March 2026 is a Monday and the shown week begins on the Sunday before it, hence
    // week-2026-03-01.
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "month change rendered reason=mode-week ms=42 month=week-2026-03-01 "
                         "events=0")});

    journal.clear();
    state->setViewMode(DisplayMode::week);
    EXPECT_TRUE(journal.empty()) << "the shown mode again does nothing more";
    EXPECT_EQ(store.calendarCalls(), loads + 1);
}

TEST_F(AppStateNavigationTest, TwoQuickNavigationsLogOnceWithTheSecondReason) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"), false, false);
    // The second navigation takes over the running measurement, so the log names its reason and
    // not that of the first.
    state->handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"), false, false);
    answerLoad(*state);
    state->monthChangeRendered();
    // The first call has closed the measurement, so this one logs nothing.
    state->monthChangeRendered();
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("month change rendered reason=key ms=0 "
                                           "month=2026-5 ")));
}

TEST_F(AppStateNavigationTest, SelectingADay) {
    const auto state = make();
    // Given at 15:00; the state keeps the start of the day, so the comparison is with midnight.
    const QDateTime fifth(QDate(2026, 3, 5), QTime(15, 0), QTimeZone::utc());
    state->setMonthKeyFocus(true);
    state->setMonthListRow(2);
    state->selectDate(fifth);
    EXPECT_EQ(state->display().selectedDate(),
              QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    // A new day makes the old list row meaningless, so the row is dropped while the grid keeps the
    // key focus.
    EXPECT_FALSE(state->monthListRow().has_value());
    EXPECT_TRUE(state->monthKeyFocus());
    EXPECT_EQ(journal.back().value(QStringLiteral("date")), QStringLiteral("2026-03-05"));
    state->setMonthListRow(2);
    state->selectDate(*state->display().selectedDate());
    EXPECT_EQ(state->monthListRow(), 2) << "the same day keeps the row";

    // Losing the focus drops the row as well. The second call finds the focus already gone and
    // must change nothing.
    state->setMonthKeyFocus(false);
    state->setMonthKeyFocus(false);
    EXPECT_FALSE(state->monthListRow().has_value());
}

TEST_F(AppStateNavigationTest, SettingsReturnToTheMonthShownBefore) {
    const auto state = make();
    bool visible = true;
    // The fourth request tells whether the panel is visible. It reads the local variable, so the
    // test can hide the panel later.
    state->installPanelRequests({{}, {}, {}, [&] { return visible; }, {}});
    QStringList opened;
    WindowRequests requests;
    requests.openSettings = [&](const QString& via) { opened << via; };
    state->installWindowRequests(requests);
    state->openSettings(QStringLiteral("menu"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("menu")});
    // Opening the settings over a visible panel remembers the shown month.
    ASSERT_EQ(state->settingsReturnMonth, (MonthKey{2026, 3}));
    // Goes on to July 2026, so that returning has a real way to go and needs a load of its own.
    state->handleNavigationKey(NavigationTarget::shift(4), QStringLiteral("button"), false, false);
    const int loads = store.calendarCalls();
    state->returnToSettingsMonth();
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    // The remembered month is used once and then forgotten.
    EXPECT_FALSE(state->settingsReturnMonth.has_value());

    visible = false;
    // With the panel hidden there is no month on screen to return to, so none is remembered.
    state->openSettings(QStringLiteral("menu"));
    EXPECT_FALSE(state->settingsReturnMonth.has_value());
}

// ---- keys, wheel, picker and legend ----

TEST_F(AppStateNavigationTest, APickerAt2100KeepsItsYearOnNext) {
    const auto state = make();
    state->handleNavigationKey(NavigationTarget::month({2100, 6}), QStringLiteral("picker"), false,
                               false);
    state->toggleMonthPicker(true);
    ASSERT_TRUE(state->picker().has_value());
    // While the picker is open the shortcuts turn its year and leave the grid alone. 2100 is the
    // last year it offers, so next is handled but has no effect, and previous goes to 2099.
    EXPECT_TRUE(state->handleNavigationShortcut(AppShortcut::next));
    EXPECT_EQ(state->picker()->year, 2100);
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2100, 6}));
    EXPECT_TRUE(state->handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(state->picker()->year, 2099);

    journal.clear();
    EXPECT_TRUE(state->handleNavigationShortcut(AppShortcut::today));
    EXPECT_FALSE(state->picker().has_value());
    // The picker's close is the first line written: today closes it before going to the current
    // month.
    EXPECT_EQ(journal.front().value(QStringLiteral("why")), QStringLiteral("today"));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
}

TEST_F(AppStateNavigationTest, AShortcutDuringADragIsIgnoredButHandled) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    EventWriter::MoveDraft draft;
    draft.event = testsupport::sampleEvent("work", "끌기");
    state->writer().setPhase(EventWriter::Phase::moving(draft));
    // True although nothing moves: the key counts as handled, so it is not passed on during the
    // move.
    EXPECT_TRUE(state->handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("navigation shortcut ignored")).size(), 1);
}

TEST_F(AppStateNavigationTest, TheWheelPagesOnlyOverTheFreeGridYetTheDeciderFollows) {
    const auto state = make();
    state->monthScrollArea = QRectF(0, 100, 400, 300);
    // Covers the top 40 of the scroll area. The point (10, 110) lies in both and is refused; (10,
    // 300) lies in the scroll area only.
    state->resultLineFrame = QRectF(0, 100, 400, 40);
    ScrollSample notch;
    notch.deltaY = -120;
    notch.timestamp = 1;
    EXPECT_FALSE(state->handleScroll(notch, QPointF(10, 110)));
    // The sample is fed to the decider even when the pointer is in the wrong place, so its record
    // of the wheel has no gaps.
    EXPECT_TRUE(state->scrollDecider.lastNotch.has_value()) << "the decider saw the sample";
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));

    // A clearly later time, so this notch counts as a new one next to the first at 1.
    notch.timestamp = 5;
    EXPECT_TRUE(state->handleScroll(notch, QPointF(10, 300)));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(journal.back().value(QStringLiteral("via")), QStringLiteral("scroll"));
}

TEST_F(AppStateNavigationTest, APickerOpenedIn1899ShowsTheFirstYearAndJournalsTheShownOne) {
    const auto state = make();
    // The grid itself may show a month before the picker's first year.
    state->handleNavigationKey(NavigationTarget::month({1899, 5}), QStringLiteral("picker"), false,
                               false);
    journal.clear();
    state->toggleMonthPicker(false);
    ASSERT_TRUE(state->picker().has_value());
    // The picker's year is held at its lower end, 1900, while the journal keeps 1899, the year of
    // the month on screen.
    EXPECT_EQ(state->picker()->year, 1900);
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("picker.open")},
                                           {QStringLiteral("via"), QStringLiteral("mouse")},
                                           {QStringLiteral("year"), QStringLiteral("1899")}}));
}

// The month views reach the picker and the grid's range through the month hooks.
TEST_F(AppStateNavigationTest, MonthViewsReachThePickerThroughTheirHooks) {
    const auto state = make();
    // The state seen through the interface that the month views use, so only its hooks can be
    // called here.
    MonthAppHooks& hooks = *state;
    hooks.setPicker(MonthPickerState{});
    EXPECT_FALSE(hooks.monthPicker().has_value()) << "a closed picker is not opened by a state";

    state->toggleMonthPicker(false);
    // A copy: the change reaches the state only when it is given back through setPicker.
    MonthPickerState moved = *hooks.monthPicker();
    moved.focus = 7;
    hooks.setPicker(moved);
    EXPECT_EQ(state->picker()->focus, 7);
    hooks.closeMonthPicker(QStringLiteral("esc"));
    EXPECT_FALSE(state->picker().has_value());
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("picker.close")},
                                           {QStringLiteral("why"), QStringLiteral("esc")}}));
    EXPECT_EQ(hooks.displayToday(), state->display().today());
}

TEST_F(AppStateNavigationTest, AQuickAddOverSeveralDaysIsTheGridsRange) {
    const auto state = make();
    const auto day = [](int d) {
        return QDateTime(QDate(2026, 3, d), QTime(0, 0), QTimeZone::utc());
    };
    MonthQuickAdd quick = typedQuickAdd(QString());
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_FALSE(state->isInMonthRange(day(5))) << "one day is no range";

    // From the 5th back to the 3rd. The two ends are put in order and both count, so 3, 4 and 5
    // are inside while 2 and 6 are not.
    quick.endDay = day(3);  // dragged backwards
    state->quickAdd().setMonthQuickAdd(quick);
    for (const auto& [d, inside] :
         {std::pair{2, false}, {3, true}, {4, true}, {5, true}, {6, false}}) {
        EXPECT_EQ(state->isInMonthRange(day(d)), inside) << d;
    }
    // Once the form shows days of its own, here the 3rd and 4th, they replace the dragged range,
    // and the 5th falls out although the drag still covers it.
    quick.shownDays = QuickDays{day(3), day(4)};
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_TRUE(state->isInMonthRange(day(4)));
    EXPECT_FALSE(state->isInMonthRange(day(5))) << "the form's shown days win";
}

TEST_F(AppStateNavigationTest, PickerKeys) {
    const auto state = make();
    state->toggleMonthPicker(true);
    EXPECT_FALSE(state->handlePickerKey(126, Qt::AltModifier)) << "⌥ + arrow";
    // The keypad modifier does not block the key the way Alt does above.
    EXPECT_TRUE(state->handlePickerKey(123, Qt::KeypadModifier));
    EXPECT_EQ(state->picker()->focus, 2);
    // The step goes back three months: 2 - 3 is -1, which wraps round to 11 in the year before.
    EXPECT_TRUE(state->handlePickerKey(126, {}));
    EXPECT_EQ(state->picker()->year, 2025);
    EXPECT_EQ(state->picker()->focus, 11);
    // A counter that asks the title to take the focus; closing by this key raises it by one.
    const qint64 token = state->titleFocusToken();
    EXPECT_TRUE(state->handlePickerKey(53, {}));
    EXPECT_FALSE(state->picker().has_value());
    EXPECT_EQ(state->titleFocusToken(), token + 1);

    state->toggleMonthPicker(true);
    state->closeMonthPicker(AppState::PickerCloseReason::type);
    EXPECT_EQ(state->titleFocusToken(), token + 1) << "typing keeps the focus in the line";

    state->toggleMonthPicker(true);
    // Takes the month that has the focus in a newly opened picker, March 2026. It is already
    // shown, so the picker's close remains the last journal line.
    EXPECT_TRUE(state->handlePickerKey(36, {}));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(journal.back().value(QStringLiteral("t")), QStringLiteral("picker.close"));
}

TEST_F(AppStateNavigationTest, TheLegendNeedsCalendars) {
    const auto state = make();
    // No load was answered, so the state has no calendars: the legend stays closed and the attempt
    // is not journalled.
    state->toggleLegend();
    EXPECT_FALSE(state->legendOpen());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace velmoran
