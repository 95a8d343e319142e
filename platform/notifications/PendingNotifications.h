// Notifications the app has asked to show later, kept in one JSON file so that they outlive
// the process: $XDG_STATE_HOME/<app>/pending-notifications.json. Fire times are whole
// seconds since 1970 UTC, as a calendar trigger would keep them. An entry already on screen
// stays in the file with the server's id for it, so that a click after a restart still finds
// what it stands for.
#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velmoran::platform {

struct PendingNotification {
    QString identifier;
    qint64 fireSeconds = 0;
    QString title;
    QString body;
    QJsonObject userInfo;
    // The notification server's id once the entry is on screen; none while it waits.
    std::optional<quint32> shownId;
    // The server that gave `shownId` (DesktopNotifications::serverIdentity); empty when not
    // known, as in files an older version wrote.
    QString shownBy;

    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

class PendingNotificationFile {
public:
    explicit PendingNotificationFile(QString path) : path_(std::move(path)) {}

    // The file of the app with this identifier under the state folder.
    static QString defaultPath(const QString& appIdentifier);

    const QString& path() const { return path_; }

    // The entries in file order; a missing file is empty, and so is one that is not a JSON
    // list. An entry without a text identifier or a whole-number fire time is left out. A
    // server id that is no whole number a server gives (32 bits) is left out of its entry,
    // which then counts as waiting, and `droppedShownId` is told the entry's identifier.
    std::vector<PendingNotification> load(
        const std::function<void(const QString& identifier)>& droppedShownId = {}) const;
    // Replaces the file's contents at once (a temporary file renamed over it); false when it
    // could not be written.
    bool save(const std::vector<PendingNotification>& entries) const;

private:
    QString path_;
};

}  // namespace velmoran::platform
