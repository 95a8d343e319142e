// The notification centre over the desktop's notification server. The server shows only what
// it is given now, so the centre keeps the reminders still to come in a file of its own and
// shows each when it falls due, on the app's scheduler; a click comes back as a tap. A shown
// reminder stays in the file with the server's id until the server closes it. Some servers
// send a click only to the connection that showed the notification, so the next start shows
// such a reminder again from the new process.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "foundation/Scheduler.h"
#include "notifications/DesktopNotifications.h"
#include "notifications/PendingNotifications.h"
#include "services/NotificationCenter.h"

namespace velmoran {

class SystemNotificationCenter final : public QObject, public NotificationCenterProviding {
    Q_OBJECT

public:
    struct Environment {
        QDBusConnection bus = QDBusConnection::sessionBus();
        Scheduler& scheduler;
        std::function<QDateTime()> now;  // the app clock
        QString pendingFilePath;         // PendingNotificationFile::defaultPath of the app
        QString appName;                 // the name the server shows
    };

    // Made on the main thread; the operations may be called from any thread and do their
    // work there, on a later turn of its event loop.
    explicit SystemNotificationCenter(Environment environment, QObject* parent = nullptr);

    // The label of a reminder's default action, for servers that draw actions as buttons.
    static constexpr char openActionLabel[] = "열기";

    // Shows what fell due while the app was closed when its event is still ahead, and shows
    // again, silently, what an earlier run left on screen (after closing it there), so that
    // its click comes here; drops the rest with a log line, and arms the timer for the next.
    void load();

    QFuture<NotificationAuthorization> authorizationStatus() override;
    QFuture<NotificationAuthorization> requestAuthorization() override;
    QFuture<std::vector<ReminderRequest>> pendingReminders() override;
    QFuture<void> schedule(const std::vector<ReminderRequest>& requests) override;
    QFuture<void> removePending(const QStringList& identifiers) override;

    // The longest single wait: a later fire time is looked at again after it, so a clock
    // change or a suspend delays a reminder by at most this much.
    static constexpr std::chrono::milliseconds longestWait{60 * 60 * 1000};

private:
    enum class Showing { due, again };

    void addPending(const std::vector<ReminderRequest>& requests);
    void rearm();
    void fireDue();
    void show(const platform::PendingNotification& entry, Showing showing);
    void noteShown(platform::PendingNotification entry, quint32 id);
    void tapped(quint32 id, const QString& actionKey);
    void closed(quint32 id);
    void save(const std::vector<platform::PendingNotification>& entries);

    Environment environment_;
    platform::DesktopNotifications server_;
    platform::PendingNotificationFile file_;
    unsigned long armNumber_ = 0;
};

// A request as the pending file keeps it; none when its fire date is not a valid instant.
std::optional<platform::PendingNotification> pendingEntry(const ReminderRequest& request);
// A pending entry as a reminder; none for an entry of another kind or with missing fields.
std::optional<ReminderRequest> reminderRequestFromPending(const platform::PendingNotification& e);

}  // namespace velmoran
