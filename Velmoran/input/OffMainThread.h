// Work on a worker thread whose result is taken up on the main thread, and the promise that
// tells whoever waits that such work has ended.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <memory>

namespace velmoran {

// Runs `work` on `pool` and `then` with its result on `context`'s thread; `then` never runs
// once `context` is gone. Whoever owns `pool` waits for it before `context` goes.
template <typename Work, typename Then>
void offMainThread(QThreadPool& pool, QObject* context, Work work, Then then) {
    pool.start([context, work, then] {
        auto result = work();
        // Queued to the context: dropped when it is gone by then.
        QMetaObject::invokeMethod(
            context, [then, result] { then(result); }, Qt::QueuedConnection);
    });
}

// A started promise that finishes when its last holder lets go, so that whoever awaits its
// future goes on however the work ended.
inline std::shared_ptr<QPromise<void>> endingPromise() {
    std::shared_ptr<QPromise<void>> promise(new QPromise<void>, [](QPromise<void>* ended) {
        // A second finish would run the waiters' continuations again.
        if (!ended->future().isFinished()) ended->finish();
        delete ended;
    });
    promise->start();
    return promise;
}

}  // namespace velmoran
