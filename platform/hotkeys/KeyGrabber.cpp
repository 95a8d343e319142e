#include "hotkeys/KeyGrabber.h"

#include <QByteArray>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>

namespace velmoran::platform {

namespace {

using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

// The root window of the connection's default screen.
std::optional<xcb_window_t> rootWindow(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == screenNumber) return screens.data->root;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> KeyGrabber::unavailableReason() {
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("wayland");
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return QStringLiteral("no display");
    return std::nullopt;
}

Result<std::unique_ptr<KeyGrabber>, KeyGrabError> KeyGrabber::open(const QString& displayName) {
    const QByteArray name = displayName.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (const int error = xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return KeyGrabError{error};
    }
    const std::optional<xcb_window_t> root = rootWindow(connection, screenNumber);
    std::optional<KeyboardMap> keyboard = KeyboardMap::load(connection);
    if (!root || !keyboard) {
        const int error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        return KeyGrabError{error != 0 ? error : XCB_CONN_CLOSED_PARSE_ERR};
    }
    return std::unique_ptr<KeyGrabber>(new KeyGrabber(connection, *root, std::move(*keyboard)));
}

KeyGrabber::KeyGrabber(xcb_connection_t* connection, xcb_window_t root, KeyboardMap keyboard)
    : connection_(connection), root_(root), keyboard_(std::move(keyboard)) {
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &KeyGrabber::readEvents);
}

KeyGrabber::~KeyGrabber() {
    notifier_.reset();
    // Closing the connection releases its grabs.
    xcb_disconnect(connection_);
}

std::optional<KeyGrabError> KeyGrabber::grab(StoredKeyCombo combo) {
    ungrab();
    const std::optional<quint32> keysym = keysymForKeyCode(combo.keyCode);
    const std::optional<quint16> modifiers = keyboard_.x11Modifiers(combo.modifiers);
    const std::vector<xcb_keycode_t> keycodes =
        keysym ? keyboard_.keycodesFor(*keysym) : std::vector<xcb_keycode_t>{};
    if (!modifiers || keycodes.empty()) return KeyGrabError{KeyGrabError::keyNotOnKeyboard};

    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t key : keycodes) {
        for (const quint16 locks : keyboard_.lockVariants()) {
            cookies.push_back(xcb_grab_key_checked(connection_, 1, root_,
                                                   static_cast<quint16>(*modifiers | locks), key,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    keycodes_ = keycodes;
    modifiers_ = *modifiers;
    grabbed_ = combo;
    std::optional<KeyGrabError> refusal;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            if (!refusal) refusal = KeyGrabError{error->error_code};
            std::free(error);
        }
    }
    if (!refusal && xcb_connection_has_error(connection_)) {
        refusal = KeyGrabError{xcb_connection_has_error(connection_)};
    }
    // Waiting for the replies may have queued events that the socket will not announce again.
    QMetaObject::invokeMethod(this, &KeyGrabber::readEvents, Qt::QueuedConnection);
    if (refusal) ungrab();
    return refusal;
}

void KeyGrabber::ungrab() {
    if (keycodes_.empty()) return;
    sendUngrabs();
    keycodes_.clear();
    modifiers_ = 0;
    grabbed_.reset();
    // A round trip: once it returns, the combination is free for any other client.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void KeyGrabber::sendUngrabs() {
    // Releasing a variant this client never got leaves the other client's grab alone.
    for (const xcb_keycode_t key : keycodes_) {
        for (const quint16 locks : keyboard_.lockVariants()) {
            xcb_ungrab_key(connection_, key, root_, static_cast<quint16>(modifiers_ | locks));
        }
    }
}

void KeyGrabber::readEvents() {
    EventPointer event{xcb_poll_for_event(connection_), &std::free};
    while (event) {
        EventPointer next{xcb_poll_for_event(connection_), &std::free};
        // A held key repeats as a release and a press with the same time, sent together.
        if (next && isRepeat(*event, *next)) {
            event.reset(xcb_poll_for_event(connection_));
            continue;
        }
        handleEvent(*event);
        event = std::move(next);
    }
    // A connection that broke stays quiet instead of waking the loop for ever.
    if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);
}

bool KeyGrabber::isRepeat(const xcb_generic_event_t& first, const xcb_generic_event_t& second) {
    if ((first.response_type & ~0x80) != XCB_KEY_RELEASE ||
        (second.response_type & ~0x80) != XCB_KEY_PRESS) {
        return false;
    }
    const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(first);
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(second);
    return release.detail == press.detail && release.time == press.time;
}

void KeyGrabber::keyboardChanged() {
    const std::optional<StoredKeyCombo> held = grabbed_;
    ungrab();  // the key codes the old mapping named
    if (std::optional<KeyboardMap> reread = KeyboardMap::load(connection_)) {
        keyboard_ = std::move(*reread);
    }
    // The same combination on whatever keys produce it now; refused, nothing is held.
    if (held) static_cast<void>(grab(*held));
}

void KeyGrabber::handleEvent(const xcb_generic_event_t& event) {
    const auto type = static_cast<quint8>(event.response_type & ~0x80);
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        if (change.request != XCB_MAPPING_POINTER) keyboardChanged();
        return;
    }
    if (type != XCB_KEY_PRESS) return;
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    const bool ours =
        std::find(keycodes_.begin(), keycodes_.end(), key.detail) != keycodes_.end() &&
        (key.state & ~keyboard_.lockMask() & 0xff) == modifiers_;
    if (ours) emit pressed();
}

}  // namespace velmoran::platform
