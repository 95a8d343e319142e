/*
 * Keeps a bounded list behind one mutex: record appends and trims under a single lock, so a
 * snapshot never sees the list over its capacity.
 */
#include "services/ActivityLog.h"

#include <iterator>

namespace velmoran {

ActivityLog& ActivityLog::shared() {
    static ActivityLog log;
    return log;
}

void ActivityLog::record(ActivityRecord entry) {
    const std::lock_guard lock(mutex_);
    storage_.push_back(entry);
    if (storage_.size() > capacity) {
        // A 51st record makes the excess 1, so the oldest one goes.
        const auto excess = static_cast<std::ptrdiff_t>(storage_.size() - capacity);
        storage_.erase(storage_.begin(), std::next(storage_.begin(), excess));
    }
}

std::vector<ActivityRecord> ActivityLog::snapshot() const {
    const std::lock_guard lock(mutex_);
    return storage_;
}

void recordActivity(ActivityKind kind, std::optional<qint64> code) {
    ActivityLog::shared().record({kind, code});
}

}  // namespace velmoran
