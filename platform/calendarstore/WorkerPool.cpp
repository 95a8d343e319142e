/*
 * Hands out a run's indices through one atomic counter that the calling thread and the helpers
 * both advance. Helpers count themselves in and out of a run under the mutex that also guards its
 * opening and closing. The caller closes the run, then waits for that count to reach zero before
 * it lets go of the job.
 */
#include "calendarstore/WorkerPool.h"

#include <algorithm>

namespace velmoran::platform {

WorkerPool::WorkerPool(int helpers) : helpers_(std::max(0, helpers)) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (helpers_ == 0 || count < 2) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    while (threads_.size() < std::size_t(helpers_)) threads_.emplace_back([this] { serve(); });
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        ++runs_;
        open_ = true;
    }
    wake_.notify_all();
    work();
    // Every job is taken: no helper joins from here on, and those inside finish theirs.
    std::unique_lock lock(mutex_);
    open_ = false;
    left_.wait(lock, [this] { return inRun_ == 0; });
    job_ = nullptr;
}

void WorkerPool::serve() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The run number keeps a helper that has finished a run from joining it again while it is
        // still open.
        wake_.wait(lock, [&] { return ending_ || (open_ && runs_ != seen); });
        if (ending_) return;
        seen = runs_;
        ++inRun_;
        lock.unlock();
        work();
        lock.lock();
        if (--inRun_ == 0 && !open_) left_.notify_one();
    }
}

void WorkerPool::work() {
    // Indices past the end are drawn and dropped: two threads sharing 3 jobs leave the counter at
    // 5.
    for (std::size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed)) {
        (*job_)(i);
    }
}

}  // namespace velmoran::platform
