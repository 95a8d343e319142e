// The desktop's appearance and accessibility preferences: its colour scheme, whether it asks
// for higher contrast and whether it asks for reduced motion. The system variant reads the
// settings portal (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance)
// and follows its changes; the inert one reports no preference at all. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

#include "desktopsettings/DesktopPreferences.h"

namespace velmoran::platform {

class DesktopSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual DesktopPreferences preferences() const = 0;

Q_SIGNALS:
    // The preferences differ from what they were.
    void changed();
};

class PortalDesktopSettings final : public DesktopSettings {
    Q_OBJECT
public:
    // Asks the portal at once, without waiting: until the answer comes, and wherever no
    // portal answers, the preferences are "no preference".
    explicit PortalDesktopSettings(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);

    [[nodiscard]] DesktopPreferences preferences() const override { return preferences_; }

    // The portal's service, object and interface.
    static const QString service;
    static const QString path;
    static const QString interface;
    // The namespace of the keys read: color-scheme, contrast and reduced-motion (u each).
    static const QString appearanceNamespace;

private Q_SLOTS:
    void onSettingChanged(const QString& settingsNamespace, const QString& key,
                          const QDBusVariant& value);

private:
    void apply(const QString& key, const QVariant& value, DesktopPreferences& into) const;
    void update(const DesktopPreferences& preferences);

    QDBusConnection bus_;
    DesktopPreferences preferences_;
};

class InertDesktopSettings final : public DesktopSettings {
    Q_OBJECT
public:
    using DesktopSettings::DesktopSettings;
    [[nodiscard]] DesktopPreferences preferences() const override { return {}; }
};

}  // namespace velmoran::platform
