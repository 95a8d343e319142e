/*
 * Runs WorkspaceWatcher against a private Xvfb server and plays the window manager by writing the
 * root window's desktop property from a second connection. The watcher learns of each write
 * through the event loop, so every step waits for its signal before the next expectation.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QSignalSpy>

#include "SpinUntil.h"
#include "XvfbServer.h"
#include "workspace/WorkspaceWatcher.h"

namespace velmoran::platform {
namespace {

// Sets the root window's current desktop, as a window manager does on a switch.
void setCurrentDesktop(const QString& display, quint32 desktop) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The server takes the name with its length, so the terminating null is left out: sizeof gives
    // 21, the name has 20 characters.
    static constexpr char name[] = "_NET_CURRENT_DESKTOP";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    ASSERT_NE(atom, nullptr);
    // The checked request waits for the server's answer, so the property is set before the
    // connection closes. No error is a null pointer, which free accepts.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, atom->atom,
                                                         XCB_ATOM_CARDINAL, 32, 1, &desktop));
    EXPECT_EQ(error, nullptr);
    std::free(error);
    std::free(atom);
    xcb_disconnect(c);
}

TEST(WorkspaceWatcher, ReportsEachDesktopSwitchOnce) {
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    // The watcher's connection keeps the server from resetting between the writes.
    const auto watcher = WorkspaceWatcher::open(server.display().toLatin1());
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->currentDesktop(), std::nullopt) << "no window manager has said yet";
    QSignalSpy changed(watcher.get(), &WorkspaceWatcher::currentDesktopChanged);

    // Going from no value to desktop 0 counts as a switch, so 0 must not be confused with "not
    // known".
    setCurrentDesktop(server.display(), 0);
    testsupport::spinUntil([&] { return changed.count() == 1; });
    setCurrentDesktop(server.display(), 2);
    testsupport::spinUntil([&] { return changed.count() == 2; });
    EXPECT_EQ(watcher->currentDesktop(), 2u);
    // X reports a property write even when the value stays the same, so the watcher has to
    // compare. The switch to 1 then has to be the third signal, not the fourth.
    setCurrentDesktop(server.display(), 2);  // the same desktop again: no switch
    setCurrentDesktop(server.display(), 1);
    testsupport::spinUntil([&] { return changed.count() == 3; });
    EXPECT_EQ(watcher->currentDesktop(), 1u);
}

TEST(WorkspaceWatcher, NoDisplayNoWatcher) { EXPECT_EQ(WorkspaceWatcher::open(":4093"), nullptr); }

}  // namespace
}  // namespace velmoran::platform
