// A notification server on a test's private bus: it records each Notify, answers with its own
// ids (or with an error when told to), and plays clicks back as ActionInvoked and dismissals
// as NotificationClosed. Broadcast, as most servers send them, or, when `toSenderOnly`, only
// to the connection that showed the notification, as some do; CloseNotification closes.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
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
        QString sender;  // the unique bus name that asked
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
        send(id, QStringLiteral("ActionInvoked"), {id, action});
    }

    // Reason 2: dismissed by the user.
    void dismiss(uint id) { send(id, QStringLiteral("NotificationClosed"), {id, 2u}); }

    // The label of an action of a shown notification; empty when it has none.
    static QString actionLabel(const Shown& shown, const QString& key) {
        for (qsizetype i = 0; i + 1 < shown.actions.size(); i += 2) {
            if (shown.actions[i] == key) return shown.actions[i + 1];
        }
        return {};
    }

    std::vector<Shown> shown;
    std::vector<uint> closed;  // ids asked to close, in order
    bool failNext = false;
    bool toSenderOnly = false;

public Q_SLOTS:
    uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        if (failNext) {
            failNext = false;
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused by the stub"));
            return 0;
        }
        const uint id = nextId_++;
        shown.push_back({id, appName, summary, body, actions, hints, message().service()});
        return id;
    }

    void CloseNotification(uint id) {
        closed.push_back(id);
        send(id, QStringLiteral("NotificationClosed"), {id, 3u});  // reason 3: closed by a call
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    void send(uint id, const QString& member, const QVariantList& arguments) {
        const QString path = QStringLiteral("/org/freedesktop/Notifications");
        const QString interface = QStringLiteral("org.freedesktop.Notifications");
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        if (toSenderOnly) {
            const auto found = std::find_if(shown.begin(), shown.end(),
                                            [id](const Shown& s) { return s.id == id; });
            if (found == shown.end()) return;
            signal = QDBusMessage::createTargetedSignal(found->sender, path, interface, member);
        }
        signal.setArguments(arguments);
        bus_.send(signal);
    }

    QDBusConnection bus_{QString()};
    uint nextId_ = 7;
};

}  // namespace velmoran::testsupport
