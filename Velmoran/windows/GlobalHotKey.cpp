/*
 * Holds one key combination through a display connection of its own, and chooses which hot-key
 * service a session gets. Registering starts by releasing, so an object holds at most one
 * combination, and a failed attempt ends with no connection but keeps its status. The desktop's
 * own bindings are read separately and do not stop a registration here.
 */
#include "windows/GlobalHotKey.h"

#include <utility>

#include "foundation/Log.h"
#include "hotkeys/DesktopKeyBindings.h"
#include "hotkeys/PortalShortcuts.h"
#include "windows/PortalHotKey.h"

namespace velmoran {

GlobalHotKey::GlobalHotKey(quint32 carbonID, QString displayName)
    : carbonID_(carbonID), displayName_(std::move(displayName)) {}

bool GlobalHotKey::registerHotKey(Combo combo) {
    unregisterHotKey();
    auto opened = platform::KeyGrabber::open(displayName_);
    if (!opened.ok()) {
        status_ = opened.error().status;
        Log::app().error(QStringLiteral("hotkey handler install failed status=%1").arg(status_));
        return false;
    }
    handlerRef_ = std::move(opened.value());
    // The grabber is both sender and context, so the captured this can be reached only while the
    // grabber's connections stand; unregisterHotKey cuts them.
    QObject::connect(handlerRef_.get(), &platform::KeyGrabber::pressed, handlerRef_.get(),
                     [this] { press(); });
    const std::optional<platform::KeyGrabError> refusal = handlerRef_->grab(combo);
    status_ = refusal ? refusal->status : 0;
    if (!refusal) {
        hotKeyRef_ = combo;
        Log::app().log(QStringLiteral("hotkey registered"));
        return true;
    }
    Log::app().log(QStringLiteral("hotkey not registered status=%1").arg(status_));
    // No connection stays behind, so nothing stale can report a press.
    unregisterHotKey();
    return false;
}

void GlobalHotKey::unregisterHotKey() {
    hotKeyRef_.reset();
    if (!handlerRef_) return;
    // The action of a press may unregister; the connection that is reporting it goes once
    // the report is done, and nothing it still reads reaches this service.
    handlerRef_->ungrab();
    handlerRef_->disconnect();
    // Releasing empties the pointer at once, so a repeated call returns early above, while the
    // object is freed on a later turn of the event loop.
    handlerRef_.release()->deleteLater();
}

bool GlobalHotKey::isSystemHotKey(Combo combo) const {
    // The set holds only the four modifier bits, so a combination carrying other bits would not
    // match; a mask from carbonModifiers has none.
    return systemHotKeyCombos().contains(combo);
}

quint32 GlobalHotKey::carbonModifiers(Qt::KeyboardModifiers flags) {
    const struct {
        Qt::KeyboardModifier flag;
        quint32 bit;
    } table[] = {
        {Qt::ControlModifier, HotKeyModifier::ctrl},
        {Qt::AltModifier, HotKeyModifier::alt},
        {Qt::MetaModifier, HotKeyModifier::super},
        {Qt::ShiftModifier, HotKeyModifier::shift},
    };
    quint32 mask = 0;
    for (const auto& entry : table) {
        // Ctrl+Shift on a keypad key gives ctrl | shift, since the keypad flag has no row in the
        // table.
        if (flags.testFlag(entry.flag)) mask |= entry.bit;
    }
    return mask;
}

QSet<GlobalHotKeyCombo> systemHotKeyCombos() {
    QSet<GlobalHotKeyCombo> combos;
    for (const GlobalHotKeyCombo& combo : platform::desktopKeyBindings()) {
        // Only the four modifier bits take part in the comparison.
        combos.insert({combo.keyCode, combo.modifiers & HotKeyModifier::all});
    }
    return combos;
}

std::shared_ptr<HotKeyService> makeHotKeyService(const TestHooks& hooks, quint32 carbonID) {
    if (!hooks.registerHotKey) return std::make_shared<InertHotKeyService>();
    if (const std::optional<QString> reason = platform::KeyGrabber::unavailableReason()) {
        // Any other reason, or a Wayland session without the portal, falls through to the log line
        // and the inert service.
        if (*reason == u"wayland" && platform::PortalShortcuts::isOffered())
            return std::make_shared<PortalHotKey>(carbonID);
        Log::app().log(QStringLiteral("hotkey inert id=%1 reason=%2").arg(carbonID).arg(*reason));
        return std::make_shared<InertHotKeyService>(true);
    }
    return std::make_shared<GlobalHotKey>(carbonID);
}

}  // namespace velmoran
