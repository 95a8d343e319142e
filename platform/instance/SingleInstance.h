// One running copy per desktop session. The first start owns the app's name on the session
// bus and answers org.freedesktop.Application's Activate there; a later start finds the name
// taken, asks its owner to activate and ends. Without a session bus every start runs alone.
//
//     SingleInstance instance(QDBusConnection::sessionBus(), "org.velmoran.Velmoran");
//     if (instance.role() == SingleInstance::Role::second)
//         return instance.activateFirst() ? 0 : 1;
//     QObject::connect(&instance, &SingleInstance::activated, ...);
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velmoran::platform {

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Role {
        first,   // owns the name: the one running copy
        second,  // another process owns it
        alone,   // no session bus, or the bus refused for another reason
    };

    // Claims `appId` (a D-Bus well-known name) on `bus` and, when it gets it, serves Activate
    // at the name's object path ("org.velmoran.Velmoran" at "/org/velmoran/Velmoran").
    SingleInstance(QDBusConnection bus, const QString& appId, QObject* parent = nullptr);
    ~SingleInstance() override;

    [[nodiscard]] Role role() const { return role_; }

    // For a second start: asks the name's owner to activate, waiting at most `timeoutMs` for
    // its answer; false when it gave none or an error.
    [[nodiscard]] bool activateFirst(int timeoutMs = 5000) const;

    // The object path of an application id, as org.freedesktop.Application names it.
    [[nodiscard]] static QString objectPath(const QString& appId);

public Q_SLOTS:
    // A later start, or the desktop, asks the running copy to come forward.
    void Activate(const QVariantMap& platformData);

Q_SIGNALS:
    void activated();

private:
    QDBusConnection bus_;
    QString appId_;
    Role role_ = Role::alone;
};

}  // namespace velmoran::platform
