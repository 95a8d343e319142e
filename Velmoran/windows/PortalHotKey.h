// The global hot key of a Wayland session whose desktop portal offers global shortcuts: the
// combination is asked for as the preferred keys of the app's shortcut in a portal session,
// and each activation runs the service's action on the main thread. The compositor decides,
// often by asking the user, so registering only asks; a refusal is logged when it comes.
#pragma once

#include <QDBusConnection>
#include <memory>

#include "foundation/HotKeyService.h"

namespace velmoran {
namespace platform {
class PortalShortcuts;
}

class PortalHotKey final : public HotKeyService {
public:
    // carbonID 1 is the input key, 2 the panel key, as for GlobalHotKey.
    explicit PortalHotKey(quint32 carbonID,
                          const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~PortalHotKey() override;

    bool canRegister() const override { return true; }
    // Binds the combination in a new portal session; false only for a key the portal cannot
    // be told. Logs "hotkey registered" when the portal grants it, else "hotkey not
    // registered status=%d" with the portal's response.
    bool registerHotKey(GlobalHotKeyCombo combo) override;
    // Closes the portal session, which releases the key.
    void unregisterHotKey() override;
    bool isSystemHotKey(GlobalHotKeyCombo combo) const override;

    // The shortcut's id in the portal session.
    [[nodiscard]] QString shortcutId() const;

private:
    quint32 carbonID_;
    std::unique_ptr<platform::PortalShortcuts> portal_;
};

}  // namespace velmoran
