/*
 * Tests the panel's controller and the panel window. The controller is driven directly or through
 * the requests it puts on the fake state, and results are read from its visibility and from the
 * state's steps, where an open leaves "open" and a close leaves "close:" with its reason. That
 * reason decides whether a pinned or waiting panel may close. Time moves by hand through a fake
 * scheduler, and outside clicks come from a virtual X display. The VelmoranPanel tests use the
 * window alone and set its callbacks themselves.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>

#include "CapturingLogSink.h"
#include "FakePanelAppHooks.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "XvfbServer.h"
#include "foundation/Preferences.h"
#include "pointer/OutsideClickWatcher.h"
#include "windows/PanelController.h"
#include "windows/VelmoranPanel.h"
#include "workspace/WorkspaceWatcher.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::FakePanelAppHooks;

class PanelControllerTest : public ::testing::Test {
protected:
    // These checks are here and not in a constructor because ASSERT macros need a function
    // returning void. A fatal failure in SetUp also keeps the test body from running without a
    // screen or a config home.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    }

    // Call this only after a size has been stored: it dereferences the optional, which is
    // undefined when empty.
    QSizeF storedSize() const { return *preferences.panelSizePreference(); }

    // The controller is built from preferences, state and scheduler, so it comes after them and is
    // destroyed before them. The config home is set up first, before the preferences are opened.
    testsupport::ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("panel.test")),
                            QStringLiteral("panel.test")};
    FakePanelAppHooks state;
    FakeScheduler scheduler;
    PanelController controller{preferences, state, scheduler};
};

TEST_F(PanelControllerTest, InstallsItsRequestsOnTheState) {
    // Fatal, because the next line calls this hook and could not do so if the controller had left
    // it empty.
    ASSERT_TRUE(state.requests.isPanelVisible);
    EXPECT_FALSE(state.requests.isPanelVisible());
    state.requests.showPanel();
    EXPECT_TRUE(state.requests.isPanelVisible());
    EXPECT_TRUE(controller.panel().isVisible());
    state.requests.closePanel(QStringLiteral("about"));
    EXPECT_FALSE(state.requests.isPanelVisible());
    EXPECT_EQ(state.steps, (QStringList{QStringLiteral("open"), QStringLiteral("close:about")}));
    state.requests.setAwaitingPermission(true);
    EXPECT_TRUE(controller.isAwaitingPermission());
}

TEST_F(PanelControllerTest, ThePanelAndItsViewAreMadeByTheFirstOpenAndKept) {
    int made = 0;
    controller.makeContent = [&made](VelmoranPanel& panel) {
        ++made;
        (new QQuickItem(panel.contentItem()))->setObjectName(QStringLiteral("root-view"));
    };
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(made, 0) << "nothing is made before the first open";

    controller.openPanel();
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(made, 1);
    EXPECT_NE(findItemNamed(controller.panel().contentItem(), QStringLiteral("root-view")),
              nullptr);
    // Closing hides the panel and keeps its content. The counter therefore stays at one over the
    // second open, where a rebuilt view would raise it to two.
    controller.closePanel(QStringLiteral("test"));
    controller.openPanel();
    EXPECT_EQ(made, 1) << "a later open shows the view made before";
}

// Made ahead, the panel and its view wait hidden at the size an open gives them (the one the
// user left); the open shows them without making another.
TEST_F(PanelControllerTest, APanelMadeAheadIsTheOneTheOpenShows) {
    // This size is within the limits, so it is not clamped, and the checks before and after the
    // open can both expect exactly 700 by 600. A default-sized panel would show up as 640 wide.
    preferences.defaults().setString(PreferenceKey::panelSize, QStringLiteral("{700, 600}"));
    int made = 0;
    controller.makeContent = [&made](VelmoranPanel& panel) {
        ++made;
        (new QQuickItem(panel.contentItem()))->setObjectName(QStringLiteral("root-view"));
    };
    controller.makePanelAhead();
    // The second call must find the panel already made and do nothing, or the counter would reach
    // two.
    controller.makePanelAhead();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(controller.hasView());
    EXPECT_FALSE(controller.isVisible());
    // Making the panel is not an open: the state must not hear of one until the panel is shown.
    EXPECT_TRUE(state.steps.isEmpty()) << state.steps.join(u' ').toStdString();
    const VelmoranPanel* window = &controller.panel();
    EXPECT_EQ(window->size(), QSize(700, 600));

    controller.openPanel();
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(made, 1) << "the open shows the view made ahead";
    EXPECT_EQ(&controller.panel(), window);
    EXPECT_EQ(controller.panel().size(), QSize(700, 600));
    EXPECT_EQ(state.steps, QStringList{QStringLiteral("open")});
}

TEST_F(PanelControllerTest, ToggleRightAfterAnAutomaticCloseIsIgnored) {
    controller.openPanel();
    controller.windowDidResignKey();
    ASSERT_FALSE(controller.isVisible());
    // At 200 ms after the automatic close a toggle is still ignored; at 200 + 100 = 300 ms it
    // opens the panel. Without this pause, a click that both takes the key away and toggles would
    // reopen the panel it had just closed.
    scheduler.advance(200ms);
    controller.togglePanel();
    EXPECT_FALSE(controller.isVisible());
    scheduler.advance(100ms);
    controller.togglePanel();
    EXPECT_TRUE(controller.isVisible());
    controller.togglePanel();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(state.steps.last(), u"close:statusItem");
}

TEST_F(PanelControllerTest, PinMatrix) {
    struct Case {
        const char* reason;
        bool closes;
        bool unpins;
    };
    // Closes that merely follow from the user turning elsewhere leave a pinned panel open. The
    // status item, Escape and the context menu close it and keep the pin for the next open; a
    // screen change closes it and also clears the pin.
    const std::vector<Case> cases{
        {"outsideClick", false, false}, {"resignKey", false, false},
        {"spaceChange", false, false},  {"appDeactivate", false, false},
        {"openSettings", false, false}, {"about", false, false},
        {"spotlight", false, false},    {"statusItem", true, false},
        {"esc", true, false},           {"contextMenu", true, false},
        {"screenChange", true, true},
    };
    for (const Case& c : cases) {
        state.pinned = true;
        controller.openPanel();
        controller.closePanel(QString::fromLatin1(c.reason));
        EXPECT_EQ(controller.isVisible(), !c.closes) << c.reason;
        EXPECT_EQ(state.pinned, !c.unpins) << c.reason;
        controller.closePanel(QStringLiteral("test"));
        state.pinned = false;
    }
}

TEST_F(PanelControllerTest, AwaitingPermissionKeepsThePanelOnLossOfKeyOnly) {
    controller.openPanel();
    // While a permission prompt is awaited, losing the key must not close the panel, since the
    // prompt itself can take the key. The flag does not hold back other reasons: the spaceChange
    // below still closes.
    state.requests.setAwaitingPermission(true);
    controller.windowDidResignKey();
    EXPECT_TRUE(controller.isVisible());
    controller.closePanel(QStringLiteral("spaceChange"));
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(PanelControllerTest, EscapeClosesUnlessTheStateConsumesIt) {
    controller.openPanel();
    // On cancel the state is asked first and may use up Escape for something of its own. The panel
    // closes with reason "esc" when the state declines.
    state.escapeConsumed = true;
    controller.panel().onCancel();
    EXPECT_TRUE(controller.isVisible());
    state.escapeConsumed = false;
    controller.panel().onCancel();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(state.steps.last(), u"close:esc");
}

TEST_F(PanelControllerTest, WheelAndLeftoverModifiedKeysReachTheState) {
    controller.openPanel();
    VelmoranPanel& panel = controller.panel();
    // An angle delta of 120 is one notch of a common wheel. The pixel delta is left empty, as with
    // a plain mouse.
    QWheelEvent wheel(QPointF(1, 1), panel.mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    EXPECT_EQ(state.wheels, 1);

    QKeyEvent plain(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, QStringLiteral("j"));
    QCoreApplication::sendEvent(&panel, &plain);
    EXPECT_EQ(state.navigationKeys, 0) << "a key without a modifier is not a navigation key";
    QKeyEvent withAlt(QEvent::KeyPress, Qt::Key_J, Qt::AltModifier, QStringLiteral("j"));
    QCoreApplication::sendEvent(&panel, &withAlt);
    EXPECT_EQ(state.navigationKeys, 1);
}

TEST_F(PanelControllerTest, OpensUnderTheAnchorWithinTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect visible = screen->availableGeometry();
    controller.anchorProvider = [&]() -> std::optional<StatusItemAnchor> {
        // The icon sits close to the right edge, so a panel centred under it would run off the
        // screen and has to be pushed left until 8 remain free.
        return StatusItemAnchor{QRectF(visible.right() - 30, visible.top(), 24, 24), screen};
    };
    // Both stored values are out of range: the width of 400 is raised to 560, and the height of
    // 2000 is cut to 900 or to the room below the icon if that is less. With 800 available, the
    // room is 800 - 24 - 10 - 8 = 758.
    preferences.defaults().setString(PreferenceKey::panelSize, QStringLiteral("{400, 2000}"));
    controller.openPanel();
    const QRect frame = controller.panel().geometry();
    EXPECT_EQ(frame.top(), visible.top() + 24 + 10);
    // Written as x plus width because QRect::right() is one less than that sum.
    EXPECT_EQ(frame.x() + frame.width(), visible.x() + visible.width() - 8);
    EXPECT_EQ(frame.width(), 560);
    EXPECT_EQ(frame.height(), std::min(900, visible.height() - 24 - 10 - 8));
}

// Presses come from a virtual X server clicked by xdotool; where the pointer was is told to
// the controller, as the offscreen panel has no place on that display.
TEST_F(PanelControllerTest, AClickOutsideTheAppsWindowsClosesAsOutsideClick) {
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const auto watcher = platform::OutsideClickWatcher::open(server.display().toLatin1());
    ASSERT_NE(watcher, nullptr);
    QSignalSpy pressed(watcher.get(), &platform::OutsideClickWatcher::pressed);
    QPointF pointer;
    controller.outsideClicks.watcher = watcher.get();
    // The lambda reads the variable by reference, so setting pointer before a click decides where
    // the controller believes that click fell.
    controller.outsideClicks.pointerPosition = [&] { return pointer; };
    const auto click = [&] {
        const QString failure = testsupport::xdotool(server.display(), {"click", "1"});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    };

    controller.openPanel();
    EXPECT_TRUE(watcher->isListening());
    pointer = QRectF(controller.panel().geometry()).center();
    click();
    // Waits until the press has really arrived. Checking visibility sooner would prove nothing, as
    // the panel would still be open simply because the click had not been handled.
    testsupport::spinUntil([&] { return pressed.count() == 1; });
    EXPECT_TRUE(controller.isVisible()) << "a click on the panel is the panel's";

    pointer = QPointF(-1000, -1000);  // the desktop, away from every window of the app
    click();
    // Here the close itself is awaited, since the press reaches the controller through the event
    // loop some time after xdotool returns.
    testsupport::spinUntil([&] { return !controller.isVisible(); });
    EXPECT_EQ(state.steps.last(), QStringLiteral("close:outsideClick"));
    EXPECT_FALSE(watcher->isListening()) << "a closed panel listens no more";
}

TEST_F(PanelControllerTest, DraggingOnlyTheWidthSavesItWithTheStoredHeight) {
    controller.openPanel();
    // The size at this call is the start that the end of the resize is compared with, so it has to
    // come before the resize for the drag to be noticed.
    controller.windowWillStartLiveResize();
    const QSize before = controller.panel().size();
    controller.panel().resize(before.width() + 61, before.height());
    controller.windowDidEndLiveResize();
    // Nothing was stored before, so the height not dragged is saved as the default 694, not as the
    // height on screen, which can be lower on a short screen.
    EXPECT_EQ(storedSize(), QSizeF(before.width() + 61, 694));
}

TEST_F(PanelControllerTest, ResetWhileHiddenOnlyForgetsTheSize) {
    preferences.defaults().setString(PreferenceKey::panelSize, QStringLiteral("{700, 700}"));
    controller.resetPanelToDefaultSize();
    // The reset removes the stored value and does not write the default in its place, so the
    // preference reads as empty. It must work without a panel and must not show one.
    EXPECT_FALSE(preferences.panelSizePreference());
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(PanelControllerTest, CloseLogsItsReason) {
    // The capture starts before the open, so the open's line with the frame is the first message
    // and the close's comes after it.
    const testsupport::ScopedLogCapture log;
    controller.openPanel();
    controller.closePanel(QStringLiteral("esc"));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("close reason=esc")));
    EXPECT_TRUE(log.messages().first().startsWith(u"open frame="));
}

TEST(VelmoranPanel, FramelessToolAboveOthers) {
    VelmoranPanel panel(QRect(0, 0, 640, 694));
    EXPECT_TRUE(panel.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel.flags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt's window types share bits, so the type is compared under its mask. testFlag(Qt::Tool)
    // would be true for a splash screen as well.
    EXPECT_EQ(panel.flags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(panel.objectName(), u"velmoran-panel");
    // The three points lie 2 from the left edge, 2 from both the right and the bottom edge, and 2
    // from the top. The corner gives both edges, and the top gives none, so the panel cannot be
    // resized from there.
    EXPECT_EQ(panel.resizeEdgesAt({2, 300}), Qt::LeftEdge);
    EXPECT_EQ(panel.resizeEdgesAt({638, 692}), Qt::RightEdge | Qt::BottomEdge);
    EXPECT_EQ(panel.resizeEdgesAt({320, 2}), Qt::Edges());
    // Outside a live resize, frames pass unchanged.
    panel.lockedTop = 0;
    // The frame tested below spans x 0 to 10 and so lies outside this area, which starts at 100.
    // If the limits were applied without a live resize, it would be moved.
    panel.allowedRect = QRectF(100, 0, 100, 100);
    EXPECT_EQ(panel.constrainedFrame(QRect(0, 50, 10, 10), QRect(0, 0, 640, 694)),
              QRect(0, 50, 10, 10));
}

TEST(VelmoranPanel, RoutesScrollsAndKeys) {
    VelmoranPanel panel(QRect(0, 0, 640, 694));
    panel.show();
    std::optional<QPointF> scrolled;
    panel.onScroll = [&](QWheelEvent*, QPointF at) {
        scrolled = at;
        return true;
    };
    QWheelEvent wheel(QPointF(1, 1), panel.mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    ASSERT_TRUE(scrolled);
    // The event is at (1, 1), whose manhattan length is 1 + 1 = 2, so the callback must get the
    // position within the panel.
    EXPECT_LE(scrolled->manhattanLength(), 2);

    // Escape without onCancel does nothing; with it, it cancels.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &escape);
    int cancels = 0;
    panel.onCancel = [&] { ++cancels; };
    QCoreApplication::sendEvent(&panel, &escape);
    EXPECT_EQ(cancels, 1);

    // onDetailKey sees every key first and may keep it.
    panel.onDetailKey = [](QKeyEvent* event) { return event->key() == Qt::Key_Escape; };
    QCoreApplication::sendEvent(&panel, &escape);
    // Still one: onDetailKey returned true for Escape, which stops the key before it reaches
    // onCancel.
    EXPECT_EQ(cancels, 1);
}

// With Ctrl held the window system may send a control character or nothing as the text. Ctrl with
// the left bracket gives 0x1b, the same text as Escape, so the result has to come from the key, or
// the two could not be told apart. Shift is dropped too: Shift+O gives "o".
TEST(VelmoranPanel, ShortcutCharactersAreTheKeysOwnUnderCtrl) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;  // as the window system sends it
        QString characters;
    } cases[] = {
        {Qt::Key_O, Qt::ControlModifier, QString(QChar(0x0f)), QStringLiteral("o")},
        {Qt::Key_BracketLeft, Qt::ControlModifier, QString(QChar(0x1b)), QStringLiteral("[")},
        {Qt::Key_D, Qt::ControlModifier, QString(), QStringLiteral("d")},
        {Qt::Key_O, Qt::ShiftModifier, QStringLiteral("O"), QStringLiteral("o")},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b)), QString(QChar(0x1b))},
        {Qt::Key_Left, Qt::NoModifier, QString(), QString()},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        // The expected value is wrapped in an optional on purpose: an arrow key must give an empty
        // string, which differs from nullopt.
        EXPECT_EQ(unmodifiedCharacters(&event), std::optional<QString>(c.characters)) << c.key;
    }
}

}  // namespace
}  // namespace velmoran
