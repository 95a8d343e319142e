// Runs the main thread's event loop until a condition holds or the wait is up; free of the test
// framework, so that benchmarks wait the same way the tests do.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace velmoran::testsupport {

// Quits `loop` once `milliseconds` have passed, unless the wait ends first: the timer stops
// with this object. A single shot would stay registered until it fired, and the waits a
// benchmark makes on every frame would pile up in the thousands, slowing each timer the app
// starts meanwhile.
class Deadline {
public:
    Deadline(QEventLoop& loop, int milliseconds) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer_.start(milliseconds);
    }

private:
    QTimer timer_;
};

// Whether `condition` held before `timeoutMilliseconds` passed.
inline bool runLoopUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    poll.start(2);
    const Deadline deadline(loop, timeoutMilliseconds);
    loop.exec();
    return condition();
}

// Runs the event loop for `milliseconds`, waking only for the work the app has meanwhile: a
// wait that polls would add its own wake-ups to the main thread's CPU time.
inline void runLoopFor(int milliseconds) {
    QEventLoop loop;
    const Deadline deadline(loop, milliseconds);
    loop.exec();
}

// Whether `window` (a QQuickWindow) drew no frame for `quietMilliseconds` before
// `timeoutMilliseconds` passed: its fades and springs have ended.
template <typename Window>
bool runLoopUntilAtRest(Window& window, int quietMilliseconds, int timeoutMilliseconds) {
    QElapsedTimer quiet;
    quiet.start();
    const QMetaObject::Connection drawing =
        QObject::connect(&window, &Window::frameSwapped, [&quiet] { quiet.restart(); });
    const bool rested =
        runLoopUntil([&quiet, quietMilliseconds] { return quiet.elapsed() >= quietMilliseconds; },
                     timeoutMilliseconds);
    QObject::disconnect(drawing);
    return rested;
}

}  // namespace velmoran::testsupport
