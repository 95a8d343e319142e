// "On the next turn of the loop": work that waits until the event being handled now (a key,
// a reply, the other receivers of a signal) is done, run on the context's thread and dropped
// when the context is gone by then. The one way the app defers work without a delay.
//
//     onNextTurn(this, [this] { refresh(); });
#pragma once

#include <QObject>
#include <utility>

namespace velmoran {

template <typename Work>
void onNextTurn(QObject* context, Work&& work) {
    if (!context) return;
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

}  // namespace velmoran
