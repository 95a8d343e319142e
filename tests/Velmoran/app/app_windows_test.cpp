/*
 * Wires AppWindows to an AppState and a PanelController and checks which window each request, hot
 * key or status menu entry opens and closes. The wire calls come first: they create the
 * controllers and fill the state's windowRequests(), which the tests then call as the app's views
 * would. Quit tests run the real event loop and read its exit code. The later tests add a QML
 * engine, which must be set up before the first window makes its view, and look for named items
 * inside the windows.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "AwaitOnMainThread.h"
#include "DBusMenuClient.h"
#include "PrivateSessionBus.h"
#include "TestAppState.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/PanelViewModels.h"
#include "calendar/ScheduleModel.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "services/FeedbackTransport.h"
#include "statusitem/StatusNotifierItem.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/detail/DetailMarks.h"
#include "windows/AboutPanel.h"
#include "windows/FeedbackWindowController.h"
#include "windows/LicenseWindowController.h"
#include "windows/OnboardingWindowController.h"
#include "windows/PanelController.h"
#include "windows/SettingsWindowController.h"
#include "windows/SpotlightController.h"
#include "windows/SpotlightPanel.h"
#include "windows/StatusItemController.h"
#include "windows/VelmoranPanel.h"
#include "windows/WhatsNewWindowController.h"

// Statically linked QML plugins need this reference in the executable, or the linker may drop them
// and the import of Velmoran.Views fails. The macro belongs at global scope, outside the
// namespaces.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// Only the version differs between releases made here; the date and the single section are fixed,
// so the tests compare versions alone.
ReleaseNotes::Release release(const char* version) {
    return {QString::fromLatin1(version),
            QStringLiteral("2025-7-1"),
            {{QStringLiteral("나아진 것"), {QStringLiteral("더 빨라졌어요")}}}};
}

struct StatusMenu;

class AppWindowsTest : public ::testing::Test {
    // StatusMenu reads the fixture's protected members to build and wire the status item.
    friend struct StatusMenu;

protected:
    AppWindowsTest() {
        state->setJournal([this](const JournalLine& line) { lines.push_back(line); });
    }

    void pressInputKey() const {
        // onPress() returns the registered action and the second pair of parentheses runs it, so
        // no real global key is needed. The action exists only once something has been wired to
        // the key.
        state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();
    }

    [[nodiscard]] bool journaled(const QString& step, const QString& key,
                                 const QString& value) const {
        // Matches a line at any position since `lines` was last cleared, so a test that repeats a
        // step has to clear it in between.
        return std::ranges::any_of(lines, [&](const JournalLine& line) {
            return line.value(QStringLiteral("t")) == step && line.value(key) == value;
        });
    }

    // The order of these members matters: state, panel and windows are each built from the ones
    // above them and are destroyed in reverse.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(AppClock());
    PanelController panel{services.preferences, state->panelLink(), services.scheduler};
    // AppWindows sees later changes to this object, so tests can fill in notes after the windows
    // were built and wired. It has to stay alive as long as `windows`.
    std::optional<ReleaseNotes> notes;
    AppWindows windows{*state, panel, services.scheduler, notes};
    std::vector<JournalLine> lines;
};

// The status item on a private bus, its menu and every window wired to it.
struct StatusMenu {
    // The initialiser uses `sni`, which is declared above `item` and so already exists. The wiring
    // comes last, when the item is complete.
    explicit StatusMenu(AppWindowsTest& test)
        : item{test.panel,
               test.state->panelLink(),
               sni,
               test.services.preferences,
               AppClock(),
               CalendarSource::system(1, QTimeZone::utc()),
               test.services.scheduler} {
        test.windows.wireWindowControllers(true);
        test.windows.wireStatusMenu(item);
        test.windows.wireOnboarding();
    }

    testsupport::PrivateSessionBus bus;
    // Connects to the private bus, so the item does not appear on the desktop's own session bus.
    platform::StatusNotifierItem sni{bus.connect(), QStringLiteral("velmoran")};
    StatusItemController item;
};

TEST_F(AppWindowsTest, TheInputKeyTakesOverAnOpenPanelWithItsLine) {
    windows.wireSpotlight(false);
    state->panelInput().textChanged(QStringLiteral("금요일 3시 회의"), 9, false);
    panel.openPanel();

    // With an unpinned panel open, the key hands over: the panel closes and its unfinished text
    // moves into the floating input.
    pressInputKey();

    EXPECT_FALSE(panel.isVisible());
    ASSERT_TRUE(windows.spotlightController()->isVisible());
    EXPECT_EQ(state->spotlightInput().text(), QStringLiteral("금요일 3시 회의"));
}

TEST_F(AppWindowsTest, TheInputKeyWithAPinnedPanelOpensAnEmptyFloatingInput) {
    windows.wireSpotlight(false);
    state->panelInput().textChanged(QStringLiteral("금요일 3시 회의"), 9, false);
    panel.openPanel();
    // Pinning is the only difference from the test before, and it turns the handover off: the
    // panel stays and keeps its text, and the floating input opens empty.
    state->setPinned(true, QStringLiteral("button"));

    pressInputKey();

    EXPECT_TRUE(panel.isVisible());
    ASSERT_TRUE(windows.spotlightController()->isVisible());
    EXPECT_EQ(state->spotlightInput().text(), QString());
    EXPECT_EQ(state->panelInput().text(), QStringLiteral("금요일 3시 회의"));
}

TEST_F(AppWindowsTest, TheInputKeyClosesAShownFloatingInputAndTheStateClosesItToo) {
    windows.wireSpotlight(false);
    pressInputKey();
    ASSERT_TRUE(windows.spotlightController()->isVisible());
    pressInputKey();
    EXPECT_FALSE(windows.spotlightController()->isVisible());

    // Opens the input a third time, so that the close request from the state is tested on a shown
    // window and not on one the key has closed.
    pressInputKey();
    // Calling an empty std::function throws, so the assertion checks that the wiring filled this
    // request in.
    ASSERT_TRUE(state->windowRequests().closeSpotlight);
    state->windowRequests().closeSpotlight(QStringLiteral("searchOpen"));
    EXPECT_FALSE(windows.spotlightController()->isVisible());
}

TEST_F(AppWindowsTest, ThePanelKeyTogglesThePanel) {
    windows.wireSpotlight(false);
    const auto press = [&] {
        // The action is fetched anew for each press; the first press must open the panel and the
        // second must close it.
        state->settings().hotKeys()->service(GlobalKeyTarget::app).onPress()();
    };
    press();
    EXPECT_TRUE(panel.isVisible());
    press();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(AppWindowsTest, TheFeedbackFormsSendThroughTheSystemTransport) {
    windows.wireWindowControllers(true);
    // The link hands out a reference; taking its address makes a failed cast give null, which the
    // assertion can catch, where a reference cast would throw.
    const auto* transport =
        dynamic_cast<SystemFeedbackTransport*>(&state->windowLink().feedbackTransport());
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->endpoint(), state->windowLink().feedbackURL());
    EXPECT_FALSE(transport->inFlight());
    // Without an autosave name the licence window has nothing to store its frame under.
    EXPECT_EQ(windows.licenseController()->frameAutosaveName, std::nullopt);

    ASSERT_TRUE(state->windowRequests().openBugReport);
    state->windowRequests().openBugReport(QStringLiteral("menu"));
    ASSERT_NE(windows.bugReportController()->window(), nullptr);
    EXPECT_TRUE(windows.bugReportController()->window()->isVisible());
    EXPECT_EQ(windows.bugReportController()->kind(), FeedbackKind::bug);
    // Bug reports and feedback have separate controllers, and a controller has no window before
    // its first opening, so opening one form must leave the other at null.
    EXPECT_EQ(windows.feedbackController()->window(), nullptr);
    EXPECT_TRUE(
        journaled(QStringLiteral("bugreport.open"), QStringLiteral("via"), QStringLiteral("menu")));
}

TEST_F(AppWindowsTest, TheNoticesOpenAloneOrBesideTheSettingsWindow) {
    windows.wireWindowControllers(true);
    state->windowRequests().openLicenses();
    EXPECT_TRUE(windows.licenseController()->isVisible());
    // Closed again so that the second opening, beside the settings, does not pass merely because
    // the window was still visible.
    windows.licenseController()->closeWindow();

    state->windowRequests().openSettings(QStringLiteral("panel"));
    state->windowRequests().openLicenses();
    EXPECT_TRUE(windows.licenseController()->isVisible());
    EXPECT_TRUE(windows.settingsController()->isVisible());
}

TEST_F(AppWindowsTest, AboutClosesThePanelFirst) {
    windows.wireWindowControllers(true);
    panel.openPanel();
    state->openAbout();
    EXPECT_FALSE(panel.isVisible());
    ASSERT_NE(windows.aboutPanel()->window(), nullptr);
    EXPECT_TRUE(windows.aboutPanel()->window()->isVisible());
}

TEST_F(AppWindowsTest, TheGuideOpenedFromSettingsClosesSettingsWithoutThePanel) {
    windows.wireWindowControllers(true);
    windows.wireOnboarding();
    // Settings opened from the panel would bring the panel back on closing. The guide takes their
    // place, so this close must not do that.
    state->windowRequests().openSettings(QStringLiteral("panel"));
    ASSERT_TRUE(windows.settingsController()->isVisible());

    state->windowRequests().openOnboarding(OnboardingModel::Via::settings);

    EXPECT_FALSE(windows.settingsController()->isVisible());
    // The flag holds for a single close and must be false again afterwards, or a later ordinary
    // close would also leave the panel shut.
    EXPECT_FALSE(windows.settingsController()->closesWithoutReopeningPanel);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(windows.onboardingController()->model().isOpen());
    EXPECT_TRUE(windows.onboardingController()->isVisible());
}

TEST_F(AppWindowsTest, QuittingWithTheGuideOpenClosesItWithQuit) {
    windows.wireOnboarding();
    // The guide is wired but not open, so termination has nothing to close and must journal
    // nothing.
    windows.applicationWillTerminate();
    EXPECT_FALSE(journaled(QStringLiteral("onboarding.close"), QStringLiteral("why"),
                           QStringLiteral("quit")))
        << "quitting otherwise does nothing here";

    windows.openOnboardingOnLaunch();
    ASSERT_TRUE(windows.onboardingController()->model().isOpen());
    // Called directly, without ending the event loop; the guide's model must be closed when this
    // returns, with "quit" as the reason.
    windows.applicationWillTerminate();
    EXPECT_FALSE(windows.onboardingController()->model().isOpen());
    EXPECT_TRUE(journaled(QStringLiteral("onboarding.close"), QStringLiteral("why"),
                          QStringLiteral("quit")));
}

TEST_F(AppWindowsTest, TheStatusMenuOpensTheWindowsOverTheClosedPanel) {
    StatusMenu menu{*this};
    ASSERT_TRUE(menu.bus.isValid());
    StatusItemController& item = menu.item;

    // The panel is opened again before the entries that must close it, so every check of a closed
    // panel follows a shown one.
    panel.openPanel();
    item.onBugReport();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(windows.bugReportController()->window()->isVisible());
    EXPECT_TRUE(
        journaled(QStringLiteral("bugreport.open"), QStringLiteral("via"), QStringLiteral("menu")));

    panel.openPanel();
    item.onWelcomeGuide();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(windows.onboardingController()->model().isOpen());
    // The guide remembers where it was opened from, which tells this entry apart from the launch
    // and the settings.
    EXPECT_EQ(windows.onboardingController()->model().via(), OnboardingModel::Via::statusMenu);

    item.onSettings();
    EXPECT_TRUE(windows.settingsController()->isVisible());

    panel.openPanel();
    item.onAbout();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(windows.aboutPanel()->window()->isVisible());
}

// The guide and the settings hide rather than close; quitting must not ask them first, or
// the quit would be lost (and the guide journalled as closed by its button).
TEST_F(AppWindowsTest, TheMenusAndThePanelsQuitEndTheAppOverOpenWindows) {
    StatusMenu menu{*this};
    ASSERT_TRUE(menu.bus.isValid());
    StatusItemController& item = menu.item;
    // The connection is kept because qApp outlives this test while the lambda holds the fixture's
    // `this`; it must be cut before the fixture goes, or a later quit would call into a destroyed
    // object.
    const QMetaObject::Connection terminating = QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, [this] { windows.applicationWillTerminate(); });

    // Two routes to the same end: a click event on the menu's quit entry, and Ctrl+Q sent to the
    // open panel.
    const std::vector<std::pair<const char*, std::function<void()>>> quits{
        {"status menu",
         [&] { menu.sni.menuEvent(StatusItemController::quit, QStringLiteral("clicked")); }},
        {"panel key", [&] {
             panel.openPanel();
             // Control with a letter yields the letter's place in the alphabet as a character: Q
             // is the 17th, which is 0x11.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(QChar(0x11)));
             QCoreApplication::sendEvent(&panel.panel(), &key);
         }}};
    for (const auto& [via, quit] : quits) {
        // Without clearing, the second round could pass on the "quit" line that the first one
        // wrote.
        lines.clear();
        item.onSettings();
        windows.openOnboardingOnLaunch();
        ASSERT_TRUE(windows.settingsController()->isVisible()) << via;
        ASSERT_TRUE(windows.onboardingController()->isVisible()) << via;

        // Queued so that it runs inside exec(): a quit requested before the loop has started would
        // have nothing to end.
        QTimer::singleShot(0, quit);
        QTimer guard;
        guard.setSingleShot(true);
        // The guard ends the loop with 1 after five seconds, so an exit code of 0 can only mean
        // that the quit itself got through.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << via << ": the loop ended by the quit";
        EXPECT_TRUE(journaled(QStringLiteral("onboarding.close"), QStringLiteral("why"),
                              QStringLiteral("quit")))
            << via;
        EXPECT_FALSE(journaled(QStringLiteral("onboarding.close"), QStringLiteral("why"),
                               QStringLiteral("closeButton")))
            << via;
    }
    QObject::disconnect(terminating);
}

// A GTK status area's clicks (libdbusmenu-glib's client, EventGroup) reach the app: About
// opens its window, Quit ends the app's loop.
TEST_F(AppWindowsTest, AHostsMenuClientOpensAboutAndQuits) {
    StatusMenu menu{*this};
    ASSERT_TRUE(menu.bus.isValid());
    const QString service = menu.sni.serviceName();
    // The client takes its arguments as text, so the menu entry's number is passed as a string.
    const QString aboutID = QString::number(StatusItemController::about);
    const testsupport::DBusMenuClientRun about =
        testsupport::runDBusMenuClient(menu.bus, service, {QStringLiteral("click"), aboutID});
    ASSERT_EQ(about.exitCode, 0) << about.errors.toStdString();
    ASSERT_NE(windows.aboutPanel()->window(), nullptr);
    EXPECT_TRUE(windows.aboutPanel()->window()->isVisible());

    QProcess client;
    // Only started, not waited for: the click must arrive while exec() below runs this process's
    // loop. The client's result is collected after the loop has ended.
    testsupport::startDBusMenuClient(
        client, menu.bus, service,
        {QStringLiteral("click"), QString::number(StatusItemController::quit)});
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the loop ended by the menu's quit";
    const testsupport::DBusMenuClientRun quit = testsupport::finishDBusMenuClient(client);
    EXPECT_TRUE(quit.finished) << quit.errors.toStdString();
}

TEST_F(AppWindowsTest, WhatsNewOpensOnlyWithReleasesUpToTheRunningVersion) {
    // The running version is 1.2, and notes are offered for versions up to and including it.
    windows.wireWhatsNew(QStringLiteral("1.2"));
    EXPECT_FALSE(state->windowRequests().hasReleaseNotes());
    state->windowRequests().openWhatsNew();
    // The request is filled in even without notes, but calling it creates no window.
    EXPECT_EQ(windows.whatsNewController()->window(), nullptr) << "no notes open nothing";

    // 1.3 is later than the running 1.2, so having notes is not enough: they are filtered first,
    // and an empty result counts as no notes.
    notes = ReleaseNotes{{release("1.3")}};
    EXPECT_FALSE(state->windowRequests().hasReleaseNotes()) << "only a later version has notes";
    state->windowRequests().openWhatsNew();
    EXPECT_EQ(windows.whatsNewController()->window(), nullptr);

    notes->releases.push_back(release("1.1"));
    notes->releases.push_back(release("1.2"));
    EXPECT_TRUE(state->windowRequests().hasReleaseNotes());
    state->windowRequests().openWhatsNew();
    ASSERT_NE(windows.whatsNewController()->window(), nullptr);
    EXPECT_TRUE(windows.whatsNewController()->window()->isVisible());
    ASSERT_EQ(windows.whatsNewController()->releases().size(), 2U);
    // The notes hold 1.3, 1.1 and 1.2 in that order. Dropping 1.3 leaves two, and 1.2 must come
    // first although it was added last.
    EXPECT_EQ(windows.whatsNewController()->releases().front().version, QStringLiteral("1.2"));
    EXPECT_TRUE(journaled(QStringLiteral("whatsNew.open"), QStringLiteral("via"),
                          QStringLiteral("settings")));
}

TEST_F(AppWindowsTest, AnUnreadableRunningVersionHasNoReleaseNotes) {
    notes = ReleaseNotes{{release("1.0")}};
    // The suffix keeps this from being read as 1.2. With nothing to compare against, even the
    // older 1.0 is not offered.
    windows.wireWhatsNew(QStringLiteral("1.2-beta"));
    EXPECT_FALSE(state->windowRequests().hasReleaseNotes());
}

TEST_F(AppWindowsTest, RequestsGoQuietOnceTheWindowsAreGone) {
    // A second AppWindows of its own, so that it can be destroyed while the state and the panel it
    // was wired to live on.
    auto own = std::make_unique<AppWindows>(*state, panel, services.scheduler, notes);
    own->wireSpotlight(false);
    own->wireWindowControllers(true);
    own->wireOnboarding();
    own->wireWhatsNew(QStringLiteral("1.0"));
    own.reset();
    // Destroying the windows must empty these requests, not leave functions that point at
    // destroyed controllers. Callers can therefore test a request before calling it.
    EXPECT_FALSE(state->windowRequests().openSettings);
    EXPECT_FALSE(state->windowRequests().closeSpotlight);
    EXPECT_FALSE(state->windowRequests().openOnboarding);
    EXPECT_FALSE(state->windowRequests().hasReleaseNotes);
    pressInputKey();  // the key's action finds no window and does nothing
}

// The views of a name filling a window's content.
long viewsNamed(const QQuickWindow* window, const char* name) {
    if (window == nullptr) return 0;
    // A replaced view deleted with deleteLater() stays a child until its deferred delete is
    // delivered. Delivering these first keeps the old view out of the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looks only at direct children of the content item, since a window's root view sits there;
    // holdsItem() is the one that searches deeper.
    const QList<QQuickItem*> views = window->contentItem()->childItems();
    return std::ranges::count_if(
        views, [&](const QQuickItem* view) { return view->objectName() == QLatin1String(name); });
}

bool showsView(const QQuickWindow* window, const char* name) {
    // Exactly one, so a view that was made twice fails just as a missing one does.
    return viewsNamed(window, name) == 1;
}

// Whether an item of the name stands anywhere in the window's content.
bool holdsItem(const QQuickItem* item, const char* name) {
    // The item itself counts, then its children are searched depth first, stopping at the first
    // match.
    if (item->objectName() == QLatin1String(name)) return true;
    return std::ranges::any_of(item->childItems(),
                               [&](const QQuickItem* child) { return holdsItem(child, name); });
}

TEST(AppWindowsViews, EachWindowShowsItsViewFromTheAppsEngine) {
    testsupport::TestAppStateServices services;
    const std::unique_ptr<AppState> state = services.make(AppClock());
    PanelController panel{services.preferences, state->panelLink(), services.scheduler};
    const std::optional<ReleaseNotes> notes = ReleaseNotes{{release("1.0")}};
    // Declared before `windows` and therefore destroyed after it, so the engine is still there
    // while the controllers go.
    QQmlEngine engine;
    // The views module is compiled into the program's resources, so the engine has to look for
    // imports there.
    engine.addImportPath(QStringLiteral("qrc:/"));
    AppWindows windows{*state, panel, services.scheduler, notes};
    // Set before the wiring and before any window opens, so the engine is at hand when a view is
    // made.
    windows.engine = &engine;
    windows.wireSpotlight(false);
    windows.wireWindowControllers(true);
    windows.wireOnboarding();
    windows.wireWhatsNew(QStringLiteral("1.0"));

    state->windowRequests().openSettings(QStringLiteral("panel"));
    state->windowRequests().openFeedback(QStringLiteral("menu"));
    // Closing and reopening makes a second form; the check for exactly one "feedback-window" below
    // shows that the first is not left beside it.
    windows.feedbackController()->window()->close();
    state->windowRequests().openFeedback(
        QStringLiteral("menu"));  // a fresh form in place of the first
    state->windowRequests().openOnboarding(OnboardingModel::Via::statusMenu);
    state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();

    EXPECT_TRUE(showsView(windows.settingsController()->window(), "settings-root"));
    EXPECT_TRUE(showsView(windows.onboardingController()->window(), "onboarding-view"));
    // The guide itself, not an empty window: its first step and its bar.
    const QQuickItem* guide = windows.onboardingController()->window()->contentItem();
    EXPECT_TRUE(holdsItem(guide, "onboarding-step-1"));
    EXPECT_TRUE(holdsItem(guide, "onboarding-next"));
    EXPECT_TRUE(showsView(windows.feedbackController()->window(), "feedback-window"));
    EXPECT_TRUE(showsView(&windows.spotlightController()->panel(), "spotlight-root"));
    TimePieceEditor hour;
    state->spotlightInput().rowEditor().setTimePieces(hour);
    // Setting the time pieces changes the card while the window is already shown, and the window
    // must report the new total of 197 without another opening.
    EXPECT_EQ(windows.spotlightController()->contentHeight(), 60 + 137)
        << "the card's height reaches the window";

    state->windowRequests().openWhatsNew();
    QQuickWindow* whatsNew = windows.whatsNewController()->window();
    ASSERT_TRUE(showsView(whatsNew, "whats-new-window-root"));
    // The assertion above found the view among these children, so the list is not empty when its
    // last entry is taken.
    QQuickItem* view = whatsNew->contentItem()->childItems().constLast();
    EXPECT_TRUE(holdsItem(view, "whats-new-version-1.0"));
    // Calls the view's function by name, as it is defined in QML and has no C++ declaration to
    // call.
    QMetaObject::invokeMethod(view, "confirm");
    EXPECT_FALSE(whatsNew->isVisible()) << "the view's button closes the window";
}

// Id and title are the same text, so an expected order can be written as plain names whichever of
// the two it is built from.
CalendarInfo calendarNamed(const QString& id) {
    CalendarInfo info;
    info.id = id;
    info.title = id;
    info.sourceTitle = QStringLiteral("로컬");
    return info;
}

// The schedule reloaded over `calendars`, every read the store was asked for answered.
void loadCalendars(testsupport::TestAppStateServices& services, AppState& state,
                   const std::vector<CalendarInfo>& calendars) {
    // Starts the reload first, because the load task read on the next line has to be the one this
    // call began.
    state.reloadSchedule(QStringLiteral("test"));
    // The future is taken before the store's answers are given, so the wait at the end is for this
    // reload. The loops between answer whatever reads are pending, events with an empty list.
    const QFuture<void> finished = state.schedule().loadTask()->finished;
    while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
    while (services.store.pendingEvents() > 0) services.store.answerEvents({});
    testsupport::awaitOnMainThread(finished);
}

// The order marks read is the schedule's in both windows, whichever is made first, and follows
// the schedule's calendars; neither window writes it.
// The panel and the floating input over one engine of the views, as the app wires them;
// `prepare` runs on the engine before the windows are wired.
struct PanelAndSpotlight {
    // The members are complete before this body runs, so `prepare` may use both engine and state.
    // What it sets up is in place before a window can make a view.
    explicit PanelAndSpotlight(const std::function<void(QQmlEngine&, AppState&)>& prepare) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        prepare(engine, *state);
        // Runs when the panel needs its content. The lambda holds `this`, so the object must stay
        // where it was built; the tests keep it as a local and bind references to its members.
        panel.makeContent = [this](VelmoranPanel& window) {
            makePanelRootView(engine, window, *state, views);
        };
        windows.engine = &engine;
        windows.wireSpotlight(false);
    }

    testsupport::TestAppStateServices services;
    const std::unique_ptr<AppState> state = services.make(AppClock());
    PanelController panel{services.preferences, state->panelLink(), services.scheduler};
    QQmlEngine engine;
    PanelViewModels views{*state};
    const std::optional<ReleaseNotes> notes;
    AppWindows windows{*state, panel, services.scheduler, notes};
};

TEST(AppWindowsViews, CalendarMarksInBothWindowsReadTheSchedulesOrder) {
    PanelAndSpotlight app([](QQmlEngine& engine, AppState& state) {
        followCalendarMarkOrder(engine, state.schedule());
    });
    // Binds the seven members by position, in declaration order. Adding or moving a member of
    // PanelAndSpotlight means changing this list and the same one in the tests below.
    auto& [services, state, panel, engine, views, notes, windows] = app;
    loadCalendars(services, *state, {calendarNamed("회사"), calendarNamed("집")});
    // Gives -1 when the module or type is not registered, which would be the case if nothing had
    // imported the views module yet.
    const int type = qmlTypeId("Velmoran.Views", 1, 0, "AccessibilityEnvironment");
    ASSERT_GE(type, 0) << "the module is imported by the owner";
    // Returns this engine's own instance, the same object that the QML views read, so the checks
    // below see what the marks see.
    const auto* environment = engine.singletonInstance<AccessibilityEnvironment*>(type);
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->calendarMarkOrder(), QStringList({"회사", "집"}))
        << "set before any window";

    state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();
    ASSERT_TRUE(showsView(&windows.spotlightController()->panel(), "spotlight-root"));
    EXPECT_EQ(environment->calendarMarkOrder(), QStringList({"회사", "집"}))
        << "the floating input alone";
    windows.spotlightController()->closeSpotlight(QStringLiteral("test"));

    panel.openPanel();
    EXPECT_TRUE(showsView(&panel.panel(), "panel-root"));
    // Swaps the first two calendars and puts a new one between them, so neither the old order nor
    // one with the new entry appended would pass.
    loadCalendars(services, *state,
                  {calendarNamed("집"), calendarNamed("가족"), calendarNamed("회사")});
    EXPECT_EQ(environment->calendarMarkOrder(), QStringList({"집", "가족", "회사"}))
        << "the panel's reload";
}

// The panel's view is laid out at the panel's size while it is made, not at nothing first and
// anew once the window shows: before any show, its root fills the window and the month has room.
TEST(AppWindowsViews, ThePanelsViewIsMadeAtThePanelsSize) {
    PanelAndSpotlight app([](QQmlEngine&, AppState&) {});
    // Asking for the panel's window is enough to have its content made; it is not shown, as the
    // next line makes sure.
    VelmoranPanel& window = app.panel.panel();
    ASSERT_FALSE(window.isVisible());
    const QQuickItem* root = findItemNamed(window.contentItem(), QStringLiteral("panel-root"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->size(), QSizeF(window.size()));
    const QQuickItem* grid = findItemNamed(window.contentItem(), QStringLiteral("grid-slot"));
    ASSERT_NE(grid, nullptr);
    // The root could have the right size while its layout had not run. A month grid with height
    // shows that the space was also shared out inside.
    EXPECT_GT(grid->height(), 0);
}

// The marks of the open card follow the state in whichever window is made first: the app sets
// them before any view, not the panel's root view.
TEST(AppWindowsViews, OpenCardMarksFollowTheStateBeforeAnyPanel) {
    PanelAndSpotlight app([](QQmlEngine& engine, AppState& state) {
        // The callback is stored until the first view is made. Its captures refer to the engine
        // and state inside `app`, not to the lambda's parameters, so they stay valid after
        // `prepare` returns.
        beforeFirstView(engine, [&engine, &state] { markOpenCards(engine, state); });
    });
    auto& [services, state, panel, engine, views, notes, windows] = app;
    state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();
    ASSERT_TRUE(showsView(&windows.spotlightController()->panel(), "spotlight-root"));
    const int type = qmlTypeId("Velmoran.Views", 1, 0, "DetailMarks");
    ASSERT_GE(type, 0);
    const auto* marks = engine.singletonInstance<DetailMarks*>(type);
    ASSERT_NE(marks, nullptr);
    // Compares addresses: the marks must point at this very state although the panel has not been
    // opened.
    EXPECT_EQ(marks->app(), state.get()) << "the floating input alone";
    windows.spotlightController()->closeSpotlight(QStringLiteral("test"));

    panel.openPanel();
    EXPECT_TRUE(showsView(&panel.panel(), "panel-root"));
    EXPECT_EQ(marks->app(), state.get()) << "the panel keeps them";
}

// The launch leaves the views module's import to the first window: what waits for it runs once,
// before that window's view is made, whichever window it is, and the marks read the order then.
TEST(AppWindowsViews, WhatWaitsForTheFirstViewRunsOnceBeforeIt) {
    // Both variables stand before `app` because the stored callback writes to them when the first
    // window opens, long after the constructor has returned.
    int runs = 0;
    bool viewMadeBefore = false;
    PanelAndSpotlight app([&](QQmlEngine& engine, AppState& state) {
        beforeFirstView(engine, [&] {
            ++runs;
            // A quick item among the engine's children would mean that a view had been made before
            // the callback ran.
            viewMadeBefore = engine.findChild<QQuickItem*>() != nullptr;
            followCalendarMarkOrder(engine, state.schedule());
        });
    });
    auto& [services, state, panel, engine, views, notes, windows] = app;
    // The calendars load while nothing follows them yet. The order checked further down can only
    // be right if following also takes over the order that already exists, not just later changes.
    loadCalendars(services, *state, {calendarNamed("회사"), calendarNamed("집")});
    EXPECT_EQ(runs, 0) << "no window yet";

    state->settings().hotKeys()->service(GlobalKeyTarget::input).onPress()();
    ASSERT_TRUE(showsView(&windows.spotlightController()->panel(), "spotlight-root"));
    EXPECT_EQ(runs, 1) << "the floating input's view is the first";
    EXPECT_FALSE(viewMadeBefore);
    const int type = qmlTypeId("Velmoran.Views", 1, 0, "AccessibilityEnvironment");
    ASSERT_GE(type, 0);
    const auto* environment = engine.singletonInstance<AccessibilityEnvironment*>(type);
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->calendarMarkOrder(), QStringList({"회사", "집"}));
    windows.spotlightController()->closeSpotlight(QStringLiteral("test"));

    // The panel makes its own view on the same engine, and the callback must not run again for it.
    panel.openPanel();
    EXPECT_TRUE(showsView(&panel.panel(), "panel-root"));
    EXPECT_EQ(runs, 1) << "once per engine";
}

}  // namespace
}  // namespace velmoran
