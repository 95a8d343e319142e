// The store's kept threads: every job of a run done once before the run returns, its results
// seen by the caller, the same threads serving run after run, and more than one thread at work.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "calendarstore/WorkerPool.h"

namespace velmoran::platform {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, EveryJobRunsOnceAndItsResultIsSeenWhenTheRunReturns) {
    struct Case {
        int helpers;
        std::size_t count;
    };
    for (const Case c :
         {Case{0, 5}, Case{3, 0}, Case{3, 1}, Case{3, 2}, Case{7, 3}, Case{7, 5000}}) {
        WorkerPool pool(c.helpers);
        // Plain writes, one slot a job: the run's return must make them all visible.
        std::vector<std::size_t> results(c.count, 0);
        std::vector<std::atomic<int>> runs(c.count);
        pool.run(c.count, [&](std::size_t i) {
            runs[i].fetch_add(1);
            results[i] = i * 3 + 1;
        });
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(runs[i].load(), 1) << c.helpers << " helpers, job " << i << " of " << c.count;
            EXPECT_EQ(results[i], i * 3 + 1) << c.helpers << " helpers, job " << i;
        }
    }
}

TEST(WorkerPool, OneJobOrNoHelperRunsOnTheCallingThreadAndMakesNoThread) {
    for (const auto& [helpers, count] :
         {std::pair{0, std::size_t(40)}, std::pair{4, std::size_t(1)}}) {
        WorkerPool pool(helpers);
        std::set<std::thread::id> seen;
        pool.run(count, [&](std::size_t) { seen.insert(std::this_thread::get_id()); });
        EXPECT_EQ(seen, std::set{std::this_thread::get_id()}) << helpers << " helpers";
        EXPECT_EQ(pool.threads(), 0u) << helpers << " helpers";
    }
}

TEST(WorkerPool, TheSameThreadsServeRunAfterRun) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.threads(), 0u);  // none before the first run that wants them
    std::set<std::thread::id> threads;
    std::mutex guard;
    for (int run = 0; run < 500; ++run) {
        const std::size_t count = std::size_t(2 + run % 9);
        std::vector<int> done(count, 0);
        pool.run(count, [&](std::size_t i) {
            done[i] = run;
            const std::lock_guard lock(guard);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(done[i], run) << "run " << run;
    }
    EXPECT_EQ(pool.threads(), 3u);
    // The caller and at most the three kept helpers: no thread was made for a run.
    EXPECT_LE(threads.size(), 4u);
}

TEST(WorkerPool, HelpersWorkBesideTheCaller) {
    WorkerPool pool(2);
    // Each of the two jobs waits until the other has begun, which only two threads at once
    // can do; bounded, so that a pool that never helps fails instead of hanging.
    std::atomic<int> begun{0};
    std::atomic<bool> together{true};
    pool.run(2, [&](std::size_t) {
        begun.fetch_add(1);
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (begun.load() < 2) {
            if (std::chrono::steady_clock::now() > until) {
                together = false;
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_TRUE(together) << "the second job never ran while the first waited";
}

}  // namespace
}  // namespace velmoran::platform
