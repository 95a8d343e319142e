// The desktop's notification server, org.freedesktop.Notifications on the session bus: shows
// a notification now and reports clicks on one and its closing, for any id the server gave,
// this process's or an earlier one's.
#pragma once

#include <QDBusConnection>
#include <QFuture>
#include <QObject>
#include <QString>

#include "result/Result.h"

namespace velmoran::platform {

struct NotificationError {
    QString domain;  // the D-Bus error name
    int code = 0;    // QDBusError::ErrorType
    QString message;
    friend bool operator==(const NotificationError&, const NotificationError&) = default;
};

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    // The action a click on the notification's body invokes.
    static constexpr char defaultAction[] = "default";

    explicit DesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

    // Whether a notification server owns its name on the bus now.
    [[nodiscard]] bool isServiceAvailable() const;
    // Names the server running now: the bus's own id with the server's unique name on it.
    // The ids a server gives are its own; another server, or the same one started again,
    // gives the same numbers to other programs' notifications. Empty without a server.
    [[nodiscard]] QString serverIdentity() const;

    // What one notification shows. The default action carries a label, so that servers
    // that draw actions as buttons draw one; servers that open on a click use it as well.
    struct Content {
        QString summary;
        QString body;
        QString defaultActionLabel;
        bool silent = false;  // shown again, not newly: without the sound
    };

    // Shows a notification with a default action, and the default sound unless silent; the
    // result, on the main thread, is the server's id for it.
    QFuture<Result<quint32, NotificationError>> notify(const QString& appName,
                                                       const Content& content);
    // Asks the server to close the notification `id`; an id it no longer shows is ignored.
    void close(quint32 id);

Q_SIGNALS:
    // The user clicked the notification `id` (action "default") or one of its actions.
    void actionInvoked(quint32 id, const QString& actionKey);
    // The notification `id` left the screen (expired, dismissed, or closed by a click).
    void notificationClosed(quint32 id);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
};

}  // namespace velmoran::platform
