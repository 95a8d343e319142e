// Global shortcuts through the desktop portal (org.freedesktop.portal.GlobalShortcuts), where
// a Wayland compositor keeps keys from programs: a session of the app's own, shortcuts bound
// in it, and each activation reported. Calls follow the portal's request pattern: a method
// answers with a request object whose Response signal carries the outcome, listened to
// before the call so that no answer is missed.
//
//     if (!PortalShortcuts::isOffered(bus)) return;          // no portal, or one without it
//     PortalShortcuts portal(bus);
//     QObject::connect(&portal, &PortalShortcuts::activated, act);
//     portal.bind("input", "입력창 열기", "CTRL+ALT+space");   // the compositor may ask the user
//
// Main thread only.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "hotkeys/KeyTable.h"

namespace velmoran::platform {

// A stored combination as the shortcuts portal writes a trigger: "CTRL+ALT+space"; none for a
// key the table lacks.
std::optional<QString> portalTrigger(StoredKeyCombo combo);

// One shortcut as the portal takes and gives it: (sa{sv}), its id and options such as
// "description" and "preferred_trigger".
struct PortalShortcut {
    QString id;
    QVariantMap options;
};
using PortalShortcutList = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

class PortalShortcuts final : public QObject {
    Q_OBJECT

public:
    // Whether a portal on the bus offers global shortcuts; asks it, waiting at most 2 s.
    static bool isOffered(const QDBusConnection& bus = QDBusConnection::sessionBus());

    explicit PortalShortcuts(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);
    ~PortalShortcuts() override;

    // Binds this one shortcut in a new session, closing the one before: the portal then holds
    // only it. `trigger` is the preferred keys in the shortcuts portal's form ("CTRL+ALT+space").
    void bind(const QString& id, const QString& description, const QString& trigger);
    // Closes the session, which releases its shortcut.
    void close();

Q_SIGNALS:
    // The shortcut `id` of the current session was pressed.
    void activated(const QString& id);
    // The portal answered a bind: 0 granted, 1 cancelled by the user, 2 failed.
    void bound(uint response);

private Q_SLOTS:
    void onActivated(const QDBusMessage& signal);
    void onResponse(uint response, const QVariantMap& results);

private:
    using Answer = std::function<void(uint response, const QVariantMap& results)>;
    void request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                 Answer answer);
    void bindInSession(const QString& id, const QString& description, const QString& trigger);

    QDBusConnection bus_;
    QString session_;
    QString pendingPath_;
    Answer pending_;
    unsigned long tokens_ = 0;
    unsigned long generation_ = 0;
};

}  // namespace velmoran::platform

Q_DECLARE_METATYPE(velmoran::platform::PortalShortcut)
