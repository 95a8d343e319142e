// A notification server on a test's private bus: it records each Notify, answers with its own
// ids (or with an error when told to), and plays clicks back as ActionInvoked and dismissals
// as NotificationClosed.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace velmoran::testsupport {

class StubNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    // Takes the server's name and path on the connection; false when the bus refused.
    bool registerOn(QDBusConnection bus) {
        bus_ = bus;
        return bus.registerObject(
                   QStringLiteral("/org/freedesktop/Notifications"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void click(uint id, const QString& action = QStringLiteral("default")) {
        Q_EMIT ActionInvoked(id, action);
    }

    // Reason 2: dismissed by the user.
    void dismiss(uint id) { Q_EMIT NotificationClosed(id, 2); }

    std::vector<Shown> shown;
    bool failNext = false;

public Q_SLOTS:
    uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        if (failNext) {
            failNext = false;
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused by the stub"));
            return 0;
        }
        const uint id = nextId_++;
        shown.push_back({id, appName, summary, body, actions, hints});
        return id;
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_{QString()};
    uint nextId_ = 7;
};

}  // namespace velmoran::testsupport
