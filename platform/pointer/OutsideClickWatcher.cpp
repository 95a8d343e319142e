/*
 * Reports button presses on the whole display by selecting raw XInput2 events on the root window
 * while someone holds the watcher. hold() and release() count holders, and select() tells the
 * server on the first and last of them. Events then arrive through the connection's socket
 * notifier, and readEvents() filters them and emits pressed().
 */
#include "pointer/OutsideClickWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace velmoran::platform {
namespace {

// Buttons 4 to 7 are the wheel's steps, reported as presses.
constexpr quint32 firstWheelButton = 4;
constexpr quint32 lastWheelButton = 7;

bool hasXInput2(xcb_connection_t* connection) {
    // This data belongs to the connection and must not be freed, unlike the version reply below,
    // which is null if the query failed.
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return false;
    auto* version = xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 0), nullptr);
    const bool ok = version && version->major_version >= 2;
    std::free(version);
    return ok;
}

}  // namespace

std::unique_ptr<OutsideClickWatcher> OutsideClickWatcher::open(const QByteArray& display) {
    auto opened = RootConnection::open(display);
    if (!opened.ok() || !hasXInput2(opened.value()->connection())) return nullptr;
    const quint8 opcode =
        xcb_get_extension_data(opened.value()->connection(), &xcb_input_id)->major_opcode;
    return std::unique_ptr<OutsideClickWatcher>(
        new OutsideClickWatcher(std::move(opened).value(), opcode));
}

OutsideClickWatcher::OutsideClickWatcher(std::unique_ptr<RootConnection> x, quint8 opcode)
    : x_(std::move(x)), opcode_(opcode) {
    connect(x_->notifier(), &QSocketNotifier::activated, this, &OutsideClickWatcher::readEvents);
}

OutsideClickWatcher::~OutsideClickWatcher() = default;

void OutsideClickWatcher::hold() {
    if (holders_++ == 0) select(true);
}

void OutsideClickWatcher::release() {
    // A release without a hold is ignored, so the count cannot go negative.
    if (holders_ == 0) return;
    if (--holders_ == 0) select(false);
}

void OutsideClickWatcher::select(bool on) {
    // The request reads the mask words straight after the header, so bits has to follow head
    // directly; the 1 is the number of such words. Zero bits end the selection.
    struct {
        xcb_input_event_mask_t head;
        quint32 bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           on ? quint32{XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS} : 0u};
    // Waited for, so that no press after hold() returns goes unseen.
    xcb_connection_t* connection = x_->connection();
    std::free(xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, x_->root(), 1, &mask.head)));
    // release() has already brought the count to 0, so readEvents() empties the queue without
    // emitting.
    if (!on) readEvents();  // drops presses already on their way
}

void OutsideClickWatcher::readEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->connection())) {
        bool press = false;
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
            // Other extensions share the generic event type, hence the opcode test. Buttons 1 to 3
            // and 8 upwards count as presses.
            press = raw->extension == opcode_ && raw->event_type == XCB_INPUT_RAW_BUTTON_PRESS &&
                    (raw->detail < firstWheelButton || raw->detail > lastWheelButton);
        }
        std::free(event);
        // The count is read again for each event, as a slot may call release() and so re-enter
        // this method.
        if (press && holders_ > 0) Q_EMIT pressed();
    }
}

}  // namespace velmoran::platform
