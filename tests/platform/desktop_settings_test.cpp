/*
 * Checks that PortalDesktopSettings turns the settings portal's D-Bus answers into
 * DesktopPreferences. Each test has a private bus with a fake portal on it or none. The first
 * reading and later changes arrive through the event loop, so the tests wait for the changed
 * signal before they look at the preferences.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "FakeSettingsPortal.h"
#include "PrivateSessionBus.h"
#include "desktopsettings/DesktopSettings.h"

namespace velmoran::platform {
namespace {

using testsupport::FakeSettingsPortal;
using testsupport::PrivateSessionBus;
using Scheme = DesktopPreferences::ColorScheme;

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isValid()) << "no dbus-daemon"; }
    PrivateSessionBus bus;
};

TEST_F(DesktopSettingsTest, ReadsThePortalAndFollowsItsChanges) {
    // The portal is on the bus before the settings object asks for its values.
    FakeSettingsPortal portal(bus.connect(), {{PortalDesktopSettings::appearanceNamespace,
                                               FakeSettingsPortal::appearance(1, 1, 0)},
                                              {QStringLiteral("org.gnome.desktop.interface"), {}}});
    PortalDesktopSettings settings(bus.connect());
    // Connected before the event loop runs, so the signal for the first answer is counted too.
    QSignalSpy changed(&settings, &DesktopSettings::changed);
    EXPECT_EQ(settings.preferences(), DesktopPreferences{});  // not answered yet
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(settings.preferences(), (DesktopPreferences{Scheme::dark, true, false}));

    portal.change(QStringLiteral("reduced-motion"), 1u);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(settings.preferences().reduceMotion);

    // Unknown values read as no preference; an equal value changes nothing.
    portal.change(QStringLiteral("color-scheme"), 7u);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(settings.preferences().colorScheme, Scheme::noPreference);
    // Contrast is 1 already, so this must not signal; the wait below is ended by the color scheme
    // that follows.
    portal.change(QStringLiteral("contrast"), 1u);
    portal.change(QStringLiteral("color-scheme"), 2u);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(settings.preferences(), (DesktopPreferences{Scheme::light, true, true}));
    // First reading, reduced motion, scheme 7 and scheme 2 make four; a signal for the equal
    // contrast would make five.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(DesktopSettingsTest, NoPortalMeansNoPreference) {
    PortalDesktopSettings settings(bus.connect());
    QSignalSpy changed(&settings, &DesktopSettings::changed);
    // Silence is the expected result, so a passing run spends the full half second here.
    EXPECT_FALSE(changed.wait(500));
    EXPECT_EQ(settings.preferences(), DesktopPreferences{});
    InertDesktopSettings inert;
    EXPECT_EQ(inert.preferences(), DesktopPreferences{});
}

}  // namespace
}  // namespace velmoran::platform
