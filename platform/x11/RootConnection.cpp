/*
 * Opens a connection to an X server with xcb, finds the root window of the default screen and
 * pairs the two with a Qt notifier on the connection's socket.
 */
#include "x11/RootConnection.h"

#include <xcb/xcb.h>

namespace velmoran::platform {

Result<std::unique_ptr<RootConnection>, int> RootConnection::open(const QByteArray& display) {
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    // xcb_connect never returns null: a failed attempt is also an object, which has to be
    // disconnected to be freed.
    if (const int error = xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return error;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For ":0.1" screenNumber is 1, so the iterator moves one step.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return XCB_CONN_CLOSED_PARSE_ERR;
    }
    return std::unique_ptr<RootConnection>(new RootConnection(connection, screens.data->root));
}

RootConnection::RootConnection(xcb_connection_t* connection, quint32 root)
    : connection_(connection),
      root_(root),
      notifier_(std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                  QSocketNotifier::Read)) {}

RootConnection::~RootConnection() {
    // The notifier watches the connection's descriptor, so it goes before xcb_disconnect closes
    // that.
    notifier_.reset();
    xcb_disconnect(connection_);
}

}  // namespace velmoran::platform
