#include "foundation/Scheduler.h"

#include <QTimer>

namespace velmoran {

std::chrono::milliseconds SystemScheduler::monotonicNow() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void SystemScheduler::runAfter(std::chrono::milliseconds delay, QObject* context,
                               std::function<void()> action) {
    QTimer::singleShot(delay, context, std::move(action));
}

}  // namespace velmoran
