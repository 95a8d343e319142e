// A scheduler whose time moves only when the test advances it; due actions run in the order
// of their times (then of their scheduling), on the calling thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/Scheduler.h"

namespace velmoran::testsupport {

class FakeScheduler final : public Scheduler {
public:
    std::chrono::milliseconds monotonicNow() const override { return now_; }

    void runAfter(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> action) override {
        pending_.push_back({now_ + delay, sequence_++, context, std::move(action)});
    }

    // Moves time forward by `by`, running each action that falls due on the way, including
    // those that the actions themselves schedule.
    void advance(std::chrono::milliseconds by) {
        const std::chrono::milliseconds end = now_ + by;
        while (true) {
            auto next = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                if (it->due <= end && (next == pending_.end() || it->due < next->due ||
                                       (it->due == next->due && it->sequence < next->sequence)))
                    next = it;
            }
            if (next == pending_.end()) break;
            Entry entry = std::move(*next);
            pending_.erase(next);
            now_ = entry.due;
            if (entry.context) entry.action();
        }
        now_ = end;
    }

    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Entry {
        std::chrono::milliseconds due;
        unsigned long sequence;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::chrono::milliseconds now_{0};
    unsigned long sequence_ = 0;
    std::vector<Entry> pending_;
};

}  // namespace velmoran::testsupport
