// Runs the main thread's event loop until a condition holds, for work that another party on
// the same loop (a loopback server, a stub on a private bus) finishes; fails the test after
// ten seconds.
#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace velmoran::testsupport {

inline void spinUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000) {
    if (condition()) return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(timeoutMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(condition()) << "the condition did not hold within " << timeoutMilliseconds
                             << " ms";
}

}  // namespace velmoran::testsupport
