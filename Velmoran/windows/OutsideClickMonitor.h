// A click outside the app's windows while a transient window is open: presses anywhere on the
// display come from the desktop's watcher, and one whose pointer lies over none of this app's
// windows counts. Without a watcher (Wayland, where losing the focus closes the window
// already) it reports nothing.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <functional>

namespace velmoran {
namespace platform {
class OutsideClickWatcher;
}

class OutsideClickMonitor {
public:
    OutsideClickMonitor();
    ~OutsideClickMonitor();
    OutsideClickMonitor(const OutsideClickMonitor&) = delete;
    OutsideClickMonitor& operator=(const OutsideClickMonitor&) = delete;

    // The display's presses; none reports nothing. Outlives the monitor.
    platform::OutsideClickWatcher* watcher = nullptr;
    // Where the pointer is, in the app's screen coordinates; tests replace it.
    std::function<QPointF()> pointerPosition;

    // Calls `onOutside` on `context`'s thread for each press outside the app's windows until
    // remove(); installing again replaces the call.
    void install(QObject* context, std::function<void()> onOutside);
    void remove();

private:
    QMetaObject::Connection connection_;
    bool holding_ = false;
};

}  // namespace velmoran
