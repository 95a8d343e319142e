#include "layout/DragCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace velmoran {

OverrideDragCursor::~OverrideDragCursor() { set(DragCursor::arrow); }

void OverrideDragCursor::set(DragCursor cursor) {
    // Only a GUI application has cursors; qGuiApp is a cast that a core application (as in
    // tests) passes too.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    if (cursor == DragCursor::notAllowed) {
        if (overriding_) {
            QGuiApplication::changeOverrideCursor(QCursor(Qt::ForbiddenCursor));
        } else {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
            overriding_ = true;
        }
    } else if (overriding_) {
        QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    }
}

}  // namespace velmoran
