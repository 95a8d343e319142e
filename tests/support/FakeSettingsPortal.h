// The desktop's settings portal on a test's private bus, as a desktop serves it: ReadAll over
// the keys it holds, and SettingChanged in the appearance namespace when the test changes one.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "desktopsettings/DesktopSettings.h"

namespace velmoran::testsupport {

using PortalSettingsTable = QMap<QString, QVariantMap>;  // a{sa{sv}}

class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakeSettingsPortal(QDBusConnection bus, PortalSettingsTable settings)
        : bus_(std::move(bus)), settings_(std::move(settings)) {
        qDBusRegisterMetaType<PortalSettingsTable>();
        using platform::PortalDesktopSettings;
        bus_.registerObject(PortalDesktopSettings::path, this, QDBusConnection::ExportAllSlots);
        bus_.registerService(PortalDesktopSettings::service);
    }

    // The appearance keys as the portal sends them: each value a variant.
    static QVariantMap appearance(uint scheme, uint contrast, uint motion) {
        return {{QStringLiteral("color-scheme"), QVariant::fromValue(QDBusVariant(scheme))},
                {QStringLiteral("contrast"), QVariant::fromValue(QDBusVariant(contrast))},
                {QStringLiteral("reduced-motion"), QVariant::fromValue(QDBusVariant(motion))}};
    }

    void change(const QString& key, const QVariant& value) {
        using platform::PortalDesktopSettings;
        QDBusMessage signal = QDBusMessage::createSignal(PortalDesktopSettings::path,
                                                         PortalDesktopSettings::interface,
                                                         QStringLiteral("SettingChanged"));
        signal << PortalDesktopSettings::appearanceNamespace << key
               << QVariant::fromValue(QDBusVariant(value));
        bus_.send(signal);
    }

public Q_SLOTS:
    PortalSettingsTable ReadAll(const QStringList& namespaces) {
        PortalSettingsTable answer;
        for (const QString& name : namespaces) {
            if (settings_.contains(name)) answer.insert(name, settings_.value(name));
        }
        return answer;
    }

private:
    QDBusConnection bus_;
    PortalSettingsTable settings_;
};

}  // namespace velmoran::testsupport
