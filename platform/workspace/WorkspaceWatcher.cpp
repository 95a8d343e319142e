/*
 * Follows the root window's _NET_CURRENT_DESKTOP property over an X connection and emits a signal
 * when its value differs from the last one read. The order matters: open subscribes to property
 * changes before the constructor reads the starting value, so a switch in between shows in that
 * value or as a queued event. From then on readEvents drains the events and reads the property
 * again.
 */
#include "workspace/WorkspaceWatcher.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace velmoran::platform {
namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

}  // namespace

std::unique_ptr<WorkspaceWatcher> WorkspaceWatcher::open(const QByteArray& display) {
    auto opened = RootConnection::open(display);
    if (!opened.ok()) return nullptr;
    std::unique_ptr<RootConnection> x = std::move(opened).value();
    xcb_connection_t* connection = x->connection();
    static constexpr char name[] = "_NET_CURRENT_DESKTOP";
    // The 0 asks the server to create the atom if it does not exist, so watching can begin before
    // anything has set the property. The length leaves out the terminating null.
    Reply atom{xcb_intern_atom_reply(
                   connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
               &std::free};
    if (!atom) return nullptr;
    // Waited for, so that no switch after open() returns goes unseen.
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_change_window_attributes_checked(
                                              connection, x->root(), XCB_CW_EVENT_MASK, &events))) {
        std::free(error);
        return nullptr;
    }
    return std::unique_ptr<WorkspaceWatcher>(new WorkspaceWatcher(
        std::move(x), static_cast<xcb_intern_atom_reply_t*>(atom.get())->atom));
}

WorkspaceWatcher::WorkspaceWatcher(std::unique_ptr<RootConnection> x, quint32 atom)
    : x_(std::move(x)), atom_(atom) {
    current_ = readCurrentDesktop();
    connect(x_->notifier(), &QSocketNotifier::activated, this, &WorkspaceWatcher::readEvents);
    // Waiting for the first read may already have moved events from the socket into xcb's queue,
    // where the notifier does not see them. The queued call picks them up once the event loop
    // runs, after the caller has had time to connect.
    QMetaObject::invokeMethod(this, &WorkspaceWatcher::readEvents, Qt::QueuedConnection);
}

WorkspaceWatcher::~WorkspaceWatcher() = default;

std::optional<quint32> WorkspaceWatcher::readCurrentDesktop() const {
    Reply reply{xcb_get_property_reply(x_->connection(),
                                       xcb_get_property(x_->connection(), 0, x_->root(), atom_,
                                                        XCB_ATOM_CARDINAL, 0, 1),
                                       nullptr),
                &std::free};
    auto* property = static_cast<xcb_get_property_reply_t*>(reply.get());
    // A property that is not set comes back as a reply with format 0, so it ends here as no value.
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
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_->connection())) {
            // The mask removes the top bit, which X sets on events sent by another client.
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == atom_) {
                // Only noted here, so a batch of events costs one read: a switch from 1 to 2 and
                // back within it reads as 1 and emits nothing.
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
