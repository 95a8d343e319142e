// Threads kept for the store's reads of many files: made by the first run that wants them and
// kept until the pool goes, so that a read pays for no thread's start and end. A run hands
// job(0) … job(count - 1) out to the helpers and the calling thread, each index once, and
// returns when every job is done; a helper that wakes only after the calling thread has taken
// the last job stays out of the run. One run at a time, from one thread at a time.
//
//     WorkerPool pool(7);                          // seven helpers beside the caller
//     pool.run(files.size(), [&](std::size_t i) { read(files[i]); });
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmoran::platform {

class WorkerPool {
public:
    explicit WorkerPool(int helpers);
    // Waits for nothing: a run has always ended when its call returns.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    [[nodiscard]] int helpers() const { return helpers_; }
    // The helper threads made so far.
    [[nodiscard]] std::size_t threads() const { return threads_.size(); }

    // Runs every job, on the helpers and this thread, and returns when all are done. A single
    // job, or a pool without helpers, runs on this thread alone.
    void run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    void serve();
    // Takes jobs of the current run until none is left.
    void work();

    const int helpers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a run opened, or the pool ends
    std::condition_variable left_;  // the last helper in a closed run left it
    // The current run, set under the lock before it opens.
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::uint64_t runs_ = 0;  // counts the runs opened
    bool open_ = false;       // helpers may still join the current run
    int inRun_ = 0;           // helpers inside the current run
    bool ending_ = false;
};

}  // namespace velmoran::platform
