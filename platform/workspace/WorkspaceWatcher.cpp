#include "workspace/WorkspaceWatcher.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace velmoran::platform {
namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

}  // namespace

std::unique_ptr<WorkspaceWatcher> WorkspaceWatcher::open(const QByteArray& display) {
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t root = screens.data->root;
    static constexpr char name[] = "_NET_CURRENT_DESKTOP";
    Reply atom{xcb_intern_atom_reply(
                   connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
               &std::free};
    if (!atom) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Waited for, so that no switch after open() returns goes unseen.
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &events))) {
        std::free(error);
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<WorkspaceWatcher>(new WorkspaceWatcher(
        connection, root, static_cast<xcb_intern_atom_reply_t*>(atom.get())->atom));
}

WorkspaceWatcher::WorkspaceWatcher(xcb_connection_t* connection, quint32 root, quint32 atom)
    : connection_(connection), root_(root), atom_(atom) {
    current_ = readCurrentDesktop();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &WorkspaceWatcher::readEvents);
    QMetaObject::invokeMethod(this, &WorkspaceWatcher::readEvents, Qt::QueuedConnection);
}

WorkspaceWatcher::~WorkspaceWatcher() {
    notifier_.reset();
    xcb_disconnect(connection_);
}

std::optional<quint32> WorkspaceWatcher::readCurrentDesktop() const {
    Reply reply{
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, atom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &std::free};
    auto* property = static_cast<xcb_get_property_reply_t*>(reply.get());
    if (!property || property->format != 32 || xcb_get_property_value_length(property) < 4) {
        return std::nullopt;
    }
    return *static_cast<const quint32*>(xcb_get_property_value(property));
}

void WorkspaceWatcher::readEvents() {
    // Reading the property waits for a reply, and events that arrive meanwhile are queued
    // without waking the socket notifier again: read until none is left.
    for (;;) {
        bool touched = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == atom_) {
                touched = true;
            }
            std::free(event);
        }
        if (!touched) return;
        const std::optional<quint32> now = readCurrentDesktop();
        if (now != current_) {
            current_ = now;
            Q_EMIT currentDesktopChanged();
        }
    }
}

}  // namespace velmoran::platform
