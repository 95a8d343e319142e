// The system's global hot key: one combination held for the app on the X11 display, each
// press running the service's action on the main thread. One object per hot key; the
// application makes two at launch (ids 1 and 2), or inert services where the session offers
// no global keys.
#pragma once

#include <QSet>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>

#include "foundation/HotKeyService.h"
#include "foundation/TestHooks.h"
#include "hotkeys/KeyGrabber.h"

namespace velmoran {

class GlobalHotKey final : public HotKeyService {
public:
    using Combo = GlobalHotKeyCombo;

    // The status before anything was asked of the display.
    static constexpr int eventNotHandled = -9874;

    // displayName names the X11 display; empty for the session's own.
    explicit GlobalHotKey(quint32 carbonID, QString displayName = {});

    bool canRegister() const override { return true; }
    // Releases the current combination and its connection, then opens a connection of its own
    // and grabs the combination. Logs "hotkey registered", "hotkey not registered status=%d",
    // or, at error level, "hotkey handler install failed status=%d" when the display cannot
    // be reached.
    bool registerHotKey(Combo combo) override;
    // Releases the combination and the connection; status keeps its value.
    void unregisterHotKey() override;
    // Whether the desktop's enabled bindings hold the combination; read anew every time.
    bool isSystemHotKey(Combo combo) const override;

    // 0 after a grab was granted; the X11 error of a refusal (10: another program holds the
    // combination), the connection's error, or KeyGrabError::keyNotOnKeyboard.
    [[nodiscard]] int status() const { return status_; }
    [[nodiscard]] quint32 carbonID() const { return carbonID_; }
    // A combination is held.
    [[nodiscard]] bool isRegistered() const { return hotKeyRef_.has_value(); }

    // The modifiers of a key event as a stored mask: Ctrl, Alt, Meta (Super) and Shift; other
    // flags are dropped.
    static quint32 carbonModifiers(Qt::KeyboardModifiers flags);

private:
    quint32 carbonID_;
    QString displayName_;
    int status_ = eventNotHandled;
    // The connection that grabs and reports presses; set only while a combination is held.
    std::unique_ptr<platform::KeyGrabber> handlerRef_;
    std::optional<Combo> hotKeyRef_;
};

// The desktop's enabled shortcuts, built anew on every call.
QSet<GlobalHotKeyCombo> systemHotKeyCombos();

// The service of one hot key at launch: a GlobalHotKey when the hooks register hot keys and
// the session can grab keys, a PortalHotKey on Wayland where the desktop portal offers global
// shortcuts, else an inert one that says the session has no global keys (logged with the
// reason).
std::shared_ptr<HotKeyService> makeHotKeyService(const TestHooks& hooks, quint32 carbonID);

}  // namespace velmoran
