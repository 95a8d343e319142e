// The activity journal: the last 50 of a few user steps, kept in memory for bug reports.
// One journal per process; any thread may record.
//
//     recordActivity(ActivityKind::openExternal);
//     const std::vector<ActivityRecord> steps = ActivityLog::shared().snapshot();
//
// It is not the models' journal function (foundation/Journal.h), whose lines never reach a
// bug report.
#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class ActivityKind { settingsOpen, bugReportOpen, openExternal, sendBugReport };

template <>
struct EnumCases<ActivityKind> {
    static constexpr std::array<std::pair<ActivityKind, const char*>, 4> cases{{
        {ActivityKind::settingsOpen, "settingsOpen"},
        {ActivityKind::bugReportOpen, "bugReportOpen"},
        {ActivityKind::openExternal, "openExternal"},
        {ActivityKind::sendBugReport, "sendBugReport"},
    }};
};

struct ActivityRecord {
    ActivityKind kind = ActivityKind::settingsOpen;
    std::optional<qint64> code;

    friend bool operator==(const ActivityRecord&, const ActivityRecord&) = default;
};

class ActivityLog {
public:
    static constexpr std::size_t capacity = 50;

    // The process's journal, made empty on first use and kept until the process ends.
    static ActivityLog& shared();

    // Appends, then drops the oldest records beyond `capacity`.
    void record(ActivityRecord entry);
    // Every record, oldest first; the copy is taken under the lock and nothing else is.
    [[nodiscard]] std::vector<ActivityRecord> snapshot() const;

    ActivityLog() = default;
    ActivityLog(const ActivityLog&) = delete;
    ActivityLog& operator=(const ActivityLog&) = delete;

private:
    mutable std::mutex mutex_;
    std::vector<ActivityRecord> storage_;
};

// Records one step in the shared journal.
void recordActivity(ActivityKind kind, std::optional<qint64> code = std::nullopt);

}  // namespace velmoran
