/*
 * Checks what the activity journal keeps, in which order, and that records arriving from several
 * threads are neither lost nor shuffled. Most tests fill an ActivityLog of their own with records
 * whose code is a running number, so comparing a snapshot with the expected numbers shows loss and
 * reordering at once. The shared journal lives as long as the process, so its test measures growth
 * from whatever earlier tests left there.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <thread>
#include <vector>

#include "services/ActivityLog.h"

namespace velmoran {
namespace {

// Records numbered by their code, so that order and loss show.
std::vector<ActivityRecord> numbered(qint64 first, qint64 last) {
    // An empty range gives an empty list: for nothing recorded the call is numbered(1, 0), and the
    // loop does not run.
    std::vector<ActivityRecord> out;
    for (qint64 code = first; code <= last; ++code)
        out.push_back({ActivityKind::openExternal, code});
    return out;
}

struct KeepCase {
    int recorded;
    qint64 firstKept;
};

class ActivityLogKeeps : public ::testing::TestWithParam<KeepCase> {};

TEST_P(ActivityLogKeeps, TheMostRecentFiftyInOrder) {
    ActivityLog log;
    for (qint64 code = 1; code <= GetParam().recorded; ++code) {
        log.record({ActivityKind::openExternal, code});
    }
    // With 120 recorded, codes 71 to 120 are left, which is 50; with 51 only code 1 has dropped
    // out.
    EXPECT_EQ(log.snapshot(), numbered(GetParam().firstKept, GetParam().recorded));
}

INSTANTIATE_TEST_SUITE_P(Counts, ActivityLogKeeps,
                         ::testing::Values(KeepCase{0, 1}, KeepCase{1, 1}, KeepCase{50, 1},
                                           KeepCase{51, 2}, KeepCase{120, 71}));

TEST(ActivityLog, EightThreadsRecordingKeepFiftyOfTheirsEachInItsOwnOrder) {
    ActivityLog log;
    constexpr int threads = 8;
    constexpr int perThread = 1000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i) {
                // Each thread has its own block of codes: thread 3 writes 3000 to 3999, so
                // dividing a code by perThread gives the thread back.
                log.record({ActivityKind::settingsOpen, qint64{t} * perThread + i});
            }
        });
    }
    // Joined before the snapshot, so it shows the finished log, and no thread outlives the log it
    // refers to.
    for (std::thread& worker : workers) worker.join();

    const std::vector<ActivityRecord> kept = log.snapshot();
    ASSERT_EQ(kept.size(), ActivityLog::capacity);
    // Kept are the last 50 appended: a thread's kept records are its own last ones, without a
    // gap and in the order it made them.
    std::vector<std::vector<qint64>> byThread(threads);
    for (const ActivityRecord& record : kept) {
        ASSERT_TRUE(record.code.has_value());
        byThread[static_cast<std::size_t>(*record.code / perThread)].push_back(*record.code);
    }
    for (int t = 0; t < threads; ++t) {
        const std::vector<qint64>& codes = byThread[static_cast<std::size_t>(t)];
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // If thread 2 has three records left, they must be 2997, 2998 and 2999: for i = 0 this
            // is 2000 + 1000 - 3.
            EXPECT_EQ(codes[i],
                      qint64{t} * perThread + perThread - static_cast<qint64>(codes.size() - i));
        }
    }
}

TEST(ActivityLog, TheSharedJournalTakesRecordActivity) {
    const std::size_t before = ActivityLog::shared().snapshot().size();
    recordActivity(ActivityKind::bugReportOpen);
    const std::vector<ActivityRecord> after = ActivityLog::shared().snapshot();
    // A journal that was already full stays at its capacity, so the size grows by one only below
    // that.
    ASSERT_EQ(after.size(), std::min(before + 1, ActivityLog::capacity));
    EXPECT_EQ(after.back(), (ActivityRecord{ActivityKind::bugReportOpen, std::nullopt}));
}

TEST(ActivityKind, RawValuesAreTheCaseNamesInOrder) {
    QStringList names;
    for (const ActivityKind kind : allCases<ActivityKind>()) names.append(rawValue(kind));
    EXPECT_EQ(names,
              (QStringList{"settingsOpen", "bugReportOpen", "openExternal", "sendBugReport"}));
}

}  // namespace
}  // namespace velmoran
