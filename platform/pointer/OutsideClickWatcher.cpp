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
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection) || !hasXInput2(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const quint8 opcode = xcb_get_extension_data(connection, &xcb_input_id)->major_opcode;
    return std::unique_ptr<OutsideClickWatcher>(
        new OutsideClickWatcher(connection, screens.data->root, opcode));
}

OutsideClickWatcher::OutsideClickWatcher(xcb_connection_t* connection, quint32 root, quint8 opcode)
    : connection_(connection), root_(root), opcode_(opcode) {
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &OutsideClickWatcher::readEvents);
}

OutsideClickWatcher::~OutsideClickWatcher() {
    notifier_.reset();
    xcb_disconnect(connection_);
}

void OutsideClickWatcher::hold() {
    if (holders_++ == 0) select(true);
}

void OutsideClickWatcher::release() {
    if (holders_ == 0) return;
    if (--holders_ == 0) select(false);
}

void OutsideClickWatcher::select(bool on) {
    struct {
        xcb_input_event_mask_t head;
        quint32 bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           on ? quint32{XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS} : 0u};
    // Waited for, so that no press after hold() returns goes unseen.
    std::free(xcb_request_check(
        connection_, xcb_input_xi_select_events_checked(connection_, root_, 1, &mask.head)));
    if (!on) readEvents();  // drops presses already on their way
}

void OutsideClickWatcher::readEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        bool press = false;
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
            press = raw->extension == opcode_ && raw->event_type == XCB_INPUT_RAW_BUTTON_PRESS &&
                    (raw->detail < firstWheelButton || raw->detail > lastWheelButton);
        }
        std::free(event);
        if (press && holders_ > 0) Q_EMIT pressed();
    }
}

}  // namespace velmoran::platform
