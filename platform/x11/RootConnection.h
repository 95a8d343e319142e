// A connection of our own to an X11 display and the root window of its default screen: the
// common start of the watchers and grabbers that listen on the root window. The connection
// closes with the object; its socket notifier reads on the thread that opened it.
//
//     auto opened = RootConnection::open({});          // $DISPLAY
//     if (!opened.ok()) return opened.error();         // xcb's connection error code
//     std::unique_ptr<RootConnection> x = std::move(opened).value();
//     xcb_change_window_attributes(x->connection(), x->root(), ...);
//     QObject::connect(x->notifier(), &QSocketNotifier::activated, me, &Me::readEvents);
#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <memory>

#include "result/Result.h"

struct xcb_connection_t;

namespace velmoran::platform {

class RootConnection final {
public:
    // Opens `display` (empty: $DISPLAY). The error is xcb's connection error code, or
    // XCB_CONN_CLOSED_PARSE_ERR when the display names a screen the server does not have.
    static Result<std::unique_ptr<RootConnection>, int> open(const QByteArray& display);
    ~RootConnection();
    RootConnection(const RootConnection&) = delete;
    RootConnection& operator=(const RootConnection&) = delete;

    [[nodiscard]] xcb_connection_t* connection() const { return connection_; }
    [[nodiscard]] quint32 root() const { return root_; }
    // Fires when events are waiting; a reader drains them with xcb_poll_for_event.
    [[nodiscard]] QSocketNotifier* notifier() const { return notifier_.get(); }

private:
    RootConnection(xcb_connection_t* connection, quint32 root);

    xcb_connection_t* connection_;
    quint32 root_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace velmoran::platform
