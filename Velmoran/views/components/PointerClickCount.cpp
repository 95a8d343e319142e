#include "views/components/PointerClickCount.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace velmoran {

PointerClickCount::PointerClickCount(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool PointerClickCount::eventFilter(QObject* watched, QEvent* event) {
    // Every event passes through here, so only the type is looked at before anything else.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) count_ = 1;
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) count_ = 2;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmoran
