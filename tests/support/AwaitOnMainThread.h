// Waits for an asynchronous result the way the app receives it: as a continuation that the
// main thread's event loop runs. `QFuture::waitForFinished()` alone would pass even when a
// result never reached the main thread; this fails the test then.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QObject>
#include <QThread>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "RunLoopUntil.h"

namespace velmoran::testsupport {

inline constexpr int awaitTimeoutMilliseconds = 10000;

namespace detail {

// Hands `attach` a context object and a `delivered` callback, and spins an event loop until
// the callback has run (on the main thread, checked) or the time is up (a test failure).
inline void spinUntilDelivered(
    const std::function<void(QObject* context, std::function<void()> delivered)>& attach) {
    QEventLoop loop;
    QObject context;
    bool done = false;
    attach(&context, [&] {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread())
            << "the continuation ran off the main thread";
        done = true;
        loop.quit();
    });
    // A future that had already finished delivers at once, before the loop starts.
    if (!done) {
        const Deadline deadline(loop, awaitTimeoutMilliseconds);
        loop.exec();
    }
    if (!done) ADD_FAILURE() << "no result within " << awaitTimeoutMilliseconds << " ms";
}

}  // namespace detail

// The future's result, once a continuation on the main thread has received it; a
// default-made value (and a test failure) when none came.
template <typename T>
T awaitOnMainThread(QFuture<T> future) {
    static_assert(std::is_default_constructible_v<T>, "the time-out needs a value to return");
    std::optional<T> result;
    detail::spinUntilDelivered([&](QObject* context, std::function<void()> delivered) {
        future.then(context, [&result, delivered](T value) {
            result = std::move(value);
            delivered();
        });
    });
    return result ? std::move(*result) : T{};
}

inline void awaitOnMainThread(QFuture<void> future) {
    detail::spinUntilDelivered([&](QObject* context, std::function<void()> delivered) {
        future.then(context, [delivered] { delivered(); });
    });
}

}  // namespace velmoran::testsupport
