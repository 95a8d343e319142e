// Runs the main thread's event loop until a condition holds or the wait is up; free of the test
// framework, so that benchmarks wait the same way the tests do.
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace velmoran::testsupport {

// Whether `condition` held before `timeoutMilliseconds` passed.
inline bool runLoopUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(timeoutMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

}  // namespace velmoran::testsupport
