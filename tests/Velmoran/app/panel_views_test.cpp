// The panel's root, header, footer and legend in QML, offscreen, over a real application
// state on a fake store and fake time, found by objectName and driven by synthetic input.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMetaMethod>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "FloatingPicker.h"
#include "PanelViewNames.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "TestEvents.h"
#include "app/AppWindows.h"
#include "app/PanelNavigation.h"
#include "app/PanelViewModels.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/CalendarColors.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "views/input/InputRecords.h"
#include "views/week/WeekRecords.h"
#include "views/week/WeekViewState.h"
#include "windows/PanelController.h"
#include "windows/VelmoranPanel.h"

// A statically linked QML plugin is referenced by no C++ code, so the linker could leave it out
// and the module's import would fail at run time. The macro makes that reference. It stands at
// global scope because it names a symbol declared outside the namespace.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using namespace std::chrono_literals;

// A spy on every signal `object`'s own class declares: what the views could hear of it.
class AllSignals {
public:
    explicit AllSignals(QObject& object) {
        const QMetaObject* meta = object.metaObject();
        // Starting at methodOffset() skips what the base classes declare, so QObject's own
        // signals, such as destroyed, are not counted. Slots and invokable methods share the same
        // index range, which is why each entry's type is tested.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.push_back(std::make_unique<QSignalSpy>(&object, method));
        }
    }
    // Emissions are summed over the spies, counted from this object's construction: a signal fired
    // twice adds two. A test that wants one change alone must therefore build the object right
    // before that change.
    [[nodiscard]] qsizetype count() const {
        qsizetype total = 0;
        for (const auto& spy : spies_) total += spy->count();
        return total;
    }

private:
    // Held by pointer because a spy is tied to its address by its connection and cannot be moved
    // when the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
};

// The id doubles as the title, so a test can use one string to find a row by its object name, as
// in "legend-row-집", and to check the name it reads out.
CalendarInfo calendar(const QString& id, const QString& source) {
    return testsupport::makeCalendar(
        {.id = id, .title = id, .source = source, .color = {0.2, 0.4, 0.8}});
}

// Holds one application state on fake services, the view models over it and the QML view that
// shows them. A test changes the state or sends input, calls settle(), and then reads items, state
// or journal. Tests that must prove a view follows by itself pump events directly instead, since
// settle() refreshes the models by hand.
class PanelViewsTest : public ::testing::Test {
protected:
    // Journal lines are kept in order for journaled() to search. The states are named in the QML
    // engine here, before any load, because the source that show() compiles refers to them by
    // those names.
    PanelViewsTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        testsupport::namePanelStates(qml.engine(), *state, models);
    }

    // Runs a whole reload to its end against the fake store. The reload must start first, because
    // it is what puts requests in the store. Events are answered after calendars, and each loop
    // runs until nothing of its kind is pending, so more than one request is served too. With no
    // events given, the calendars load over an empty schedule.
    void loadCalendars(std::vector<CalendarInfo> calendars,
                       const std::vector<CalendarEvent>& events = {}) {
        state->reloadSchedule(QStringLiteral("test"));
        // Taken before the store answers, while the load is certainly still under way. The copy of
        // the future stays valid however the load task changes once the answers arrive.
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0) services.store.answerEvents(events);
        testsupport::awaitOnMainThread(finished);
        refresh();
    }

    // The root over a panel of 640 × `height`.
    void show(int height = 600) {
        // The window gets its size before the root is made, and the root gets the same numbers as
        // literals. The root's size is thus not bound to the window's, and a test that resizes
        // later has to set both.
        qml.view().resize(640, height);
        root = qml.load("MenuBarRootView { width: 640; height: " + QByteArray::number(height) +
                        "; appState: testAppState; panel: panelState; month: monthState; week: "
                        "weekState; banners: "
                        "bannerState }");
        // An ASSERT ends only this helper, not the test that called it.
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
    }

    // Brings the month and panel view states up to date at once instead of waiting for their
    // queued refreshes. The week is not part of it, so tests on the week wait for its result with
    // spinUntil.
    void refresh() {
        models.month().refresh();
        models.panel().refresh();
    }
    // Lets queued refreshes, bindings and one frame run.
    void settle() {
        // Events run on both sides of the refresh: the first round delivers what the change
        // queued, the second what the refresh itself posted. Without the second, bindings and
        // layers that load on demand could still show the old state.
        QCoreApplication::processEvents();
        refresh();
        QCoreApplication::processEvents();
    }

    // Gives null when no item has the name. Tests rely on this to say that a popover, banner or
    // card layer is absent, so a misspelt name would make such a check pass for nothing.
    QQuickItem* item(const char* name) { return qml.find(QString::fromUtf8(name)); }
    // The point is in the target's own coordinates, and a negative x stands for the centre: on an
    // item 28 by 28 the default clicks at 14, 14. It is mapped to the scene and rounded to a whole
    // pixel, since the event goes to the window and the scene decides which item receives it.
    void click(QQuickItem* target, QPointF at = {-1, -1}) {
        ASSERT_NE(target, nullptr);
        if (at.x() < 0) at = {target->width() / 2, target->height() / 2};
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, target->mapToScene(at).toPoint());
        settle();
    }
    void click(const char* name) { click(item(name)); }
    // An item without an accessible interface gives an empty string, so a comparison fails with a
    // readable message rather than crashing.
    static QString accessibleName(QQuickItem* item) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(QAccessible::Name) : QString();
    }
    // True if any line since the journal was last cleared has this step under "t" and this value
    // under the key. Older lines count too, so a test that repeats a step has to clear the journal
    // first to be sure which one it found.
    [[nodiscard]] bool journaled(const QString& step, const QString& key,
                                 const QString& value) const {
        return std::ranges::any_of(journal, [&](const JournalLine& line) {
            return line.value(QStringLiteral("t")) == step && line.value(key) == value;
        });
    }
    // A missing slot gives -1 rather than 0, because 0 is a real height: a panel of 186 leaves the
    // grid exactly that.
    double slotHeight(const char* name) {
        QQuickItem* slot = item(name);
        return slot ? slot->height() : -1;
    }

    // The order of these members matters. Each is built from the ones above it, and destruction
    // runs backwards, so the QML view and its items go before the models and the state they are
    // bound to.
    testsupport::TestAppStateServices services;
    // Time stands at Monday 2 March 2026, 10:00 UTC. The expected titles follow from it: "3월" for
    // the month, and 1 to 7 March for the week, which runs from Sunday to Saturday.
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    PanelViewModels models{*state};
    std::vector<JournalLine> journal;
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

// A reload while the month shows is laid out in the week once the week shows; while the week
// shows, at once.
TEST_F(PanelViewsTest, TheWeekShowsEveryReloadOnceItShows) {
    WeekViewState& week = models.week();
    // No QML is loaded in this test, so the width that a view would otherwise supply is set by
    // hand.
    week.setCardWidth(602);
    const auto load = [&](const QString& id) {
        CalendarInfo home;
        home.id = QStringLiteral("home");
        CalendarEvent event;
        event.id = id;
        event.title = id;
        event.calendarID = home.id;
        event.start = QDateTime(QDate(2026, 3, 3), QTime(9, 0), QTimeZone::utc());
        event.end = event.start.addSecs(3600);
        // Hands a finished load straight to the schedule, past the fake store. The loads differ
        // only in the event's id and title, at the same hour of the same day, so the id found in
        // the week's blocks tells which load was laid out.
        state->schedule().apply(EventReader::Loaded{{home}, {event}},
                                {event.start.addDays(-7), event.start.addDays(7)},
                                QStringLiteral("test"), QStringLiteral("test"));
    };
    const auto blocks = [&] {
        QStringList ids;
        for (const QVariant& record : week.blocks()->records())
            ids.append(record.value<WeekBlockRecord>().eventID);
        return ids;
    };
    // Waits for the blocks to be exactly this one event. The comparison is with a whole list, so a
    // block left over from an earlier load keeps it from matching.
    const auto showsOnly = [&](const char* id) {
        testsupport::spinUntil([&] { return blocks() == QStringList{QString::fromUtf8(id)}; });
    };
    load(QStringLiteral("first"));
    state->display().setMode(DisplayMode::week);
    showsOnly("first");
    load(QStringLiteral("second"));
    showsOnly("second");
    // The third load arrives while the month shows, so the week must still pick it up on the
    // switch back. A week that kept its old layout would go on showing "second".
    state->display().setMode(DisplayMode::month);
    load(QStringLiteral("third"));
    state->display().setMode(DisplayMode::week);
    showsOnly("third");
}

TEST_F(PanelViewsTest, TheContentTakesWhatTheChromeAndOneBannerLeave) {
    show(600);
    // Of the panel's 600, everything around the grid takes 186, which leaves 414. The other tests'
    // heights start from these two numbers.
    EXPECT_EQ(slotHeight("grid-slot"), 414);
    EXPECT_EQ(item("write-failure-banner"), nullptr);

    state->access().setAutomationNoticePendingValue(true);
    settle();
    EXPECT_NE(item("notice-banner"), nullptr);
    // One banner costs the grid 42: 414 - 372. The rest of the column keeps its size.
    EXPECT_EQ(slotHeight("grid-slot"), 372);
    // The grid ends where the footer's row begins: the column adds up to the panel.
    QQuickItem* footer = item("footer-settings");
    // The point 28 below the top of the settings button has to lie 12 above the panel's bottom
    // edge, at 588. Any height lost or counted twice higher up in the column would move it.
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->mapToScene({0, 28}).y(), 600 - 12);
}

TEST_F(PanelViewsTest, AnOpenThatFindsNoCalendarProgramShowsItsNoticeUntilClosed) {
    services.scheduler.advance(1s);  // past the calendar program's double-click guard
    // The fake opener's answer must be set before the click that asks for it. The answer comes
    // back later than the click, hence the wait on the state before the notice is looked for.
    services.opener.calendarResult = CalendarOpenResult::notFound;
    show(600);
    click("footer-open-calendar");
    testsupport::spinUntil([&] { return state->access().calendarAppMissing(); });
    settle();
    EXPECT_EQ(models.panel().banner(), PanelViewState::Banner::CalendarApp);
    QQuickItem* notice = item("calendar-app-notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->property("text").toString(),
              QStringLiteral("캘린더 프로그램을 찾지 못했어요."));
    EXPECT_EQ(accessibleName(notice), QStringLiteral("캘린더 프로그램을 찾지 못했어요."));
    EXPECT_EQ(slotHeight("grid-slot"), 372);
    EXPECT_EQ(item("notice-banner"), nullptr) << "the automation notice is another's";

    click("calendar-app-notice-close");
    // Closing the notice clears the state behind it, not only the item, and the grid gets its 42
    // back.
    EXPECT_FALSE(state->access().calendarAppMissing());
    EXPECT_EQ(item("calendar-app-notice"), nullptr);
    EXPECT_EQ(slotHeight("grid-slot"), 414);

    // Shown again by the next miss, and taken away by an open that finds the program.
    for (const CalendarOpenResult result :
         {CalendarOpenResult::notFound, CalendarOpenResult::moved}) {
        // The clock moves on before each click, or the guard against double clicks would still
        // hold from the click before. The order of the two results matters as well: the miss puts
        // the notice up, and the successful open then has one to take away.
        services.scheduler.advance(1s);
        services.opener.calendarResult = result;
        click("footer-open-calendar");
        const bool missing = result == CalendarOpenResult::notFound;
        testsupport::spinUntil([&] { return state->access().calendarAppMissing() == missing; });
        settle();
        EXPECT_EQ(item("calendar-app-notice") != nullptr, missing)
            << rawValue(result).toStdString();
    }
}

TEST_F(PanelViewsTest, ALowPanelLeavesNoContentAndTheWeekItsRows) {
    // 186 is just what the surroundings of the grid need, so nothing is left for the content: 186
    // - 186 = 0.
    show(186);
    EXPECT_EQ(slotHeight("grid-slot"), 0);
    click("view-tab-week");
    EXPECT_EQ(state->display().mode(), DisplayMode::week);
    QQuickItem* week = item("week-view");
    ASSERT_NE(week, nullptr);
    // At the same panel height the week still gets 28, where the grid's slot got 0.
    EXPECT_EQ(week->height(), 28);
    EXPECT_EQ(item("grid-slot")->isVisible(), false);
}

TEST_F(PanelViewsTest, AnUnchangedLayoutWritesNoFrame) {
    show();
    MonthDragModel& drag = state->monthDrag();
    EXPECT_EQ(drag.panelSize(), QSizeF(640, 600));
    // These checks show that the first layout did write its frames. Without them, a view that
    // never wrote any would pass the test for silence below.
    EXPECT_GT(drag.inputBottom(), 0);
    EXPECT_EQ(drag.gridFrame().height(), 414);
    // The spies are made only after the first layout, whose writes are expected and must not be
    // counted.
    QSignalSpy size(&drag, &MonthDragModel::panelSizeChanged);
    QSignalSpy input(&drag, &MonthDragModel::inputBottomChanged);
    QSignalSpy grid(&drag, &MonthDragModel::gridFrameChanged);
    click("pin-button");  // a re-render that moves nothing
    // Asks for another layout pass even if the click caused none. The pass runs with a later
    // frame, so the wait lets real time go by instead of handling only the events already queued.
    root->polish();
    QTest::qWait(20);
    EXPECT_EQ(size.count() + input.count() + grid.count(), 0);
    // Proves that the click reached the button, so the silence above was measured over a real
    // change.
    EXPECT_TRUE(state->isPinned());
}

TEST_F(PanelViewsTest, TheHeaderShowsThePeriodAndCallsItsHandlers) {
    show();
    QQuickItem* title = item("month-title-button");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(accessibleName(title), QStringLiteral("3월 2026, 달 고르기"));
    EXPECT_EQ(item("title-main")->property("text").toString(), QStringLiteral("3월"));

    // The months run 3, then 4 after next, 2 after two steps back, and 3 again by way of today.
    // Going one past the starting month makes sure that the today button has something to do.
    click("nav-next");
    EXPECT_EQ(state->display().month().month, 4);
    EXPECT_TRUE(journaled(QStringLiteral("month.navigate"), QStringLiteral("via"),
                          QStringLiteral("button")));
    EXPECT_EQ(accessibleName(title), QStringLiteral("4월 2026, 달 고르기"));
    // Read right after the click, while the slide is still on its way; once it has come to rest
    // the opacity would no longer be below 1.
    ASSERT_TRUE(models.panel().titleAnimated());
    EXPECT_LT(item("title-main")->parentItem()->opacity(), 1) << "the first slide fades too";
    click("nav-prev");
    click("nav-prev");
    EXPECT_EQ(state->display().month().month, 2);
    click("nav-today");
    EXPECT_EQ(state->display().month().month, 3);
    EXPECT_TRUE(journaled(QStringLiteral("month.navigate"), QStringLiteral("via"),
                          QStringLiteral("today")));

    // The same three navigation buttons serve both modes. In the week their accessible names speak
    // of weeks and the title gives a range of days, and both have to turn back with the month.
    click("view-tab-week");
    EXPECT_EQ(item("title-main")->property("text").toString(), QStringLiteral("3월 1일 – 7일"));
    EXPECT_EQ(accessibleName(item("nav-prev")), QStringLiteral("이전 주"));
    click("view-tab-month");
    EXPECT_EQ(state->display().mode(), DisplayMode::month);
    EXPECT_EQ(accessibleName(item("nav-prev")), QStringLiteral("이전 달"));
}

TEST_F(PanelViewsTest, TheTitleOpensThePickerAndTakesTheFocusBackWhenItCloses) {
    show();
    click("month-title-button");
    ASSERT_TRUE(state->popovers().picker().has_value());
    EXPECT_TRUE(
        journaled(QStringLiteral("picker.open"), QStringLiteral("via"), QStringLiteral("mouse")));
    EXPECT_NE(item("month-picker"), nullptr);
    state->popovers().closeMonthPicker(PanelPopovers::PickerCloseReason::esc);
    settle();
    EXPECT_EQ(item("month-picker"), nullptr);

    // Return on the focused title opens the picker by keyboard; closing it hands the focus
    // back to the title, which journals it.
    QQuickItem* title = item("month-title-button");
    // The title is focused before the journal is cleared, so what is found afterwards comes from
    // the Return key and not from the mouse opening above.
    title->forceActiveFocus();
    journal.clear();
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(state->popovers().picker().has_value());
    EXPECT_TRUE(journaled(QStringLiteral("picker.open"), QStringLiteral("via"),
                          QStringLiteral("keyboard")));
    // Focus is moved away to the input first. If the title still had it, closing the picker would
    // pass without handing anything back.
    item("nl-input")->forceActiveFocus();
    settle();
    // Cleared again so that only the focus given back by this close can supply the "title.focus"
    // line.
    journal.clear();
    state->popovers().closeMonthPicker(PanelPopovers::PickerCloseReason::esc);
    settle();
    EXPECT_TRUE(title->hasActiveFocus());
    EXPECT_TRUE(
        journaled(QStringLiteral("title.focus"), QStringLiteral("on"), QStringLiteral("yes")));

    // The picker hangs from where the title's text starts, not from the hover's reach.
    EXPECT_EQ(state->navigation().titleButtonFrame.x(), item("title-main")->mapToScene({0, 0}).x());
}

TEST_F(PanelViewsTest, TheFooterCallsItsHandlers) {
    QStringList settingsVia;
    WindowRequests requests;
    // Collects how each request came in. The list is later compared as a whole, so a second call
    // from one click would show as well.
    requests.openSettings = [&](const QString& via) { settingsVia << via; };
    state->installWindowRequests(requests);
    show();
    EXPECT_EQ(item("legend-button")->isVisible(), false) << "no calendars, no legend button";
    QQuickItem* pin = item("pin-button");
    EXPECT_EQ(accessibleName(pin), QStringLiteral("창 고정, 끔"));
    // The item stays the same over both clicks; only its state and its accessible name change, so
    // the pointer can be used again.
    click(pin);
    EXPECT_TRUE(state->isPinned());
    EXPECT_EQ(accessibleName(pin), QStringLiteral("창 고정, 켬"));
    click(pin);
    EXPECT_FALSE(state->isPinned());
    click("footer-settings");
    EXPECT_EQ(settingsVia, QStringList{QStringLiteral("button")});
}

TEST_F(PanelViewsTest, TheLegendListsTheCalendarsAndClosesOnAClickOutside) {
    loadCalendars({calendar("집", "개인"), calendar("일", "회사"), calendar("취미", "")});
    // A calendar that is switched off keeps its row in the legend: it is dimmed to 0.4 and its
    // accessible name says that it is off.
    state->settings().setCalendarVisible(QStringLiteral("취미"), false);
    show();
    click("legend-button");
    ASSERT_TRUE(state->popovers().legendOpen());
    QQuickItem* card = item("legend-popover");
    ASSERT_NE(card, nullptr);
    // Three rows of 28, three groups of 22 and 12 around them make 162. Each calendar has a source
    // of its own here, and the empty source counts as a group too.
    EXPECT_EQ(card->height(), 12 + 3 * 28 + 3 * 22);
    EXPECT_FALSE(item("legend-scroll-indicator")->isVisible()) << "all rows fit";
    QQuickItem* button = item("legend-button");
    // The point 6 below the card's bottom left corner is the button's top left corner: the card
    // opens upwards, aligned with the button's left edge and with a gap of 6.
    EXPECT_EQ(card->mapToScene({0, card->height() + 6}), button->mapToScene({0, 0}));
    QQuickItem* hidden = item("legend-row-취미");
    ASSERT_NE(hidden, nullptr);
    EXPECT_DOUBLE_EQ(hidden->opacity(), 0.4);
    EXPECT_EQ(accessibleName(hidden), QStringLiteral("취미, 꺼 둠"));
    EXPECT_DOUBLE_EQ(item("legend-row-집")->opacity(), 1);

    click(item("legend-row-일"));
    EXPECT_TRUE(state->popovers().legendOpen()) << "a click on the card keeps it open";
    // A point on the root well away from the card. The click must close the legend and journal
    // "outside" as the reason.
    click(root, {300, 300});
    EXPECT_FALSE(state->popovers().legendOpen());
    EXPECT_TRUE(journaled(QStringLiteral("legend.close"), QStringLiteral("why"),
                          QStringLiteral("outside")));
    EXPECT_EQ(item("legend-popover"), nullptr);
}

TEST_F(PanelViewsTest, TenCalendarsScrollInA280PointLegendThatSaysSo) {
    std::vector<CalendarInfo> calendars;
    // Ten rows in one group would need 12 + 10 * 28 + 22 = 314, which is over the 280 the card may
    // take, so the rows have to scroll.
    for (int i = 0; i < 10; ++i) calendars.push_back(calendar(QString::number(i), "개인"));
    loadCalendars(calendars);
    show();
    click("legend-button");
    QQuickItem* card = item("legend-popover");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->height(), 280);
    // The rows' column takes its height when it is laid out, a polish after the card shows.
    QQuickItem* indicator = item("legend-scroll-indicator");
    ASSERT_NE(indicator, nullptr);
    testsupport::spinUntil([&] { return indicator->isVisible(); });
}

TEST_F(PanelViewsTest, AReopenedPanelShowsNoLegendOrPickerFromBefore) {
    loadCalendars({calendar("집", "개인")});
    show();
    const std::vector<std::pair<const char*, const char*>> layers{
        {"legend-button", "legend-popover"}, {"month-title-button", "month-picker"}};
    for (const auto& [opener, layer] : layers) {
        click(opener);
        ASSERT_NE(item(layer), nullptr) << layer;
        // The state is told of the close before the window hides. After that, events are only
        // pumped, without settle(), so no refresh by hand helps to remove the layer.
        state->panelDidClose(QStringLiteral("outsideClick"));
        qml.view().hide();
        QCoreApplication::processEvents();
        qml.view().show();
        QCoreApplication::processEvents();
        EXPECT_EQ(item(layer), nullptr) << layer;
    }
}

// The views follow the state through its change signals alone: nothing here sends the window
// an input event or asks a view to refresh.
TEST_F(PanelViewsTest, TheViewsFollowTheStateWithNoInputEvent) {
    loadCalendars({calendar("집", "개인")});
    state->display().setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    show();
    PanelNavigation& navigation = state->navigation();
    PanelPopovers& popovers = state->popovers();
    const auto present = [&](const char* name) { return item(name) != nullptr; };
    // Walks the item tree and counts the focus rings that are shown. Counting, rather than looking
    // up the first one by name, also catches a second ring left behind on another day.
    const auto shownRings = [&] {
        int shown = 0;
        const std::function<void(QQuickItem*)> count = [&](QQuickItem* at) {
            if (at->objectName() == u"month-key-focus-ring" && at->property("shown").toBool())
                ++shown;
            for (QQuickItem* child : at->childItems()) count(child);
        };
        count(root);
        return shown;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool()> followed;
    };
    // The cases form a chain, and each starts from the state the one before left: the legend can
    // close only because it was opened, and the year reads 2027 because the picker opened on 2026
    // and stepped once. Adding, removing or moving a case changes what the later ones test.
    const std::vector<Case> cases{
        {"the legend opens", [&] { popovers.toggleLegend(); },
         [&] { return present("legend-popover"); }},
        {"the legend closes", [&] { popovers.closeLegend(QStringLiteral("esc")); },
         [&] { return !present("legend-popover"); }},
        {"the picker opens", [&] { popovers.toggleMonthPicker(false); },
         [&] { return present("month-picker"); }},
        {"the picker steps a year", [&] { popovers.stepMonthPicker(1); },
         [&] { return accessibleName(item("month-picker-year")) == u"2027년"; }},
        {"the picker closes", [&] { popovers.closeMonthPicker(QStringLiteral("esc")); },
         [&] { return !present("month-picker"); }},
        {"the grid takes the key focus", [&] { navigation.setMonthKeyFocus(true); },
         [&] { return shownRings() == 1; }},
        {"a row of the list takes it", [&] { navigation.setMonthListRow(0); },
         [&] { return shownRings() == 0; }},
        {"the grid gives the focus up", [&] { navigation.setMonthKeyFocus(false); },
         [&] { return shownRings() == 0 && models.month().listRow() == -1; }},
        {"the legend opens again", [&] { popovers.toggleLegend(); },
         [&] { return present("legend-popover"); }},
        {"the panel hides",
         [&] {
             // The state hears of the close before the window hides, and of the opening before it
             // shows again. The legend was left open on purpose, so that there is a layer which
             // must not come back.
             state->panelDidClose(QStringLiteral("outsideClick"));
             qml.view().hide();
         },
         [&] { return !present("legend-popover"); }},
        {"and shows again",
         [&] {
             state->panelDidOpen();
             qml.view().show();
         },
         [&] { return !present("legend-popover") && !present("month-picker"); }},
    };
    for (const Case& c : cases) {
        // New spies for each case, made before the change, so that a count above 0 can only come
        // from that case.
        const AllSignals month(models.month());
        QSignalSpy days(models.month().days(), &QAbstractItemModel::dataChanged);
        const AllSignals panel(models.panel());
        c.change();
        // Only events are pumped here; settle() would refresh the models by hand and hide a
        // missing signal. Several rounds are run because what one round handles may post work for
        // the next.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(c.followed()) << c.name;
        // The days are watched apart because their changes are announced by the item model, not by
        // the month's own object.
        EXPECT_GT(month.count() + days.count() + panel.count(), 0) << c.name;
    }
}

// Only the first key in the line concerns the month (its focus ring shows over an empty line);
// the keys after it change the panel's line and nothing of the month or panel views' states.
TEST_F(PanelViewsTest, AKeyInTheInputLeavesTheMonthViewsAlone) {
    show();
    item("nl-input")->forceActiveFocus();
    QTest::keyClick(&qml.view(), Qt::Key_A);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(state->panelInput().text(), QStringLiteral("a"));
    MonthViewState& month = models.month();
    // The spies start after the first key, whose effect on the focus ring is expected. From here
    // on, a single signal from either view state is a failure.
    const AllSignals monthSignals(month);
    QSignalSpy days(month.days(), &QAbstractItemModel::dataChanged);
    const AllSignals panel(models.panel());
    QTest::keyClick(&qml.view(), Qt::Key_B);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(state->panelInput().text(), QStringLiteral("ab"));
    EXPECT_EQ(monthSignals.count() + days.count(), 0);
    EXPECT_EQ(panel.count(), 0) << "a line without a hashtag changes nothing the panel state shows";
}

// The first key and the last backspace change whether the line is empty: the month's focus
// ring follows, and no day is asked again. The selection moved behind the month's back here,
// so a day asked again would show it.
TEST_F(PanelViewsTest, EmptyingOrFillingTheLineReasksNoDay) {
    state->display().setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    show();
    state->navigation().setMonthKeyFocus(true);
    settle();
    item("nl-input")->forceActiveFocus();
    MonthViewState& month = models.month();
    // The ring has to show at the start, with the line empty, or the two steps below would have no
    // change to follow.
    ASSERT_TRUE(month.showsFocusRing());
    {
        // The blocker lives only in this block, so the display's later signals are heard again.
        // The month goes on believing that the 5th is selected while the state already says the
        // 6th.
        const QSignalBlocker unheard(&state->display());
        state->display().setSelectedDate(
            QDateTime(QDate(2026, 3, 6), QTime(0, 0), QTimeZone::utc()));
    }
    QSignalSpy days(month.days(), &QAbstractItemModel::dataChanged);
    // Asking the days again could show as changed data or as a full reset of the model, so both
    // are watched.
    QSignalSpy resets(month.days(), &QAbstractItemModel::modelReset);
    QSignalSpy ring(&month, &MonthViewState::showsFocusRingChanged);
    struct Step {
        int key;
        const char* line;
        bool ringShown;
    };
    // The steps run in order on one line: typing "a" hides the ring, and the backspace that
    // empties the line brings it back. That makes the two ring changes counted below.
    for (const Step& step : {Step{Qt::Key_A, "a", false}, Step{Qt::Key_Backspace, "", true}}) {
        QTest::keyClick(&qml.view(), Qt::Key(step.key));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(state->panelInput().text(), QString::fromUtf8(step.line));
        EXPECT_EQ(month.showsFocusRing(), step.ringShown) << step.line;
    }
    EXPECT_EQ(ring.count(), 2);
    EXPECT_EQ(days.count() + resets.count(), 0) << "a key asked the month's days again";
}

TEST_F(PanelViewsTest, TheCompletionListHangsUnderTheHashtagAndTakesAPick) {
    loadCalendars({calendar("회사", "개인"), calendar("집", "개인")});
    show();
    // The text has five characters: the word at 0 and 1, a space at 2, "#" at 3 and the first
    // letter of the name at 4. The cursor at 5 is thus at the end of the hashtag, and the position
    // asked of the field below is 3.
    state->panelInput().textChanged(QStringLiteral("회의 #회"), 5, false);
    settle();
    QQuickItem* list = item("input-completion");
    ASSERT_NE(list, nullptr);
    QQuickItem* row = item("input-row");
    const QPointF offset = list->mapToScene({0, 0}) - row->mapToScene({0, 0});
    // Where the field draws the "#": the list starts right under it.
    auto* field = item("nl-input")->property("input").value<QQuickItem*>();
    ASSERT_NE(field, nullptr);
    QRectF hash;
    // The field is known here only as a plain item, so its method is called by name and returns
    // the rectangle through the argument.
    QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, hash),
                              Q_ARG(int, 3));
    const qreal hashX = field->mapToScene(hash.topLeft()).x() - row->mapToScene({0, 0}).x();
    // Both positions are taken relative to the input row. The tolerance allows for text metrics
    // that do not fall on whole pixels.
    EXPECT_NEAR(offset.x(), hashX, 1.5) << "under the hashtag, past the text before it";
    EXPECT_EQ(offset.y(), 42);
    click(item("completion-row-회사"));
    // The pick replaces only the typed part of the hashtag: "회의 " stays, "#회" becomes "#회사", and a
    // space follows it, which ends the hashtag and so the list.
    EXPECT_EQ(state->panelInput().text(), QStringLiteral("회의 #회사 "));
    EXPECT_EQ(item("input-completion"), nullptr);
}

// The names of the panel views' state's signals that fired during `change` and the refresh
// after it, sorted.
QStringList signalsOf(PanelViewState& panel, const std::function<void()>& change) {
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    const QMetaObject& type = PanelViewState::staticMetaObject;
    // As in AllSignals, the loop covers only what the class itself declares, but here each spy
    // keeps its signal's name so that a failure can say which one fired.
    for (int i = type.methodOffset(); i < type.methodCount(); ++i) {
        const QMetaMethod method = type.method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        spies.emplace_back(QString::fromLatin1(method.name()),
                           std::make_unique<QSignalSpy>(&panel, method));
    }
    change();
    // The refresh is called directly, so the result does not depend on when a queued one would
    // have run.
    panel.refresh();
    QStringList fired;
    for (const auto& [name, spy] : spies) {
        if (!spy->isEmpty()) fired << name;
    }
    // The spies stand in the order of declaration. Sorting lets the expected lists be written
    // alphabetically, and a new signal declared in between does not upset them.
    fired.sort();
    return fired;
}

TEST_F(PanelViewsTest, EachChangeSignalsOnlyWhatItChanged) {
    loadCalendars({calendar("회사", "개인"), calendar("집", "개인")});
    show();
    // The cases share this one input line and run in order. The hashtag typed in the third is
    // still there at the end, so hiding a calendar is expected to signal the completion as well as
    // the calendars. An expected list therefore depends on the cases before it.
    InputSession& input = state->panelInput();
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList fired;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"a key without a hashtag", [&] { input.textChanged(QStringLiteral("회"), 1, false); }, {}},
        {"a hashtag",
         [&] { input.textChanged(QStringLiteral("회의 #회"), 5, false); },
         {"completionChanged", "completionPrefixChanged"}},
        {"a key that keeps the candidates: the typed part they emphasise grows",
         [&] { input.textChanged(QStringLiteral("회의 #회사"), 6, false); },
         {"completionChanged"}},
        {"the legend", [&] { state->popovers().toggleLegend(); }, {"legendOpenChanged"}},
        {"a pin", [&] { state->setPinned(true, QStringLiteral("button")); }, {"isPinnedChanged"}},
        {"a hidden calendar",
         [&] { state->settings().setCalendarVisible(QStringLiteral("집"), false); },
         {"calendarsChanged", "completionChanged"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signalsOf(models.panel(), c.change), c.fired) << c.what;
    }
}

TEST_F(PanelViewsTest, TheLegendRowsCarryTheirCalendarsLegendColours) {
    loadCalendars({calendar("회사", "개인")});
    const std::optional<CalendarPalette> palette =
        state->schedule().palette(QStringLiteral("회사"));
    ASSERT_TRUE(palette.has_value());
    const QVariantList calendars = models.panel().calendars();
    // Asserted, not merely expected, because taking the front of an empty list is undefined.
    ASSERT_EQ(calendars.size(), 1);
    const auto row = calendars.front().value<CalendarRow>();
    // The row is compared with the schedule's own palette, resolved for the light and for the dark
    // appearance, so the test does not hold any colour values itself.
    for (const bool dark : {false, true}) {
        EXPECT_EQ(row.legendColor(dark).value<QColor>(),
                  palette->legendDot.resolve(plainAppearance(dark)))
            << dark;
    }
}

TEST_F(PanelViewsTest, AClickOnTheBackgroundClosesTheDayList) {
    show();
    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    // The list is put straight into the state, so the test covers closing it and not the way it is
    // opened.
    state->cards().setDayList(list);
    settle();
    EXPECT_NE(item("day-list-layer"), nullptr);
    click(root, {300, 596});  // below the footer: the background alone
    EXPECT_FALSE(state->cards().dayList().has_value());
    EXPECT_EQ(item("day-list-layer"), nullptr);
    EXPECT_TRUE(journaled(QStringLiteral("dayList.close"), QStringLiteral("why"),
                          QStringLiteral("outside")));
}

TEST_F(PanelViewsTest, PagingSlidesTheGridInAndComesToRest) {
    show();
    QQuickItem* slide = item("month-slide");
    ASSERT_NE(slide, nullptr);
    // Guards against the slide running on the first show, when there is no earlier month to move
    // away from.
    EXPECT_DOUBLE_EQ(slide->opacity(), 1) << "nothing runs when the panel first shows";
    click("nav-next");
    // The slide's "seconds" counts up to 0.15. Right after the click it must still be short of
    // that with the grid partly transparent; at rest it stands at exactly 0.15 with full opacity.
    EXPECT_LT(slide->property("seconds").toDouble(), 0.15);
    EXPECT_LT(slide->opacity(), 1);
    testsupport::spinUntil([&] { return slide->opacity() == 1; });
    EXPECT_DOUBLE_EQ(slide->property("seconds").toDouble(), 0.15);
}

TEST_F(PanelViewsTest, TheDetailCardLayerShowsOnlyCardsOfThePanelsOwn) {
    show();
    // The same event is opened twice and only the way in differs. Opened by a search, the card
    // must leave the panel's layer absent, and it is closed before the second opening so that
    // nothing carries over.
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("회의")),
                          DetailModel::Via::search);
    settle();
    EXPECT_EQ(item("detail-card-layer"), nullptr) << "a search answer shows its own card";
    state->detail().closeDetail(DetailModel::CloseReason::outside);
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("회의")));
    settle();
    EXPECT_NE(item("detail-card-layer"), nullptr);
}

// The layers the root loads when first wanted keep following the panel while they show: a
// panel resized under an open card, day list or month picker moves them with it.
TEST_F(PanelViewsTest, TheLayersFollowThePanelWhileTheyShow) {
    show(600);
    // Both sizes are set because the root was made with literal ones: resizing the window alone
    // would leave the root at 640 by 600.
    const auto resize = [this](int width, int height) {
        qml.view().resize(width, height);
        root->setSize({double(width), double(height)});
        settle();
    };
    // The fallback rectangle matches none of the expected ones, so a missing layer fails the
    // comparison instead of crashing the test.
    const auto container = [this](const char* name) {
        QQuickItem* layer = item(name);
        return layer ? layer->property("container").toRectF() : QRectF(-1, -1, 0, 0);
    };
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("회의")));
    settle();
    EXPECT_EQ(container("detail-card-layer"), QRectF(0, 0, 640, 600));
    resize(560, 520);
    EXPECT_EQ(container("detail-card-layer"), QRectF(0, 0, 560, 520));
    state->detail().closeDetail(DetailModel::CloseReason::outside);

    DayList list;
    list.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    state->cards().setDayList(list);
    settle();
    EXPECT_EQ(container("day-list-layer"), QRectF(0, 0, 560, 520));
    resize(640, 600);
    EXPECT_EQ(container("day-list-layer"), QRectF(0, 0, 640, 600));
    state->cards().closeDayList(DetailModel::CloseReason::outside);

    click("month-title-button");
    ASSERT_TRUE(state->popovers().picker().has_value());
    // The picker's layer is reached as the parent of its click catcher, the item looked up by name
    // here.
    const auto pickerInput = [this] {
        QQuickItem* catcher = item("month-picker-catcher");
        QQuickItem* layer = catcher ? catcher->parentItem() : nullptr;
        return layer ? layer->property("inputFrame").toRectF() : QRectF(-1, -1, 0, 0);
    };
    EXPECT_EQ(pickerInput(), root->property("inputFrame").toRectF());
    const QRectF inputBefore = root->property("inputFrame").toRectF();
    resize(560, 520);
    // Makes sure that the input row's frame really changed with the size. If it had not, the
    // comparison after it would pass even for a picker that no longer follows.
    ASSERT_NE(root->property("inputFrame").toRectF(), inputBefore);
    EXPECT_EQ(pickerInput(), root->property("inputFrame").toRectF());
}

// Over the grid the card's time picker is the root's to draw: over the card's layer, past the
// card's scrolling body.
TEST_F(PanelViewsTest, TheCardsTimePickerDrawsOverTheCardLayer) {
    show(360);
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("회의")));
    settle();
    // The picker is found in the scene, and then every parent up to the top is checked. Drawn
    // inside the card's layer at any depth, it would meet that layer on the way up.
    QQuickItem* picker = testsupport::startHourPicker(qml, state->detail());
    ASSERT_NE(picker, nullptr);
    testsupport::expectDrawnOverBody(picker, item("detail-body-scroll"));
    QQuickItem* cardLayer = item("detail-card-layer");
    for (QQuickItem* holder = picker; holder; holder = holder->parentItem())
        EXPECT_NE(holder, cardLayer) << "drawn over the card's layer, not in it";
}

TEST_F(PanelViewsTest, TheResultLineSitsUnderTheCalendarNeverOverIt) {
    show(694);
    InputSave::ResultLine line;
    line.head = QStringLiteral("'회의' 일정을 추가했어요");
    line.day = QDateTime(QDate(2026, 3, 6), QTime(9, 0), QTimeZone::utc());
    // The bottom edge in the root's coordinates. A missing item gives -1, which the assertion that
    // the edge is above 0 turns into a clear failure.
    const auto bottomOf = [&](const char* name) {
        QQuickItem* found = item(name);
        return found ? found->mapToItem(root, QPointF(0, found->height())).y() : -1.0;
    };
    for (const char* mode : {"month", "week"}) {
        // The mode is turned into a std::string because == on two C strings would compare their
        // addresses, not their text.
        click(mode == std::string("week") ? "view-tab-week" : "view-tab-month");
        const double calendarBottom =
            bottomOf(mode == std::string("week") ? "week-view" : "grid-slot");
        ASSERT_GT(calendarBottom, 0) << mode;
        // An empty string stands for a line without a note and is passed on as no value at all.
        // The line is 32 high without the note and 48 with it, and both heights have to fit
        // between the calendar and the panel's bottom in the month and in the week.
        for (const QString& note :
             {QString(), QStringLiteral("꺼 둔 캘린더라 화면에는 보이지 않아요")}) {
            line.note = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
            state->panelInput().showResultLine(line);
            settle();
            QQuickItem* shown = item("input-result-line");
            ASSERT_NE(shown, nullptr);
            const QRectF frame = shown->mapRectToItem(root, shown->boundingRect());
            EXPECT_EQ(frame.height(), note.isEmpty() ? 32 : 48);
            EXPECT_GE(frame.top(), calendarBottom) << mode << " " << frame.height();
            EXPECT_LE(frame.bottom(), 694) << mode << " " << frame.height();
            EXPECT_EQ(frame.left(), 16);
        }
    }
}

// The first-run line hangs under the input row; the weekday row, a banner and the week's
// header start under it, and the column still adds up to the panel.
TEST_F(PanelViewsTest, TheFirstRunLineCoversNothingUnderTheInputRow) {
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    // Access is granted and the decision is made before the panel shows, so the first layout
    // already has the line in it. The assertion after it keeps the test from measuring a panel
    // without the line.
    state->visits().decideFirstRunLine();
    ASSERT_TRUE(state->showsFirstRunLine());
    show(600);
    QQuickItem* line = item("first-run-line");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    // The line's background, 28 high, around its content.
    QQuickItem* frame = line->parentItem();
    const double lineBottom = frame->mapToItem(root, QPointF(0, frame->height())).y();
    // Returns -1 for an item that is not there, so a check for a place under the line fails rather
    // than passes.
    const auto top = [&](const char* name) {
        QQuickItem* found = item(name);
        return found ? found->mapToItem(root, QPointF(0, 0)).y() : -1.0;
    };
    EXPECT_GE(top("weekday-0"), lineBottom + 6);
    // The line takes 30 from the grid, which leaves 384 of 414, and the footer must still end at
    // 588.
    EXPECT_EQ(slotHeight("grid-slot"), 414 - 30);
    EXPECT_EQ(item("footer-settings")->mapToScene({0, 28}).y(), 600 - 12);

    // The column places a new banner at its next layout pass, which a frame runs.
    state->access().setAutomationNoticePendingValue(true);
    settle();
    testsupport::spinUntil([&] { return top("notice-banner") >= lineBottom + 6; });
    EXPECT_GE(top("notice-banner"), lineBottom + 6) << "a banner starts under the line too";
    // The banner goes away again before the last check: with it, the grid would come back to 372
    // and not to 414.
    state->access().setAutomationNoticePendingValue(false);

    click("view-tab-week");
    testsupport::spinUntil([&] { return top("week-view") >= lineBottom + 6; });
    EXPECT_GE(top("week-view"), lineBottom + 6);
    EXPECT_EQ(item("footer-settings")->mapToScene({0, 28}).y(), 600 - 12);

    // Once the line is over, the content takes its room back.
    state->panelDidClose(QStringLiteral("outsideClick"));
    click("view-tab-month");
    settle();
    EXPECT_EQ(slotHeight("grid-slot"), 414);
}

TEST_F(PanelViewsTest, TheFirstRunLineReadsAsItsText) {
    // The line is loaded alone, with no state and no window shown, so its text has to come from
    // the component itself.
    QQuickItem* line = qml.load("FirstRunLineView {}");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->objectName(), QStringLiteral("first-run-line"));
    EXPECT_EQ(accessibleName(line), QStringLiteral("Velmoran이 트레이에 떴어요"));
}

// The chrome's symbols are our own drawings through the module's provider: each one loads.
TEST_F(PanelViewsTest, EverySymbolOfTheChromeIsDrawn) {
    show();
    std::vector<QQuickItem*> symbols;
    // Finds the symbols by the scheme of their source, not by a list of names, so a symbol added
    // later is checked as well. An item without a source gives an empty address and is passed
    // over.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->property("source").toUrl().scheme() == QStringLiteral("image"))
            symbols.push_back(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(root);
    QStringList names;
    for (QQuickItem* symbol : symbols) {
        names << symbol->property("name").toString();
        // Image.Ready
        EXPECT_EQ(symbol->property("status").toInt(), 1) << names.back().toStdString();
    }
    // Without these names the loop above would also pass if it had found no symbols at all.
    for (const char* name : {"chevron.down", "chevron.left", "chevron.right", "pin", "calendar",
                             "gearshape", "plus.circle"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

// The root tells the panel how much room its banner takes, so that the panel can grow by it
// and the grid keep its rows; without a banner it asks for none.
TEST_F(PanelViewsTest, TheRootSaysHowMuchRoomItsBannerTakes) {
    show(600);
    EXPECT_EQ(root->property("bannerRoom").toDouble(), 0);
    // The signal belongs to a property declared in QML, so there is no C++ member to point to and
    // the spy needs the name as text.
    QSignalSpy asked(root, SIGNAL(bannerRoomChanged()));
    state->access().setCalendarAppMissing(true);
    settle();
    ASSERT_NE(item("calendar-app-notice"), nullptr);
    // What the root asks for must equal what the grid lost: 414 - 372 = 42. A panel that grows by
    // this much gives the grid its full height back.
    EXPECT_EQ(root->property("bannerRoom").toDouble(), 414 - slotHeight("grid-slot"));
    EXPECT_EQ(root->property("bannerRoom").toDouble(), 42);
    state->access().setCalendarAppMissing(false);
    settle();
    EXPECT_EQ(root->property("bannerRoom").toDouble(), 0);
    // One signal for 0 to 42 and one for the way back; a value in between would make the panel
    // resize an extra time.
    EXPECT_EQ(asked.count(), 2);
}

// The panel controller's escape: one step a press, a held key's repeats taking none; with
// nothing open the panel closes for "esc".
TEST_F(PanelViewsTest, EscapeTakesOneStepAPressAndThenClosesThePanel) {
    // Starts before the controller exists, so the reason it logs on closing is sure to be
    // captured.
    const testsupport::ScopedLogCapture log;
    PanelController controller{services.preferences, state->panelLink(), services.scheduler};
    // The test owns the root, because a visual parent does not delete its children. Declared after
    // the controller, it is also destroyed first if an assertion ends the test early, while the
    // panel that holds it still exists.
    std::unique_ptr<QQuickItem> panelRoot;
    controller.makeContent = [&](VelmoranPanel& panel) {
        // Built on the fixture's engine, since the names used in the source were set there.
        QQmlComponent component(&qml.engine());
        component.setData(
            "import Velmoran.Views\nMenuBarRootView { anchors.fill: parent; appState: "
            "testAppState; "
            "panel: panelState; month: monthState; week: weekState; banners: bannerState }",
            {});
        panelRoot.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(panelRoot, nullptr) << component.errorString().toStdString();
        panelRoot->setParentItem(panel.contentItem());
    };
    controller.openPanel();
    QQuickItem* field = findItemNamed(controller.panel().contentItem(), QStringLiteral("nl-input"));
    ASSERT_NE(field, nullptr);
    // Opening the panel gives the input the focus some time later. Keys sent before that would not
    // take the path a user's do.
    testsupport::spinUntil([&] { return field->hasActiveFocus(); });
    // The first visit offers clipboard suggestions, and Escape would take that line first.
    (void)state->clipboardLine().dismiss();

    // A held Escape: its press closes the card, and its repeats close nothing more.
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("치과")));
    QCoreApplication::processEvents();
    // Only a press, with no release, so that the events after it belong to the same held key.
    QTest::keyPress(&controller.panel(), Qt::Key_Escape);
    EXPECT_FALSE(state->detail().card()) << "the press closes the card";
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as an automatic repeat. That mark is all that sets it
        // apart from a new press, which with the card gone would close the panel.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&controller.panel(), &held);
    }
    QTest::keyRelease(&controller.panel(), Qt::Key_Escape);
    EXPECT_TRUE(controller.isVisible()) << "the key's repeats closed the panel";

    // After the release this counts as a new press, and with nothing left open its one step is to
    // close the panel itself.
    QTest::keyClick(&controller.panel(), Qt::Key_Escape);
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(log.messages().contains(QStringLiteral("close reason=esc")));
    // The root goes while the panel, the engine and the states it is bound to are all still there.
    panelRoot.reset();
}

}  // namespace
}  // namespace velmoran
