// The panel's navigation over a real application state on a fake store and fake time: month
// and week paging, the view mode, the selected day, the settings round trip, the keys and wheel,
// the picker, the legend and their change signals; the month grid's move of an event over its
// own context, and the state's drag model that calls it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <array>
#include <chrono>
#include <functional>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/MonthGridMove.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/Preferences.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;

class AppStateNavigationTest : public ::testing::Test {
protected:
    std::unique_ptr<AppState> make(const QDate& day = QDate(2026, 3, 2)) {
        auto state =
            services.make(AppClock{QDateTime(day, QTime(10, 0), QTimeZone::utc()), false, {}});
        QCoreApplication::processEvents();
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        return state;
    }

    void answerLoad(AppState& state) const {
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

    static MonthQuickAdd typedQuickAdd(const QString& text) {
        MonthQuickAdd quick;
        quick.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
        quick.endDay = quick.day;
        quick.text = text;
        return quick;
    }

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
    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    state->cards().setDayList(list);
    showResultLine(*state);
    state->writer().setPhase(EventWriter::Phase::dragging({}));
    const int loads = store.calendarCalls();

    EXPECT_TRUE(state->navigation().handleNavigationKey(NavigationTarget::today(),
                                                        QStringLiteral("today"), false, true));
    EXPECT_FALSE(state->cards().dayList().has_value());
    EXPECT_FALSE(state->panelInput().resultLine().has_value());
    EXPECT_TRUE(state->writer().phase().isIdle());
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    // Only the list's own close is journalled: the navigation itself writes nothing.
    EXPECT_EQ(journalSteps(), QStringList{QStringLiteral("dayList.close")});
    EXPECT_TRUE(services.announcer.announcements.empty());
    EXPECT_FALSE(state->navigation().monthTransition().has_value());

    EXPECT_FALSE(state->navigation().handleNavigationKey(NavigationTarget::today(),
                                                         QStringLiteral("key"), false, false))
        << "unforced, nothing to change";
    EXPECT_EQ(store.calendarCalls(), loads + 1);
}

TEST_F(AppStateNavigationTest, PagingSlidesJournalsAndSpeaks) {
    const auto state = make(QDate(2025, 12, 10));
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"),
                                            false, false);
    ASSERT_TRUE(state->navigation().monthTransition().has_value());
    EXPECT_EQ(state->navigation().monthTransition()->direction, MonthTransition::Direction::next);
    EXPECT_EQ(state->navigation().monthTransition()->token, 1);
    EXPECT_EQ(state->navigation().lastMonthSlide(), *state->navigation().monthTransition());
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0], (JournalLine{{QStringLiteral("t"), QStringLiteral("month.navigate")},
                                       {QStringLiteral("via"), QStringLiteral("button")},
                                       {QStringLiteral("direction"), QStringLiteral("next")},
                                       {QStringLiteral("month"), QStringLiteral("2026-01")}}));
    ASSERT_EQ(services.announcer.announcements.size(), 1U);
    EXPECT_EQ(services.announcer.announcements[0].text, QStringLiteral("2026년 1월"));

    state->navigation().handleNavigationKey(NavigationTarget::month({2025, 6}),
                                            QStringLiteral("picker"), false, false);
    EXPECT_EQ(state->navigation().monthTransition()->direction,
              MonthTransition::Direction::previous);
    EXPECT_EQ(state->navigation().monthTransitionCount(), 2);
    EXPECT_EQ(journal.back().value(QStringLiteral("direction")), QStringLiteral("jump"));
}

TEST_F(AppStateNavigationTest, NoSlideByWeekByDragOrWithReducedMotion) {
    const auto state = make();
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"),
                                            true, false);
    EXPECT_FALSE(state->navigation().monthTransition().has_value());
    bool reduce = true;
    WindowRequests requests;
    requests.reduceMotion = [&] { return reduce; };
    state->installWindowRequests(requests);
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"),
                                            false, false);
    EXPECT_FALSE(state->navigation().monthTransition().has_value());
    reduce = false;
    state->navigation().setViewMode(DisplayMode::week);
    journal.clear();
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"),
                                            false, false);
    EXPECT_FALSE(state->navigation().monthTransition().has_value());
    EXPECT_EQ(state->navigation().monthTransitionCount(), 0);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].value(QStringLiteral("t")), QStringLiteral("week.navigate"));
    EXPECT_EQ(journal[0].value(QStringLiteral("weekStart")),
              dayKeyString(state->display().week().days[0], state->display().calendar()));
}

TEST_F(AppStateNavigationTest, TypedQuickAddTextBlocksNavigation) {
    const auto state = make();
    state->quickAdd().setMonthQuickAdd(typedQuickAdd(QStringLiteral("점심")));
    const MonthKey shown = state->display().visibleMonthKey();
    EXPECT_FALSE(state->navigation().handleNavigationKey(NavigationTarget::shift(1),
                                                         QStringLiteral("button"), false, false));
    EXPECT_EQ(state->display().visibleMonthKey(), shown);
    EXPECT_TRUE(journal.empty());
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("dragEdge"),
                                            true, false);
    EXPECT_FALSE(state->display().visibleMonthKey() == shown) << "a drag pages anyway";
}

TEST_F(AppStateNavigationTest, AnEditedCardIsAskedFirstAndTheNavigationRetriedAfterDiscard) {
    const auto state = make();
    CalendarEvent event = testsupport::sampleEvent("work", "회의");
    event.itemID = event.id;
    event.isOrganizer = true;
    const QFuture<void> opened = state->detail().open(event, DetailModel::Via::month, std::nullopt);
    EventDetail detail;
    detail.event = event;
    store.answerDetail(detail);
    testsupport::spinUntil([&] { return opened.isFinished(); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(state->detail().card().has_value());
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("바뀐 제목"));

    EXPECT_FALSE(state->navigation().handleNavigationKey(NavigationTarget::shift(1),
                                                         QStringLiteral("button"), false, false));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    ASSERT_TRUE(state->detail().card().has_value());
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::discard);

    state->detail().answerConfirm(DetailModel::Confirm::discard, QStringLiteral("discard"));
    EXPECT_FALSE(state->detail().card().has_value());
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 4})) << "the retry ran";
}

TEST_F(AppStateNavigationTest, OnlyKeyboardNavigationKeepsTheGridFocus) {
    const auto state = make();
    state->navigation().setMonthKeyFocus(true);
    state->navigation().setMonthListRow(3);
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"),
                                            false, false);
    EXPECT_TRUE(state->navigation().monthKeyFocus());
    EXPECT_EQ(state->navigation().monthListRow(), 3);
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("scroll"),
                                            false, false);
    EXPECT_FALSE(state->navigation().monthKeyFocus());
    EXPECT_FALSE(state->navigation().monthListRow().has_value());
}

TEST_F(AppStateNavigationTest, SwitchingToWeekStoresJournalsReloadsAndMeasures) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    const int loads = store.calendarCalls();
    state->navigation().setViewMode(DisplayMode::week);
    EXPECT_EQ(services.preferences.defaults().string(PreferenceKey::viewMode),
              QStringLiteral("week"));
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("viewMode")},
                                           {QStringLiteral("mode"), QStringLiteral("week")}}));
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    state->navigation().monthChangeRendered();
    EXPECT_TRUE(state->navigation().monthChange().has_value()) << "still loading";
    services.scheduler.advance(42ms);
    answerLoad(*state);
    state->navigation().monthChangeRendered();
    EXPECT_FALSE(state->navigation().monthChange().has_value());
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "month change rendered reason=mode-week ms=42 month=week-2026-03-01 "
                         "events=0")});

    journal.clear();
    state->navigation().setViewMode(DisplayMode::week);
    EXPECT_TRUE(journal.empty()) << "the shown mode again does nothing more";
    EXPECT_EQ(store.calendarCalls(), loads + 1);
}

TEST_F(AppStateNavigationTest, TwoQuickNavigationsLogOnceWithTheSecondReason) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("button"),
                                            false, false);
    state->navigation().handleNavigationKey(NavigationTarget::shift(1), QStringLiteral("key"),
                                            false, false);
    answerLoad(*state);
    state->navigation().monthChangeRendered();
    state->navigation().monthChangeRendered();
    const QStringList lines = log.messages().filter(QStringLiteral("month change rendered"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("month change rendered reason=key ms=0 "
                                           "month=2026-5 ")));
}

TEST_F(AppStateNavigationTest, SelectingADay) {
    const auto state = make();
    const QDateTime fifth(QDate(2026, 3, 5), QTime(15, 0), QTimeZone::utc());
    state->navigation().setMonthKeyFocus(true);
    state->navigation().setMonthListRow(2);
    state->navigation().selectDate(fifth);
    EXPECT_EQ(state->display().selectedDate(),
              QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    EXPECT_FALSE(state->navigation().monthListRow().has_value());
    EXPECT_TRUE(state->navigation().monthKeyFocus());
    EXPECT_EQ(journal.back().value(QStringLiteral("date")), QStringLiteral("2026-03-05"));
    state->navigation().setMonthListRow(2);
    state->navigation().selectDate(*state->display().selectedDate());
    EXPECT_EQ(state->navigation().monthListRow(), 2) << "the same day keeps the row";

    state->navigation().setMonthKeyFocus(false);
    state->navigation().setMonthKeyFocus(false);
    EXPECT_FALSE(state->navigation().monthListRow().has_value());
}

TEST_F(AppStateNavigationTest, SettingsReturnToTheMonthShownBefore) {
    const auto state = make();
    bool visible = true;
    state->installPanelRequests({{}, {}, {}, [&] { return visible; }, {}});
    QStringList opened;
    WindowRequests requests;
    requests.openSettings = [&](const QString& via) { opened << via; };
    state->installWindowRequests(requests);
    state->openSettings(QStringLiteral("menu"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("menu")});
    ASSERT_EQ(state->navigation().settingsReturnMonth, (MonthKey{2026, 3}));
    state->navigation().handleNavigationKey(NavigationTarget::shift(4), QStringLiteral("button"),
                                            false, false);
    const int loads = store.calendarCalls();
    state->navigation().returnToSettingsMonth();
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    EXPECT_FALSE(state->navigation().settingsReturnMonth.has_value());

    visible = false;
    state->openSettings(QStringLiteral("menu"));
    EXPECT_FALSE(state->navigation().settingsReturnMonth.has_value());
}

// ---- keys, wheel, picker and legend ----

TEST_F(AppStateNavigationTest, APickerAt2100KeepsItsYearOnNext) {
    const auto state = make();
    state->navigation().handleNavigationKey(NavigationTarget::month({2100, 6}),
                                            QStringLiteral("picker"), false, false);
    state->popovers().toggleMonthPicker(true);
    ASSERT_TRUE(state->popovers().picker().has_value());
    EXPECT_TRUE(state->navigation().handleNavigationShortcut(AppShortcut::next));
    EXPECT_EQ(state->popovers().picker()->year, 2100);
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2100, 6}));
    EXPECT_TRUE(state->navigation().handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(state->popovers().picker()->year, 2099);

    journal.clear();
    EXPECT_TRUE(state->navigation().handleNavigationShortcut(AppShortcut::today));
    EXPECT_FALSE(state->popovers().picker().has_value());
    EXPECT_EQ(journal.front().value(QStringLiteral("why")), QStringLiteral("today"));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
}

TEST_F(AppStateNavigationTest, AShortcutDuringADragIsIgnoredButHandled) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    EventWriter::MoveDraft draft;
    draft.event = testsupport::sampleEvent("work", "끌기");
    state->writer().setPhase(EventWriter::Phase::moving(draft));
    EXPECT_TRUE(state->navigation().handleNavigationShortcut(AppShortcut::previous));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("navigation shortcut ignored")).size(), 1);
}

TEST_F(AppStateNavigationTest, TheWheelPagesOnlyOverTheFreeGridYetTheDeciderFollows) {
    const auto state = make();
    state->navigation().monthScrollArea = QRectF(0, 100, 400, 300);
    state->navigation().resultLineFrame = QRectF(0, 100, 400, 40);
    ScrollSample notch;
    notch.deltaY = -120;
    notch.timestamp = 1;
    EXPECT_FALSE(state->navigation().handleScroll(notch, QPointF(10, 110)));
    EXPECT_TRUE(state->navigation().scrollDecider.lastNotch.has_value())
        << "the decider saw the sample";
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));

    notch.timestamp = 5;
    EXPECT_TRUE(state->navigation().handleScroll(notch, QPointF(10, 300)));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(journal.back().value(QStringLiteral("via")), QStringLiteral("scroll"));
}

TEST_F(AppStateNavigationTest, APickerOpenedIn1899ShowsTheFirstYearAndJournalsTheShownOne) {
    const auto state = make();
    state->navigation().handleNavigationKey(NavigationTarget::month({1899, 5}),
                                            QStringLiteral("picker"), false, false);
    journal.clear();
    state->popovers().toggleMonthPicker(false);
    ASSERT_TRUE(state->popovers().picker().has_value());
    EXPECT_EQ(state->popovers().picker()->year, 1900);
    EXPECT_EQ(journal.back(), (JournalLine{{QStringLiteral("t"), QStringLiteral("picker.open")},
                                           {QStringLiteral("via"), QStringLiteral("mouse")},
                                           {QStringLiteral("year"), QStringLiteral("1899")}}));
}

// The month views reach the picker and the grid's range through what they read and ask.
TEST_F(AppStateNavigationTest, MonthViewsReachThePickerThroughTheirHooks) {
    const auto state = make();
    MonthActions& actions = state->monthLink();
    const MonthSources& reads = state->monthLink().sources();
    actions.setPicker(MonthPickerState{});
    EXPECT_FALSE(reads.open.monthPicker().has_value())
        << "a closed picker is not opened by a state";

    state->popovers().toggleMonthPicker(false);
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
    const auto state = make();
    const MonthSources& reads = state->monthLink().sources();
    enum Part { display, writing, open, focus };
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
        QSignalSpy displayed(&reads.display, &MonthDisplay::displayChanged);
        QSignalSpy written(&reads.writing, &MonthWriting::writingChanged);
        QSignalSpy opened(&reads.open, &MonthSurroundings::openChanged);
        QSignalSpy focused(&reads.focus, &MonthFocus::focusChanged);
        c.change();
        const std::array<qsizetype, 4> counts{displayed.count(), written.count(), opened.count(),
                                              focused.count()};
        for (std::size_t part = 0; part < counts.size(); ++part) {
            EXPECT_EQ(counts[part] > 0, part == static_cast<std::size_t>(c.part)) << part;
        }
    }
}

TEST_F(AppStateNavigationTest, AQuickAddOverSeveralDaysIsTheGridsRange) {
    const auto state = make();
    const auto day = [](int d) {
        return QDateTime(QDate(2026, 3, d), QTime(0, 0), QTimeZone::utc());
    };
    MonthQuickAdd quick = typedQuickAdd(QString());
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_FALSE(isInMonthRange(state->monthLink().sources(), day(5))) << "one day is no range";

    quick.endDay = day(3);  // dragged backwards
    state->quickAdd().setMonthQuickAdd(quick);
    for (const auto& [d, inside] :
         {std::pair{2, false}, {3, true}, {4, true}, {5, true}, {6, false}}) {
        EXPECT_EQ(isInMonthRange(state->monthLink().sources(), day(d)), inside) << d;
    }
    quick.shownDays = QuickDays{day(3), day(4)};
    state->quickAdd().setMonthQuickAdd(quick);
    EXPECT_TRUE(isInMonthRange(state->monthLink().sources(), day(4)));
    EXPECT_FALSE(isInMonthRange(state->monthLink().sources(), day(5)))
        << "the form's shown days win";
}

TEST_F(AppStateNavigationTest, PickerKeys) {
    const auto state = make();
    state->popovers().toggleMonthPicker(true);
    EXPECT_FALSE(state->popovers().handlePickerKey(126, Qt::AltModifier)) << "⌥ + arrow";
    EXPECT_TRUE(state->popovers().handlePickerKey(123, Qt::KeypadModifier));
    EXPECT_EQ(state->popovers().picker()->focus, 2);
    EXPECT_TRUE(state->popovers().handlePickerKey(126, {}));
    EXPECT_EQ(state->popovers().picker()->year, 2025);
    EXPECT_EQ(state->popovers().picker()->focus, 11);
    const qint64 token = state->popovers().titleFocusToken();
    EXPECT_TRUE(state->popovers().handlePickerKey(53, {}));
    EXPECT_FALSE(state->popovers().picker().has_value());
    EXPECT_EQ(state->popovers().titleFocusToken(), token + 1);

    state->popovers().toggleMonthPicker(true);
    state->popovers().closeMonthPicker(PanelPopovers::PickerCloseReason::type);
    EXPECT_EQ(state->popovers().titleFocusToken(), token + 1)
        << "typing keeps the focus in the line";

    state->popovers().toggleMonthPicker(true);
    EXPECT_TRUE(state->popovers().handlePickerKey(36, {}));
    EXPECT_EQ(state->display().visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_EQ(journal.back().value(QStringLiteral("t")), QStringLiteral("picker.close"));
}

TEST_F(AppStateNavigationTest, TheLegendNeedsCalendars) {
    const auto state = make();
    state->popovers().toggleLegend();
    EXPECT_FALSE(state->popovers().legendOpen());
    EXPECT_TRUE(journal.empty());
}

// Each state the views read says when it changed, and only then.
TEST_F(AppStateNavigationTest, EveryStateTheViewsReadSignalsItsChange) {
    const auto state = make();
    state->schedule().apply(EventReader::Result{EventReader::Loaded{
                                {testsupport::sampleCalendar("work", "회사", true)}, {}}},
                            {QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()),
                             QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())},
                            QStringLiteral("3월"), QStringLiteral("test"));
    PanelNavigation& navigation = state->navigation();
    PanelPopovers& popovers = state->popovers();
    struct Case {
        const char* name;
        std::function<void()> change;
        // The part that signals and its signal.
        std::pair<QObject*, QMetaMethod> signal;
    };
    const auto ofPopovers = [&](void (PanelPopovers::*signal)()) {
        return std::pair<QObject*, QMetaMethod>(&popovers, QMetaMethod::fromSignal(signal));
    };
    const auto ofNavigation = [&](void (PanelNavigation::*signal)()) {
        return std::pair<QObject*, QMetaMethod>(&navigation, QMetaMethod::fromSignal(signal));
    };
    const std::vector<Case> cases{
        {"legend opens", [&] { popovers.toggleLegend(); },
         ofPopovers(&PanelPopovers::legendOpenChanged)},
        {"legend closes", [&] { popovers.toggleLegend(); },
         ofPopovers(&PanelPopovers::legendOpenChanged)},
        {"picker opens", [&] { popovers.toggleMonthPicker(true); },
         ofPopovers(&PanelPopovers::pickerChanged)},
        {"picker steps", [&] { popovers.stepMonthPicker(1); },
         ofPopovers(&PanelPopovers::pickerChanged)},
        {"picker key", [&] { (void)popovers.handlePickerKey(124, {}); },
         ofPopovers(&PanelPopovers::pickerChanged)},
        {"picker closes by key", [&] { (void)popovers.handlePickerKey(53, {}); },
         ofPopovers(&PanelPopovers::pickerChanged)},
        {"the title takes the focus back", [&] { popovers.toggleMonthPicker(true); },
         ofPopovers(&PanelPopovers::pickerChanged)},
        {"…when it closes", [&] { popovers.closeMonthPicker(QStringLiteral("esc")); },
         ofPopovers(&PanelPopovers::titleFocusTokenChanged)},
        {"a slide",
         [&] {
             state->navigation().handleNavigationKey(NavigationTarget::shift(1),
                                                     QStringLiteral("button"), false, false);
         },
         ofNavigation(&PanelNavigation::monthTransitionChanged)},
        {"grid focus", [&] { navigation.setMonthKeyFocus(true); },
         ofNavigation(&PanelNavigation::monthKeyFocusChanged)},
        {"list row", [&] { navigation.setMonthListRow(2); },
         ofNavigation(&PanelNavigation::monthListRowChanged)},
        {"the grid loses the focus and its row", [&] { navigation.setMonthKeyFocus(false); },
         ofNavigation(&PanelNavigation::monthListRowChanged)},
    };
    for (const Case& c : cases) {
        QSignalSpy spy(c.signal.first, c.signal.second);
        c.change();
        EXPECT_EQ(spy.count(), 1) << c.name;
    }

    // A repeated value is no change.
    QSignalSpy focus(&navigation, &PanelNavigation::monthKeyFocusChanged);
    QSignalSpy legend(&popovers, &PanelPopovers::legendOpenChanged);
    QSignalSpy picker(&popovers, &PanelPopovers::pickerChanged);
    navigation.setMonthKeyFocus(false);
    popovers.closeLegend(QStringLiteral("esc"));
    popovers.closeMonthPicker(QStringLiteral("esc"));
    EXPECT_EQ(focus.count() + legend.count() + picker.count(), 0);

    // Closing the panel drops the open legend and picker, each with its signal.
    popovers.toggleLegend();
    popovers.panelClosed();
    EXPECT_EQ(legend.count(), 2);
    EXPECT_FALSE(popovers.legendOpen());
    popovers.toggleMonthPicker(false);
    state->panelDidClose(QStringLiteral("esc"));
    EXPECT_EQ(picker.count(), 2);
    EXPECT_FALSE(popovers.picker().has_value());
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
    MonthGridMoveTest() { showMarch(schedule, own); }

    [[nodiscard]] std::optional<MonthWriterMove> writerMove() const {
        return monthWriterMove(writer.phase());
    }

    testsupport::FakeCalendarStore store;
    FakeScheduler scheduler;
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>(),
                        DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    ScheduleModel schedule{store};
    MonthGridMove gridMove{MonthGridMove::Context{schedule, writer}};
    Calendar calendar = CalendarSource::system(1, QTimeZone::utc()).calendar();
    CalendarEvent own = ownWorkEvent();
};

// The state's drag model over the state's month link.
class AppStateMonthMoveTest : public ::testing::Test {
protected:
    AppStateMonthMoveTest() {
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
    for (const Case& c : cases) EXPECT_EQ(gridMove.moveBlockReason(c.event), c.reason) << c.name;

    // While its move is written, the event (and a read-only copy of it) is being saved.
    ASSERT_TRUE(gridMove.grabMonthMove(own, utcDay(5), calendar));
    gridMove.retargetMonthMove(utcDay(9), calendar);
    static_cast<void>(writer.drop(schedule));
    ASSERT_TRUE(writer.savingIDs().contains(own.id));
    EXPECT_EQ(gridMove.moveBlockReason(own), 2);
    EXPECT_EQ(gridMove.moveBlockReason(shared), 2);
}

TEST_F(MonthGridMoveTest, TheGrabFollowsTheDayAndACancelSendsItBack) {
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
    drag.setPanelSize({700, 680});
    drag.setInputBottom(60);
    drag.setGridFrame({0, 100, 700, 500});
    const MonthLayout& shown = state->monthLink().sources().display.shownMonth();
    const QRectF frame(302, 120, 96, 16);
    const QUuid key = QUuid::createUuid();
    drag.registry().setRowFrame(key, frame);
    drag.registry().setRow(key, {own, utcDay(5), {shown.year, shown.month}});
    const QPointF start(310, 128);
    drag.dragChanged(start, start, {0, 0});
    drag.dragChanged(start, start + QPointF(0, 10), {0, 10});
    ASSERT_TRUE(drag.floating());
    EXPECT_EQ(drag.originEventID(), own.id);
    ASSERT_TRUE(state->monthLink().sources().writing.writerMove());

    drag.interrupt();
    EXPECT_FALSE(state->monthLink().sources().writing.writerMove());
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    EXPECT_EQ(drag.floating()->origin, frame.topLeft());
}

}  // namespace
}  // namespace velmoran
