// Starting the app at login on a Linux desktop: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/<app id>.desktop, which the session starts at login.
#pragma once

#include <QString>
#include <optional>

namespace velmoran::platform {

// Why the entry could not be written or removed: `domain` names the facility, `code` is the
// errno value of the refused file operation, `reason` says it in words, naming the path.
struct AutostartError {
    QString domain;
    long code = 0;
    QString reason;
};

class AutostartEntry {
public:
    enum class Status {
        notRegistered,     // no entry
        enabled,           // an entry the session will start
        requiresApproval,  // an entry the user switched off in the desktop's startup settings
        notFound,          // an entry whose program is missing, or that cannot be read
    };

    // The facility named in every AutostartError.
    static constexpr const char* errorDomain = "autostart";

    // appId names the file; displayName and executablePath fill the entry.
    AutostartEntry(QString appId, QString displayName, QString executablePath);

    // The autostart folder and the entry in it, from the current configuration folder.
    static QString folderPath();
    QString filePath() const;

    // Asks the file system every time.
    Status status() const;

    // Writes the entry (replacing the file in one step) or removes it. Removing an entry that
    // does not exist succeeds. None on success.
    [[nodiscard]] std::optional<AutostartError> registerEntry() const;
    [[nodiscard]] std::optional<AutostartError> unregisterEntry() const;

    // The text of the entry that registerEntry writes.
    QByteArray entryText() const;

private:
    QString appId_;
    QString displayName_;
    QString executablePath_;
};

}  // namespace velmoran::platform
