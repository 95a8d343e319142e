// A global key on X11: a connection of its own to the X server that grabs one key
// combination on the root window and reports each press. Where the session offers no X11
// display (a Wayland session, whose compositor keeps keys from other programs) nothing here
// works, and unavailableReason says why.
//
//     auto grabber = KeyGrabber::open({});            // $DISPLAY
//     if (!grabber.ok()) return;                       // grabber.error().status says why
//     QObject::connect(grabber.value().get(), &KeyGrabber::pressed, act);
//     if (auto refused = grabber.value()->grab({49, StoredModifier::ctrl})) { ... }
//
// Main thread only: presses arrive through the event loop of the thread that opened it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "hotkeys/KeyTable.h"
#include "hotkeys/KeyboardMap.h"
#include "result/Result.h"
#include "x11/RootConnection.h"

namespace velmoran::platform {

struct KeyGrabError {
    // The X11 error code of a refused request (badAccess: another client holds the
    // combination), the connection's error code when it could not be opened or broke, or
    // keyNotOnKeyboard.
    int status = 0;

    static constexpr int badAccess = 10;
    // The stored key or one of its modifiers has no key on this keyboard; nothing was asked.
    static constexpr int keyNotOnKeyboard = -2;

    friend bool operator==(const KeyGrabError&, const KeyGrabError&) = default;
};

class KeyGrabber final : public QObject {
    Q_OBJECT

public:
    // Why this session cannot grab keys globally: "wayland" in a Wayland session, "no display"
    // without an X11 display; none when it can.
    static std::optional<QString> unavailableReason();

    // Connects to the display (the process's $DISPLAY when the name is empty) and reads its
    // keyboard.
    static Result<std::unique_ptr<KeyGrabber>, KeyGrabError> open(const QString& displayName);

    ~KeyGrabber() override;
    KeyGrabber(const KeyGrabber&) = delete;
    KeyGrabber& operator=(const KeyGrabber&) = delete;

    // Releases the current combination, then grabs this one with every lock-key variant. None
    // when the server granted all of them; otherwise the first refusal, and nothing stays
    // grabbed. A later change of the keyboard mapping grabs it again on its new keys.
    [[nodiscard]] std::optional<KeyGrabError> grab(StoredKeyCombo combo);
    // Releases the current combination, if any.
    void ungrab();

signals:
    // The grabbed combination was pressed; key repeat while it is held does not count.
    void pressed();

private:
    KeyGrabber(std::unique_ptr<RootConnection> x, KeyboardMap keyboard);

    void readEvents();
    void handleEvent(const xcb_generic_event_t& event);
    // The server's keyboard or modifier mapping changed: the held combination moves to the
    // keys that produce it now.
    void keyboardChanged();
    static bool isRepeat(const xcb_generic_event_t& first, const xcb_generic_event_t& second);
    void sendUngrabs();

    std::unique_ptr<RootConnection> x_;
    KeyboardMap keyboard_;
    // The grabbed keys and the modifiers they need, lock keys aside.
    std::vector<xcb_keycode_t> keycodes_;
    quint16 modifiers_ = 0;
    std::optional<StoredKeyCombo> grabbed_;
};

}  // namespace velmoran::platform
