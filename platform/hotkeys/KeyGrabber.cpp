/*
 * Holds one key combination on the X server's root window and turns its presses into a signal. A
 * stored combination is translated through the keyboard map into key codes and X modifiers, which
 * are kept both to recognise presses and to release the grabs later. Events arrive through the
 * connection's socket notifier, and also through a queued read after the grab requests, since
 * waiting for those replies can take events off the socket. When the keyboard mapping changes, the
 * combination is released, translated again and grabbed anew.
 */
#include "hotkeys/KeyGrabber.h"

#include <QByteArray>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>

namespace velmoran::platform {

namespace {

using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

}  // namespace

std::optional<QString> KeyGrabber::unavailableReason() {
    // Wayland is tested before DISPLAY, because a Wayland session often sets DISPLAY too, for its
    // X11 compatibility server.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("wayland");
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return QStringLiteral("no display");
    return std::nullopt;
}

Result<std::unique_ptr<KeyGrabber>, KeyGrabError> KeyGrabber::open(const QString& displayName) {
    auto opened = RootConnection::open(displayName.toLocal8Bit());
    if (!opened.ok()) return KeyGrabError{opened.error()};
    std::unique_ptr<RootConnection> x = std::move(opened).value();
    std::optional<KeyboardMap> keyboard = KeyboardMap::load(x->connection());
    if (!keyboard) {
        const int error = xcb_connection_has_error(x->connection());
        // The map can fail to load while the connection itself reports no error; the fallback code
        // keeps the status from being 0.
        return KeyGrabError{error != 0 ? error : XCB_CONN_CLOSED_PARSE_ERR};
    }
    return std::unique_ptr<KeyGrabber>(new KeyGrabber(std::move(x), std::move(*keyboard)));
}

KeyGrabber::KeyGrabber(std::unique_ptr<RootConnection> x, KeyboardMap keyboard)
    : x_(std::move(x)), keyboard_(std::move(keyboard)) {
    connect(x_->notifier(), &QSocketNotifier::activated, this, &KeyGrabber::readEvents);
}

// Closing the connection releases its grabs.
KeyGrabber::~KeyGrabber() = default;

std::optional<KeyGrabError> KeyGrabber::grab(StoredKeyCombo combo) {
    // Released before the new combination is checked, so a failed call also leaves the old one
    // ungrabbed.
    ungrab();
    const std::optional<quint32> keysym = keysymForKeyCode(combo.keyCode);
    const std::optional<quint16> modifiers = keyboard_.x11Modifiers(combo.modifiers);
    const std::vector<xcb_keycode_t> keycodes =
        keysym ? keyboard_.keycodesFor(*keysym) : std::vector<xcb_keycode_t>{};
    if (!modifiers || keycodes.empty()) return KeyGrabError{KeyGrabError::keyNotOnKeyboard};

    std::vector<xcb_void_cookie_t> cookies;
    // X matches a grab's modifiers exactly, so with Caps Lock or Num Lock on a plain grab would
    // not fire. Two key codes and four lock variants make eight requests, sent together before the
    // first reply is awaited.
    for (const xcb_keycode_t key : keycodes) {
        for (const quint16 locks : keyboard_.lockVariants()) {
            cookies.push_back(xcb_grab_key_checked(x_->connection(), 1, x_->root(),
                                                   static_cast<quint16>(*modifiers | locks), key,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    // Recorded before the replies are checked, because on a refusal ungrab needs these fields to
    // release the variants that were granted.
    keycodes_ = keycodes;
    modifiers_ = *modifiers;
    grabbed_ = combo;
    std::optional<KeyGrabError> refusal;
    // Runs on after a refusal so that each error is collected and freed; the first one is what the
    // caller gets.
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(x_->connection(), cookie)) {
            if (!refusal) refusal = KeyGrabError{error->error_code};
            std::free(error);
        }
    }
    // A broken connection may leave no error on the individual requests, so it is checked
    // separately before the grab counts as granted.
    if (!refusal && xcb_connection_has_error(x_->connection())) {
        refusal = KeyGrabError{xcb_connection_has_error(x_->connection())};
    }
    // Waiting for the replies may have queued events that the socket will not announce again.
    QMetaObject::invokeMethod(this, &KeyGrabber::readEvents, Qt::QueuedConnection);
    if (refusal) ungrab();
    return refusal;
}

void KeyGrabber::ungrab() {
    // Empty key codes mean that nothing is held, so repeated calls send nothing.
    if (keycodes_.empty()) return;
    sendUngrabs();
    keycodes_.clear();
    modifiers_ = 0;
    grabbed_.reset();
    // A round trip: once it returns, the combination is free for any other client.
    std::free(xcb_get_input_focus_reply(x_->connection(), xcb_get_input_focus(x_->connection()),
                                        nullptr));
}

void KeyGrabber::sendUngrabs() {
    // Releasing a variant this client never got leaves the other client's grab alone.
    for (const xcb_keycode_t key : keycodes_) {
        for (const quint16 locks : keyboard_.lockVariants()) {
            xcb_ungrab_key(x_->connection(), key, x_->root(),
                           static_cast<quint16>(modifiers_ | locks));
        }
    }
}

void KeyGrabber::readEvents() {
    EventPointer event{xcb_poll_for_event(x_->connection()), &std::free};
    while (event) {
        EventPointer next{xcb_poll_for_event(x_->connection()), &std::free};
        // A held key repeats as a release and a press with the same time, sent together.
        if (next && isRepeat(*event, *next)) {
            // Drops both halves of the pair: the press is freed when next goes out of scope, and
            // the release is replaced by the event after it. A release and a press of key 38, both
            // at time 5000, therefore never reach handleEvent.
            event.reset(xcb_poll_for_event(x_->connection()));
            continue;
        }
        handleEvent(*event);
        event = std::move(next);
    }
    // A connection that broke stays quiet instead of waking the loop for ever.
    if (xcb_connection_has_error(x_->connection())) x_->notifier()->setEnabled(false);
}

bool KeyGrabber::isRepeat(const xcb_generic_event_t& first, const xcb_generic_event_t& second) {
    // The top bit of the type marks events sent by another client and is masked off before
    // comparing.
    if ((first.response_type & ~0x80) != XCB_KEY_RELEASE ||
        (second.response_type & ~0x80) != XCB_KEY_PRESS) {
        return false;
    }
    const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(first);
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(second);
    return release.detail == press.detail && release.time == press.time;
}

void KeyGrabber::keyboardChanged() {
    // Copied first, because ungrab clears grabbed_. If the new map cannot be loaded, the old one
    // stays in use for the grab below.
    const std::optional<StoredKeyCombo> held = grabbed_;
    ungrab();  // the key codes the old mapping named
    if (std::optional<KeyboardMap> reread = KeyboardMap::load(x_->connection())) {
        keyboard_ = std::move(*reread);
    }
    // The same combination on whatever keys produce it now; refused, nothing is held.
    if (held) static_cast<void>(grab(*held));
}

void KeyGrabber::handleEvent(const xcb_generic_event_t& event) {
    const auto type = static_cast<quint8>(event.response_type & ~0x80);
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        // A change of pointer buttons moves no keys, so the grab is left as it is.
        if (change.request != XCB_MAPPING_POINTER) keyboardChanged();
        return;
    }
    if (type != XCB_KEY_PRESS) return;
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    // Lock bits and the pointer-button bits above 0xff are ignored. With Num Lock on 0x10 and in
    // the lock mask, a state of 0x114 (first button, Num Lock, Control) reduces to 0x04 and
    // matches a Control grab. After ungrab the key list is empty, so a press still queued is not
    // reported.
    const bool ours =
        std::find(keycodes_.begin(), keycodes_.end(), key.detail) != keycodes_.end() &&
        (key.state & ~keyboard_.lockMask() & 0xff) == modifiers_;
    if (ours) emit pressed();
}

}  // namespace velmoran::platform
