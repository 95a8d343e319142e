// A clipboard whose change count and text the test sets, and whose event detection answers
// only when the test says so, to line a detection up with a panel close or a new copy.
#pragma once

#include <gtest/gtest.h>

#include <QPromise>
#include <deque>
#include <memory>

#include "input/ClipboardOffer.h"

namespace velmoran::testsupport {

class FakeClipboardReader final : public ClipboardReading {
public:
    struct Contents {
        qint64 changeCount = 0;
        std::optional<QString> text;
    };

    // The state lives on in the test while the state owns the reader.
    explicit FakeClipboardReader(std::shared_ptr<Contents> contents)
        : contents_(std::move(contents)) {}

    qint64 changeCount() const override { return contents_->changeCount; }
    QFuture<bool> detectCalendarEvents() override {
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        pending_->push_back(promise);
        return promise->future();
    }
    std::optional<QString> string() const override { return contents_->text; }

    // The detections not answered yet, oldest first; shared with the test.
    using Pending = std::deque<std::shared_ptr<QPromise<bool>>>;
    std::shared_ptr<Pending> pending() const { return pending_; }

    // Answers the oldest pending detection.
    static void answer(Pending& pending, bool found) {
        ASSERT_FALSE(pending.empty()) << "no detection is pending";
        pending.front()->addResult(found);
        pending.front()->finish();
        pending.pop_front();
    }

private:
    std::shared_ptr<Contents> contents_;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace velmoran::testsupport
