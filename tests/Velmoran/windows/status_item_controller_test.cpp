/*
 * Runs a status item, its controller and its panel on a private session bus, with a stub watcher
 * to register with and a fake scheduler for time. A test acts as a desktop host would, by
 * activating the item, opening its menu or clicking an entry, or it calls the controller directly.
 * It then reads back what the item publishes (label, icon, menu) and what the fake hooks recorded.
 * Delays pass only through the scheduler's advance, while registration and calls over the bus need
 * the real event loop.
 */
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QGuiApplication>
#include <QScreen>

#include "CapturingLogSink.h"
#include "DBusMenuClient.h"
#include "FakePanelAppHooks.h"
#include "PrivateSessionBus.h"
#include "ScopedConfigHome.h"
#include "SpinUntil.h"
#include "StatusItemRig.h"
#include "StubStatusNotifierWatcher.h"
#include "foundation/BundleInfo.h"
#include "foundation/Preferences.h"
#include "statusitem/StatusNotifierItem.h"
#include "windows/StatusItemController.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::FakePanelAppHooks;

// Members are built in declaration order, and the fixture depends on it: the bus comes before the
// connections taken from it, and the rig before the references that bind to its parts.
class StatusItemControllerTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, which a check in a constructor could
    // not do. Both optional menu entries start switched off, so a test that wants them turns them
    // on itself.
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        // The rig, and the item in it, is already built when the watcher registers, so a test that
        // needs the registration has to wait for it.
        ASSERT_TRUE(watcher.registerOn(desktop));
        controller.feedbackEnabled = [] { return false; };
        controller.updatesEnabled = [] { return false; };
    }

    // Separators become a dash instead of being dropped, so an index in this list is the entry's
    // position in the menu. An entry without a "type" property compares unequal to "separator" and
    // gives its label.
    QStringList menuLabels() {
        QStringList labels;
        for (const QVariant& child : item.menuLayout().children) {
            const auto node = child.value<platform::DBusMenuLayoutItem>();
            labels << (node.properties.value(QStringLiteral("type")).toString() == u"separator"
                           ? QStringLiteral("–")
                           : node.properties.value(QStringLiteral("label")).toString());
        }
        return labels;
    }
    // A missing "enabled" property gives an invalid QVariant, which reads as false, so the entry
    // has to say outright that it is enabled for this to be true.
    bool resetEnabled() {
        return item.menuEntryProperties(StatusItemController::resetSize)
            .value(QStringLiteral("enabled"))
            .toBool();
    }
    // Id 0 is the root of the menu. This is the notice a host gives before it shows the menu, and
    // the tests read entries that can change only after it.
    void showMenu() { item.menuAboutToShow(0); }

    // Declared first, so the temporary config folder is in place before the rig's preferences are
    // built and goes away after them.
    testsupport::ScopedConfigHome home;
    testsupport::PrivateSessionBus bus;
    QDBusConnection desktop = bus.connect();
    testsupport::StubStatusNotifierWatcher watcher;
    testsupport::StatusItemRig rig{bus.connect(), QStringLiteral("status.test")};
    Preferences& preferences = rig.preferences;
    testsupport::FakePanelAppHooks& state = rig.state;
    FakeScheduler& scheduler = rig.scheduler;
    PanelController& panel = rig.panel;
    platform::StatusNotifierItem& item = rig.item;
    StatusItemController& controller = rig.controller;
};

TEST_F(StatusItemControllerTest, RegistersAndActivateTogglesThePanel) {
    // Registration finishes through the event loop. Without this wait the watcher's list could
    // still be empty.
    testsupport::spinUntil([&] { return item.isRegistered(); });
    EXPECT_EQ(watcher.items, QStringList{item.serviceName()});
    const auto activate = [&] {
        QDBusMessage m = QDBusMessage::createMethodCall(
            item.serviceName(), platform::StatusNotifierItem::itemPath,
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        m.setArguments({100, 10});
        // The item lives on this same thread. BlockWithGui keeps the event loop running while it
        // waits, so the item can answer; a plain blocking call would hold up the very thread that
        // has to reply. The wait ends after 5000 ms at the latest.
        desktop.call(m, QDBus::BlockWithGui, 5000);
    };
    activate();
    EXPECT_TRUE(panel.isVisible());
    activate();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(state.steps.last(), u"close:statusItem");
}

TEST_F(StatusItemControllerTest, MenuWithoutUpdatesAndFeedback) {
    // The panel is opened first so that showing the menu has something to close.
    panel.openPanel();
    showMenu();
    EXPECT_FALSE(panel.isVisible()) << "the menu closes the panel first";
    EXPECT_EQ(state.steps.last(), u"close:contextMenu");
    const QString name = appDisplayName();
    EXPECT_EQ(
        menuLabels(),
        (QStringList{name + QStringLiteral(" 정보"), QStringLiteral("–"), QStringLiteral("설정…"),
                     QStringLiteral("기본 크기로 되돌리기"), QStringLiteral("처음 안내 보기"),
                     QStringLiteral("–"), name + QStringLiteral(" 종료")}));

    // The two callbacks are asked again at the next showing, with no new controller. The update
    // entry then takes index 1 and pushes the separator to 2, settings to 3, reset to 4 and the
    // guide to 5, which puts the bug report at 6.
    controller.feedbackEnabled = [] { return true; };
    controller.updatesEnabled = [] { return true; };
    showMenu();
    EXPECT_EQ(menuLabels().at(1), QStringLiteral("업데이트 확인…"));
    EXPECT_EQ(menuLabels().at(6), QStringLiteral("버그 신고…"));
}

// The keys go out under the protocol's names, which GTK hosts read; Qt's menus take "," in
// place of "comma" and show no key for it (README, what Linux does not do).
TEST_F(StatusItemControllerTest, GtkHostsShowTheMenusKeys) {
    // Reads one entry's key through a separate menu client. No output would also give an empty
    // string, so the finish and exit code are checked here; otherwise a client that failed would
    // pass as an entry with no key.
    const auto accel = [&](int id) {
        const testsupport::DBusMenuClientRun run =
            testsupport::runDBusMenuClient(bus, item.serviceName(), {"accel", QString::number(id)});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return run.lines.value(0).value(QStringLiteral("accel")).toString();
    };
    EXPECT_EQ(accel(StatusItemController::settings), QStringLiteral("Ctrl+,"));
    EXPECT_EQ(accel(StatusItemController::quit), QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(accel(StatusItemController::welcomeGuide), QString()) << "no key";
}

TEST_F(StatusItemControllerTest, ResetIsEnabledOnlyForACustomSize) {
    // The order matters, because each stored size stays for the next round and the null case,
    // which writes nothing, must run before anything is stored. A width of 640.3 leaves reset
    // disabled while 641 enables it, so a stored size is not custom merely because it exists.
    const std::vector<std::pair<const char*, bool>> cases{
        {nullptr, false}, {"{640.3, 694}", false}, {"{641, 694}", true}};
    for (const auto& [stored, enabled] : cases) {
        if (stored) {
            preferences.defaults().setString(PreferenceKey::panelSize, QString::fromLatin1(stored));
        }
        showMenu();
        EXPECT_EQ(resetEnabled(), enabled) << (stored ? stored : "none");
    }
    int chosen = 0;
    controller.onSettings = [&] { ++chosen; };
    // The last case left {641, 694} stored, so the reset click has a real size to remove. The
    // count staying at 1 shows that each click reaches its own action.
    item.menuEvent(StatusItemController::settings, QStringLiteral("clicked"));
    item.menuEvent(StatusItemController::resetSize, QStringLiteral("clicked"));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(preferences.panelSizePreference());
}

TEST_F(StatusItemControllerTest, SameStatusTextTwiceLogsOnce) {
    const testsupport::ScopedLogCapture log;
    controller.updateStatusText(state.shownText);
    controller.updateStatusText(state.shownText);
    // The count matches whole messages, so the second, equal update must add no further line. The
    // line gives the mode and the length of the text, not the text itself.
    EXPECT_EQ(log.messages().count(QStringLiteral("status text mode=time length=9")), 1);
    EXPECT_EQ(item.label(), state.shownText.text);
    EXPECT_EQ(controller.accessibilityLabel(),
              appDisplayName() + QStringLiteral(", 진행 중, 5분 남음"));
    // Occluded text blanks the label, leaving the icon alone.
    controller.updateStatusText(state.occludedText);
    EXPECT_EQ(item.label(), QString());
}

TEST_F(StatusItemControllerTest, AccessibilityLabelNamesTheDay) {
    // No status text has been set yet, so the label falls back to the date after the app's name.
    EXPECT_EQ(controller.accessibilityLabel(),
              appDisplayName() + QStringLiteral(", 3월 2일 월요일"));
    EXPECT_EQ(item.iconPixmaps().size(), 2);
    EXPECT_EQ(item.iconPixmaps().at(1).width, 36);
}

// The clock reads 0 s when the item hides, 0.5 s when it shows, and 1.5 s when the text returns.
// It hides again at 4.5 s, only 3 s after the text came back, so the controller stops trying.
// Showing the item no longer helps from then on; a state change clears the block, and the text is
// back 1 s later.
TEST_F(StatusItemControllerTest, OcclusionTimeline) {
    // With no forced value, the reports given to occlusionChanged decide whether the text shows.
    controller.attachTicker(std::nullopt);
    controller.occlusionChanged(false);
    EXPECT_TRUE(state.occluded) << "hidden: icon alone";
    scheduler.advance(500ms);
    controller.occlusionChanged(true);
    // The steps of 999 ms and 1 ms pin the delay to exactly one second, counted from the moment
    // the item shows, not from when it was hidden.
    scheduler.advance(999ms);
    EXPECT_TRUE(state.occluded);
    scheduler.advance(1ms);
    EXPECT_FALSE(state.occluded) << "the text returns 1.0 s after the item shows again";
    EXPECT_EQ(item.label(), state.shownText.text);

    scheduler.advance(3s);
    controller.occlusionChanged(false);
    EXPECT_TRUE(state.occluded);
    EXPECT_TRUE(controller.restorePolicy().isGivenUp) << "hidden again within 5 s";
    controller.occlusionChanged(true);
    scheduler.advance(2s);
    EXPECT_TRUE(state.occluded) << "given up: the icon stays";

    state.onStateChange();
    EXPECT_FALSE(controller.restorePolicy().isGivenUp);
    scheduler.advance(1s);
    EXPECT_FALSE(state.occluded) << "the ticker's state change tries the text again";
}

TEST_F(StatusItemControllerTest, ForcedOcclusionIgnoresTheSource) {
    // A forced value takes effect on attaching, with one refresh. The 2 s below are longer than
    // the 1 s restore delay, so a restore that was wrongly started would show up.
    controller.attachTicker(true);
    EXPECT_TRUE(state.occluded);
    EXPECT_EQ(state.refreshes, 1);
    controller.occlusionChanged(true);
    scheduler.advance(2s);
    EXPECT_TRUE(state.occluded);
}

TEST_F(StatusItemControllerTest, AnchorOnlyNearAnEdgeOfTheScreen) {
    // The points are offsets from the screen's own corner, so the cases also hold where the
    // primary screen does not start at 0,0.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        QPoint activation;
        std::optional<QRectF> anchor;
    };
    // The icon is taken as a 24 by 24 square centred on the activation point: x 300 gives a left
    // edge of 288, and y 12 a top of 0. At y 1 the top would be -11 and is moved to the screen's
    // edge. At y 112 the point is too far from an edge to be a panel icon, so there is no anchor
    // at all.
    const std::vector<Case> cases{
        {QPoint(screen.x() + 300, screen.y() + 12), QRectF(screen.x() + 288, screen.y(), 24, 24)},
        // Closer to the top edge than half an icon: the icon sits on the screen's top.
        {QPoint(screen.x() + 100, screen.y() + 10), QRectF(screen.x() + 88, screen.y(), 24, 24)},
        {QPoint(screen.x() + 100, screen.y() + 1), QRectF(screen.x() + 88, screen.y(), 24, 24)},
        {QPoint(screen.x() + 300, screen.y() + 112), std::nullopt},
    };
    for (const Case& c : cases) {
        // Activation toggles the panel, so it is closed again to let the next case open it. The
        // anchor is read after that, which shows that the activation point outlasts the panel.
        item.activate(c.activation);
        panel.closePanel(QStringLiteral("test"));
        const std::optional<StatusItemAnchor> anchor = controller.statusItemAnchor();
        // This must stop the test on a mismatch, because the expected anchor is dereferenced
        // below.
        ASSERT_EQ(anchor.has_value(), c.anchor.has_value()) << c.activation.y();
        if (anchor) {
            EXPECT_EQ(anchor->iconRect, *c.anchor);
        }
    }
    // No activation point: no icon, on the primary screen, so the panel takes its top right.
    item.activate(QPoint(0, 0));
    // Differs from the far-away case above, which gives no anchor: here there is one, holding a
    // screen but no icon rectangle.
    const std::optional<StatusItemAnchor> unknown = controller.statusItemAnchor();
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->iconRect);
    EXPECT_EQ(unknown->screen, QGuiApplication::primaryScreen());
}

// Hosts get the symbolic icon of the style from the shipped folder, beside the images; with
// no folder, the images alone.
TEST_F(StatusItemControllerTest, TheIconNamesItsSymbolicIconWhereOneIsShipped) {
    EXPECT_EQ(item.iconName(), QString());
    controller.iconThemePath = QStringLiteral("/opt/velmoran/icons");
    // The calendar style has no symbolic icon, so its name is empty while the folder is still
    // published. It runs last, which also checks that the moon's name is cleared and not left
    // behind.
    const std::vector<std::pair<MenuBarIconStyle, const char*>> cases{
        {MenuBarIconStyle::moonFull, "velmoran-moon-full-symbolic"},
        {MenuBarIconStyle::moon, "velmoran-moon-symbolic"},
        {MenuBarIconStyle::calendar, ""}};
    for (const auto& [style, name] : cases) {
        controller.iconStyle = style;
        controller.updateStatusIcon();
        EXPECT_EQ(item.iconName(), QString::fromLatin1(name)) << rawValue(style).toStdString();
        EXPECT_EQ(item.iconThemePath(), QStringLiteral("/opt/velmoran/icons"));
        EXPECT_EQ(item.iconPixmaps().size(), 2) << "the images stay for hosts that take no name";
    }
}

}  // namespace
}  // namespace velmoran
