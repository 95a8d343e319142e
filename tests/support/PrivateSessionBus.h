// A D-Bus session bus of the test's own: a dbus-daemon started for the life of the object,
// so that services and their fakes meet without the user's bus.
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "ProcessGroup.h"

namespace velmoran::testsupport {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        placeInOwnGroup(daemon_);
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000)) return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateSessionBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        endGroup(daemon_);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isValid() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

    // A new connection to the bus: each has a unique name of its own, as two programs would.
    QDBusConnection connect() {
        const QString name = QStringLiteral("test-bus-") + QUuid::createUuid().toString();
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace velmoran::testsupport
