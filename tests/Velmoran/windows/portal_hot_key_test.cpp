// The hot key through a fake desktop portal on a private session bus.
#include <gtest/gtest.h>

#include <future>

#include "CapturingLogSink.h"
#include "FakeShortcutsPortal.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
#include "windows/PortalHotKey.h"

namespace velmoran {
namespace {

using testsupport::spinUntil;
using namespace std::chrono_literals;

// Asked from a thread of its own while this one serves the fake, as the portal is another
// program for the app.
bool offered(const QDBusConnection& bus) {
    auto answer =
        std::async(std::launch::async, [bus] { return platform::PortalShortcuts::isOffered(bus); });
    spinUntil([&] { return answer.wait_for(0s) == std::future_status::ready; });
    return answer.get();
}

constexpr GlobalHotKeyCombo ctrlAltSpace{49, HotKeyModifier::ctrl | HotKeyModifier::alt};
constexpr GlobalHotKeyCombo superShiftK{40, HotKeyModifier::super | HotKeyModifier::shift};

class PortalHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid()) << "no private dbus-daemon";
        ASSERT_TRUE(portal.registerOn(bus.connect()));
        // Made once the portal is on the bus, as the app finds it at launch.
        key = std::make_unique<PortalHotKey>(1, bus.connect());
        key->setOnPress([this] { ++presses; });
    }

    testsupport::PrivateSessionBus bus;
    testsupport::FakeShortcutsPortal portal;
    const testsupport::ScopedLogCapture log;
    std::unique_ptr<PortalHotKey> key;
    int presses = 0;
};

TEST_F(PortalHotKeyTest, BindsThePreferredKeysAndPressesOnlyForItsOwnShortcut) {
    EXPECT_TRUE(offered(bus.connect()));
    ASSERT_TRUE(key->registerHotKey(ctrlAltSpace));
    spinUntil([&] { return log.messages().contains(QStringLiteral("hotkey registered")); });
    ASSERT_EQ(portal.bound.size(), 1u);
    const QString session = portal.bound[0].session;
    EXPECT_EQ(portal.bound[0].shortcut.id, QStringLiteral("input"));
    EXPECT_EQ(portal.bound[0].shortcut.options.value(QStringLiteral("preferred_trigger")),
              QStringLiteral("CTRL+ALT+space"));
    EXPECT_EQ(portal.bound[0].shortcut.options.value(QStringLiteral("description")),
              QStringLiteral("어느 앱에서나 이 키로 입력창을 열어요."));

    portal.activate(session, QStringLiteral("app"));  // not this key's shortcut
    portal.activate(session, QStringLiteral("input"));
    spinUntil([&] { return presses >= 1; });
    EXPECT_EQ(presses, 1);

    // A new key is bound in a new session; the old one is closed and reports no more.
    ASSERT_TRUE(key->registerHotKey(superShiftK));
    spinUntil([&] { return portal.bound.size() == 2; });
    EXPECT_EQ(portal.closed, QStringList{session});
    EXPECT_EQ(portal.bound[1].shortcut.options.value(QStringLiteral("preferred_trigger")),
              QStringLiteral("SHIFT+LOGO+k"));
    portal.activate(session, QStringLiteral("input"));
    portal.activate(portal.bound[1].session, QStringLiteral("input"));
    spinUntil([&] { return presses >= 2; });
    EXPECT_EQ(presses, 2);

    key->unregisterHotKey();
    spinUntil([&] { return portal.closed.size() == 2; });
    EXPECT_EQ(portal.closed.last(), portal.bound[1].session);
}

TEST_F(PortalHotKeyTest, ARefusalIsLoggedWithThePortalsResponse) {
    portal.bindResponse = 1;  // the user cancelled the compositor's dialog
    ASSERT_TRUE(key->registerHotKey(ctrlAltSpace));
    spinUntil(
        [&] { return log.messages().contains(QStringLiteral("hotkey not registered status=1")); });
    EXPECT_FALSE(key->registerHotKey({9999, HotKeyModifier::ctrl}))
        << "a key the portal cannot name";
}

TEST(PortalShortcuts, NotOfferedWithoutThePortal) {
    testsupport::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isValid());
    EXPECT_FALSE(offered(bus.connect()));
}

}  // namespace
}  // namespace velmoran
