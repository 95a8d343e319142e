/*
 * Turns the desktop watcher's presses into a call for those that land outside the app's windows.
 * The watcher is held only between install and remove, and holding_ matches each hold with one
 * release.
 */
#include "windows/OutsideClickMonitor.h"

#include <QCursor>
#include <QGuiApplication>

#include "pointer/OutsideClickWatcher.h"

namespace velmoran {

OutsideClickMonitor::OutsideClickMonitor()
    : pointerPosition([] { return QPointF(QCursor::pos()); }) {}

OutsideClickMonitor::~OutsideClickMonitor() { remove(); }

void OutsideClickMonitor::install(QObject* context, std::function<void()> onOutside) {
    // Drops the earlier connection and hold, so a second install does not report presses twice.
    remove();
    if (!watcher) return;
    watcher->hold();
    holding_ = true;
    connection_ =
        QObject::connect(watcher, &platform::OutsideClickWatcher::pressed, context,
                         [this, onOutside = std::move(onOutside)] {
                             // A press on one of the app's own windows is theirs to handle.
                             if (!QGuiApplication::topLevelAt(pointerPosition().toPoint()))
                                 onOutside();
                         });
}

void OutsideClickMonitor::remove() {
    QObject::disconnect(connection_);
    if (holding_ && watcher) watcher->release();
    holding_ = false;
}

}  // namespace velmoran
