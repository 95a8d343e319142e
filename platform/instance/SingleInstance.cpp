/*
 * Uses ownership of a bus name to decide which process is the running copy. The constructor
 * settles the role once; the first copy exports its slots, so that a later copy's activateFirst
 * reaches Activate and emits activated.
 */
#include "instance/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace velmoran::platform {

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

}  // namespace

SingleInstance::SingleInstance(QDBusConnection bus, const QString& appId, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), appId_(appId) {
    QDBusConnectionInterface* names = bus_.isConnected() ? bus_.interface() : nullptr;
    if (names == nullptr) return;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        names->registerService(appId_, QDBusConnectionInterface::DontQueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    // The role stays alone, its initial value.
    if (!reply.isValid()) return;
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        role_ = Role::second;
        return;
    }
    role_ = Role::first;
    bus_.registerObject(objectPath(appId_), this, QDBusConnection::ExportAllSlots);
}

SingleInstance::~SingleInstance() {
    // Only the owner has an object and a name to give back.
    if (role_ != Role::first) return;
    bus_.unregisterObject(objectPath(appId_));
    bus_.unregisterService(appId_);
}

bool SingleInstance::activateFirst(int timeoutMs) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        appId_, objectPath(appId_), applicationInterface, QStringLiteral("Activate"));
    call << QVariantMap();
    const QDBusMessage reply = bus_.call(call, QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString SingleInstance::objectPath(const QString& appId) {
    QString path = u'/' + appId;
    // Hyphens are not allowed in object paths: "org.example.my-app" becomes "/org/example/my_app".
    path.replace(u'.', u'/').replace(u'-', u'_');
    return path;
}

void SingleInstance::Activate(const QVariantMap&) { Q_EMIT activated(); }

}  // namespace velmoran::platform
