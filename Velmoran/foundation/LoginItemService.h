// Whether the app starts itself at login. The settings model reads and changes it through
// LoginItemService; the system variant keeps an XDG autostart entry, the inert one does
// nothing. Main thread only.
#pragma once

#include "loginitems/AutostartEntry.h"

namespace velmoran {

enum class LoginItemStatus {
    off,               // the app does not start at login
    on,                // the app starts at login
    requiresApproval,  // the entry is there, but the user switched it off in the desktop's
                       // startup settings and must allow it there
};

class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    // Asks the system every time; nothing is cached.
    virtual LoginItemStatus status() const = 0;
    // True when the system did what was asked. The status is not read back here.
    virtual bool setEnabled(bool enabled) = 0;
};

class SystemLoginItemService final : public LoginItemService {
public:
    LoginItemStatus status() const override;
    // Logs "login item set enabled=<true|false>" on success, and
    // "login item failed: <error domain> <code>" (error level) when refused.
    bool setEnabled(bool enabled) override;

    // The entry of the running app: named by the bundle identifier, starting this program.
    static platform::AutostartEntry mainAppEntry();
};

class InertLoginItemService final : public LoginItemService {
public:
    LoginItemStatus status() const override { return LoginItemStatus::off; }
    bool setEnabled(bool) override { return false; }
};

}  // namespace velmoran
