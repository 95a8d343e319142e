#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "PrivateSessionBus.h"
#include "desktopsettings/DesktopSettings.h"

namespace velmoran::platform {
namespace {

using testsupport::PrivateSessionBus;
using Scheme = DesktopPreferences::ColorScheme;
using SettingsTable = QMap<QString, QVariantMap>;

// The settings portal as a desktop serves it: ReadAll over the keys it holds, and
// SettingChanged when one changes.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakePortal(QDBusConnection bus, SettingsTable settings)
        : bus_(std::move(bus)), settings_(std::move(settings)) {
        qDBusRegisterMetaType<SettingsTable>();
        bus_.registerObject(PortalDesktopSettings::path, this, QDBusConnection::ExportAllSlots);
        bus_.registerService(PortalDesktopSettings::service);
    }

    void change(const QString& key, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(PortalDesktopSettings::path,
                                                         PortalDesktopSettings::interface,
                                                         QStringLiteral("SettingChanged"));
        signal << PortalDesktopSettings::appearanceNamespace << key
               << QVariant::fromValue(QDBusVariant(value));
        bus_.send(signal);
    }

public Q_SLOTS:
    SettingsTable ReadAll(const QStringList& namespaces) {
        SettingsTable answer;
        for (const QString& name : namespaces) {
            if (settings_.contains(name)) answer.insert(name, settings_.value(name));
        }
        return answer;
    }

private:
    QDBusConnection bus_;
    SettingsTable settings_;
};

QVariantMap appearance(uint scheme, uint contrast, uint motion) {
    // The portal sends each value as a variant.
    return {{QStringLiteral("color-scheme"), QVariant::fromValue(QDBusVariant(scheme))},
            {QStringLiteral("contrast"), QVariant::fromValue(QDBusVariant(contrast))},
            {QStringLiteral("reduced-motion"), QVariant::fromValue(QDBusVariant(motion))}};
}

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isValid()) << "no dbus-daemon"; }
    PrivateSessionBus bus;
};

TEST_F(DesktopSettingsTest, ReadsThePortalAndFollowsItsChanges) {
    FakePortal portal(bus.connect(),
                      {{PortalDesktopSettings::appearanceNamespace, appearance(1, 1, 0)},
                       {QStringLiteral("org.gnome.desktop.interface"), {}}});
    PortalDesktopSettings settings(bus.connect());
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
    portal.change(QStringLiteral("contrast"), 1u);
    portal.change(QStringLiteral("color-scheme"), 2u);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(settings.preferences(), (DesktopPreferences{Scheme::light, true, true}));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(DesktopSettingsTest, NoPortalMeansNoPreference) {
    PortalDesktopSettings settings(bus.connect());
    QSignalSpy changed(&settings, &DesktopSettings::changed);
    EXPECT_FALSE(changed.wait(500));
    EXPECT_EQ(settings.preferences(), DesktopPreferences{});
    InertDesktopSettings inert;
    EXPECT_EQ(inert.preferences(), DesktopPreferences{});
}

}  // namespace
}  // namespace velmoran::platform

#include "desktop_settings_test.moc"
