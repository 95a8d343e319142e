// A virtual X server of the test's own, on a display number the server picks free itself,
// and a keyboard that presses keys on it through the XTEST extension. The server is ready
// when the constructor returns, or isRunning() is false and error() says why.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "ProcessGroup.h"
#include "hotkeys/KeyboardMap.h"

namespace velmoran::testsupport {

class XvfbServer {
public:
    // `screen` is the root window's size and depth, as Xvfb's -screen takes it.
    explicit XvfbServer(const QString& screen = QStringLiteral("320x240x24")) {
        placeInOwnGroup(process_);
        process_.setProgram(QStringLiteral("Xvfb"));
        // The server writes its display number to the descriptor once it takes connections.
        // -noreset: the server keeps running, its settings kept, when its last client leaves.
        process_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"),
                               QStringLiteral("0"), screen});
        process_.start();
        if (!process_.waitForStarted(5000)) {
            error_ = QStringLiteral("Xvfb did not start: ") + process_.errorString();
            return;
        }
        const QDeadlineTimer deadline(10000);
        while (!process_.canReadLine() && !deadline.hasExpired() &&
               process_.state() == QProcess::Running) {
            process_.waitForReadyRead(100);
        }
        const QString number = QString::fromLatin1(process_.readLine()).trimmed();
        if (number.isEmpty()) {
            error_ = QStringLiteral("Xvfb gave no display: ") +
                     QString::fromLocal8Bit(process_.readAllStandardError());
            return;
        }
        display_ = QLatin1Char(':') + number;
    }
    ~XvfbServer() { endGroup(process_); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !display_.isEmpty(); }
    const QString& error() const { return error_; }
    const QString& display() const { return display_; }  // ":N"

    // Whether the process has a window on screen: a top-level window that is viewable and
    // whose _NET_WM_PID names it.
    bool hasViewableWindowOf(qint64 pid) const {
        const QByteArray name = display_.toLatin1();
        xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
        bool found = false;
        if (xcb_connection_has_error(c) == 0) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 11, "_NET_WM_PID"), nullptr);
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
            if (atom != nullptr && tree != nullptr) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
                    found = isViewableWindowOf(c, children[i], atom->atom, pid);
                }
            }
            std::free(atom);
            std::free(tree);
        }
        xcb_disconnect(c);
        return found;
    }

    // Whether `window` is viewable and its _NET_WM_PID (the atom `pidAtom`) names `pid`.
    static bool isViewableWindowOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom,
                                   qint64 pid) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        xcb_get_property_reply_t* owner = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool found = attributes != nullptr &&
                           attributes->map_state == XCB_MAP_STATE_VIEWABLE && owner != nullptr &&
                           xcb_get_property_value_length(owner) == 4 &&
                           *static_cast<const quint32*>(xcb_get_property_value(owner)) == pid;
        std::free(attributes);
        std::free(owner);
        return found;
    }

private:
    QProcess process_;
    QString display_;
    QString error_;
};

// Another client of the display: presses keys through XTEST and can grab keys itself.
class XTestKeyboard {
public:
    explicit XTestKeyboard(const QString& display) {
        const QByteArray name = display.toLatin1();
        int screen = 0;
        connection_ = xcb_connect(name.constData(), &screen);
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        keyboard_ = platform::KeyboardMap::load(connection_);
    }
    ~XTestKeyboard() { xcb_disconnect(connection_); }
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    bool isConnected() const { return keyboard_.has_value(); }

    // Presses the keys in order, then releases them in reverse order.
    void chord(std::initializer_list<quint32> keysyms) {
        std::vector<xcb_keycode_t> keys;
        for (const quint32 keysym : keysyms) keys.push_back(keycode(keysym));
        for (const xcb_keycode_t key : keys) fake(XCB_KEY_PRESS, key);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) fake(XCB_KEY_RELEASE, *it);
        sync();
    }
    // Grabs the key with exactly these X11 modifiers, as another program would; true when the
    // server granted it.
    bool grab(quint32 keysym, quint16 modifiers) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode(keysym),
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        std::free(error);
        return error == nullptr;
    }

    // Moves a letter from its key to a key code that produced nothing, as a change of layout
    // would; false when the keyboard has no such key code.
    bool moveToFreeKeycode(quint32 letter) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const auto count = static_cast<quint8>(setup->max_keycode - setup->min_keycode + 1);
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        if (reply == nullptr) return false;
        const quint8 perKeycode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        std::optional<xcb_keycode_t> free;
        for (int row = 0; row < count && !free; ++row) {
            const xcb_keysym_t* first = syms + row * perKeycode;
            if (std::all_of(first, first + perKeycode, [](xcb_keysym_t s) { return s == 0; })) {
                free = static_cast<xcb_keycode_t>(setup->min_keycode + row);
            }
        }
        std::free(reply);
        if (!free) return false;
        std::vector<xcb_keysym_t> moved(perKeycode, 0);
        moved[0] = letter;
        moved[1] = letter - 0x20;  // the capital
        const std::vector<xcb_keysym_t> nothing(perKeycode, 0);
        xcb_change_keyboard_mapping(connection_, 1, keycode(letter), perKeycode, nothing.data());
        xcb_change_keyboard_mapping(connection_, 1, *free, perKeycode, moved.data());
        sync();
        keyboard_ = platform::KeyboardMap::load(connection_);
        return keycode(letter) == *free;
    }

private:
    xcb_keycode_t keycode(quint32 keysym) const {
        const std::vector<xcb_keycode_t> keys = keyboard_->keycodesFor(keysym);
        return keys.empty() ? 0 : keys.front();
    }
    void fake(quint8 type, xcb_keycode_t key) {
        xcb_test_fake_input(connection_, type, key, XCB_CURRENT_TIME, root_, 0, 0, 0);
    }
    // A round trip, so that the server has handled everything sent before it returns.
    void sync() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::optional<platform::KeyboardMap> keyboard_;
};

// Runs xdotool on the display, another client clicking as the user would; empty when it ran
// through, else what went wrong.
inline QString xdotool(const QString& display, const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // The arguments go out as UTF-8 whatever the user's locale: xdotool reads text to type in its
    // own locale, and one the machine has not generated would leave it reading ASCII alone.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return QStringLiteral("xdotool did not finish: ") + tool.errorString();
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("xdotool failed: ") +
               QString::fromLocal8Bit(tool.readAllStandardError());
    return {};
}

// Runs the event loop until the condition holds or the time is up; the condition's last value.
inline bool processEventsUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

}  // namespace velmoran::testsupport
