// Runs work on the thread of a context object, on a later turn of that thread's event loop,
// and hands its result back as a future: the one way the app's services move work to their
// own thread (the calendar store's worker, the main thread for system services).
//
//     QFuture<int> count = runOn<int>(worker, [] { return countFiles(); });
//     QFuture<QByteArray> bytes = runOnPool<QByteArray>(pool, [] { return readAll(); });
#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace velmoran {

template <typename T, typename Work>
QFuture<T> runOn(QObject* context, Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        context,
        [promise, work = std::move(work)]() mutable {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise->addResult(work());
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

// The same on one of a thread pool's threads, for blocking work such as a file read.
template <typename T, typename Work>
QFuture<T> runOnPool(QThreadPool& pool, Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

}  // namespace velmoran
