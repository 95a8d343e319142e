/*
 * Mirrors the desktop's appearance preferences in memory, filled by one asynchronous D-Bus read
 * and then by change signals. Both paths copy the stored preferences, let apply translate keys
 * into that copy, and hand it to update, which stores it and signals when something differs. A
 * failed read leaves the stored value as it was, and without a bus connection neither path is set
 * up.
 */
#include "desktopsettings/DesktopSettings.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace velmoran::platform {
namespace {

using SettingsTable = QMap<QString, QVariantMap>;  // a{sa{sv}}

// A value the portal sends as a variant, possibly wrapped once more.
QVariant unwrapped(QVariant value) {
    // Strips as many variant layers as there are, so a doubly wrapped number reads the same as a
    // bare one.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

// The u of the key; unknown values and other types read as 0 (no preference).
uint preferenceCode(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    // The type check is strict: a signed 1 or the text "1" gives 0, not 1.
    return plain.userType() == QMetaType::UInt ? plain.toUInt() : 0;
}

}  // namespace

const QString PortalDesktopSettings::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalDesktopSettings::path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalDesktopSettings::interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString PortalDesktopSettings::appearanceNamespace =
    QStringLiteral("org.freedesktop.appearance");

PortalDesktopSettings::PortalDesktopSettings(const QDBusConnection& bus, QObject* parent)
    : DesktopSettings(parent), bus_(bus) {
    // QtDBus can turn the reply into the nested map once its type is registered, so this precedes
    // the call.
    qDBusRegisterMetaType<SettingsTable>();
    if (!bus_.isConnected()) return;
    // Subscribed before the read is sent, so a change made while the answer is under way is not
    // missed.
    bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage readAll =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("ReadAll"));
    readAll << QStringList{appearanceNamespace};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(readAll), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<SettingsTable> reply = *call;
                if (reply.isError()) return;  // no portal: no preference
                // Starts from the current preferences, so a key missing from the answer keeps its
                // value, and one update at the end gives at most one signal.
                DesktopPreferences read = preferences_;
                const QVariantMap keys = reply.value().value(appearanceNamespace);
                for (auto it = keys.begin(); it != keys.end(); ++it) {
                    apply(it.key(), it.value(), read);
                }
                update(read);
            });
}

void PortalDesktopSettings::apply(const QString& key, const QVariant& value,
                                  DesktopPreferences& into) const {
    const uint code = preferenceCode(value);
    if (key == QLatin1String("color-scheme")) {
        // 1 is dark and 2 is light; 0 or an unknown code such as 7 falls back to no preference.
        into.colorScheme = code == 1   ? DesktopPreferences::ColorScheme::dark
                           : code == 2 ? DesktopPreferences::ColorScheme::light
                                       : DesktopPreferences::ColorScheme::noPreference;
    } else if (key == QLatin1String("contrast")) {
        into.increaseContrast = code == 1;
    } else if (key == QLatin1String("reduced-motion")) {
        into.reduceMotion = code == 1;
    }
}

void PortalDesktopSettings::onSettingChanged(const QString& settingsNamespace, const QString& key,
                                             const QDBusVariant& value) {
    if (settingsNamespace != appearanceNamespace) return;
    DesktopPreferences changed = preferences_;
    apply(key, value.variant(), changed);
    update(changed);
}

void PortalDesktopSettings::update(const DesktopPreferences& preferences) {
    if (preferences == preferences_) return;
    // Stored before the signal, so a slot that calls preferences() already sees the new values.
    preferences_ = preferences;
    Q_EMIT DesktopSettings::changed();
}

}  // namespace velmoran::platform
