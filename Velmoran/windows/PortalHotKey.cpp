/*
 * Asks the desktop portal for one global shortcut and turns its activations into presses.
 * registerHotKey hands the request to the portal object, and the answer arrives later through the
 * `bound` signal, which is only logged.
 */
#include "windows/PortalHotKey.h"

#include "foundation/BundleInfo.h"
#include "foundation/HotKeySettings.h"
#include "foundation/Log.h"
#include "hotkeys/PortalShortcuts.h"
#include "windows/GlobalHotKey.h"

namespace velmoran {

PortalHotKey::PortalHotKey(quint32 carbonID, const QDBusConnection& bus)
    : carbonID_(carbonID), portal_(std::make_unique<platform::PortalShortcuts>(bus)) {
    // The portal object is also the connection's context, so both lambdas are disconnected when it
    // is destroyed along with this owner.
    QObject::connect(portal_.get(), &platform::PortalShortcuts::activated, portal_.get(),
                     [this](const QString& id) {
                         if (id == shortcutId()) press();
                     });
    QObject::connect(
        portal_.get(), &platform::PortalShortcuts::bound, portal_.get(), [](uint response) {
            if (response == 0) {
                Log::app().log(QStringLiteral("hotkey registered"));
            } else {
                Log::app().log(QStringLiteral("hotkey not registered status=%1").arg(response));
            }
        });
}

// Defined here because the header only forward-declares PortalShortcuts, and unique_ptr needs the
// full type to delete it.
PortalHotKey::~PortalHotKey() = default;

QString PortalHotKey::shortcutId() const {
    return carbonID_ == 1 ? QStringLiteral("input") : QStringLiteral("app");
}

bool PortalHotKey::registerHotKey(GlobalHotKeyCombo combo) {
    const std::optional<QString> trigger = platform::portalTrigger(combo);
    if (!trigger) {
        // Closes the session so that an earlier combination does not stay bound after this one is
        // turned down.
        unregisterHotKey();
        return false;
    }
    // Must make the same choice as shortcutId(), or the description would name the other key.
    const GlobalKeyTarget target = carbonID_ == 1 ? GlobalKeyTarget::input : GlobalKeyTarget::app;
    portal_->bind(shortcutId(),
                  hotKeyDescription(target, HotKeySetting::of(combo), appDisplayName()), *trigger);
    return true;
}

void PortalHotKey::unregisterHotKey() { portal_->close(); }

bool PortalHotKey::isSystemHotKey(GlobalHotKeyCombo combo) const {
    return systemHotKeyCombos().contains(combo);
}

}  // namespace velmoran
