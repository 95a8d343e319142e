/*
 * Talks to the notification server over D-Bus and turns its answers into a future and Qt signals.
 * The constructor subscribes to two server signals, whose slots pass ids on unfiltered, so a
 * receiver has to compare them with the ids it got from notify(). Showing and closing are sent
 * without waiting for the server, while the two queries about it wait for the bus to answer. Each
 * call to notify() carries its own promise, so several may be under way at once.
 */
#include "notifications/DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPromise>
#include <QVariantMap>
#include <memory>

namespace velmoran::platform {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    // The slots are named as text, so their parameter types have to match the signal's D-Bus
    // arguments; a mismatch shows up at run time, not when compiling.
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
}

bool DesktopNotifications::isServiceAvailable() const {
    const QDBusConnectionInterface* busInterface = bus_.interface();
    // A failed query holds a default value, false, so a bus error reads as no server.
    return busInterface != nullptr && busInterface->isServiceRegistered(service).value();
}

QString DesktopNotifications::serverIdentity() const {
    const QDBusConnectionInterface* busInterface = bus_.interface();
    if (busInterface == nullptr) return {};
    const QString owner = busInterface->serviceOwner(service).value();
    if (owner.isEmpty()) return {};
    // A bus hands out unique names afresh when it restarts, so :1.42 may later belong to another
    // program. The bus id in front tells the two apart: <bus id>/:1.42.
    const QDBusMessage asked = bus_.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    if (asked.type() != QDBusMessage::ReplyMessage || asked.arguments().isEmpty()) return {};
    return asked.arguments().constFirst().toString() + u'/' + owner;
}

QFuture<Result<quint32, NotificationError>> DesktopNotifications::notify(const QString& appName,
                                                                         const Content& content) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QVariantMap hints =
        content.silent
            ? QVariantMap{{QStringLiteral("suppress-sound"), true}}
            : QVariantMap{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}};
    // Order and types form the D-Bus signature, so 0u must stay unsigned and -1 signed. 0u
    // replaces no earlier notification, the empty string names no icon, and -1 leaves the expiry
    // to the server. Actions are a flat list of key and label pairs, here one pair.
    call << appName << 0u << QString() << content.summary << content.body
         << QStringList{QString::fromLatin1(defaultAction), content.defaultActionLabel} << hints
         << -1;
    // Shared, because the handler needs the promise after this method has returned. If this object
    // goes first, the watcher, its child, goes too, and the unfinished promise cancels the future.
    auto promise = std::make_shared<QPromise<Result<quint32, NotificationError>>>();
    promise->start();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [promise](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                // Also true when the reply's type is not a single uint.
                if (reply.isError()) {
                    const QDBusError error = reply.error();
                    promise->addResult(NotificationError{
                        error.name(), static_cast<int>(error.type()), error.message()});
                } else {
                    promise->addResult(quint32{reply.value()});
                }
                promise->finish();
                // Deleted later, as the watcher is still emitting the signal being handled.
                finished->deleteLater();
            });
    return promise->future();
}

void DesktopNotifications::close(quint32 id) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    // The reply is dropped, so a refusal goes unnoticed here.
    bus_.asyncCall(call);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& actionKey) {
    Q_EMIT actionInvoked(id, actionKey);
}

void DesktopNotifications::onNotificationClosed(uint id, uint) { Q_EMIT notificationClosed(id); }

}  // namespace velmoran::platform
