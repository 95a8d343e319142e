// A feedback transport whose every send waits until the test answers it; a send still held
// at the end is answered as cancelled.
#pragma once

#include <QPromise>
#include <memory>
#include <vector>

#include "services/FeedbackTransport.h"

namespace velmoran::testsupport {

class HeldFeedbackTransport final : public FeedbackTransport {
public:
    ~HeldFeedbackTransport() override {
        if (promise) answer(FeedbackFailure{FeedbackFailureKind::cancelled, {}});
    }

    QFuture<FeedbackOutcome> sendFeedback(const FeedbackRequest& request) override {
        requests.push_back(request);
        promise = std::make_shared<QPromise<FeedbackOutcome>>();
        promise->start();
        return promise->future();
    }
    void answer(const FeedbackOutcome& outcome) {
        auto held = std::move(promise);
        held->addResult(outcome);
        held->finish();
    }

    std::vector<FeedbackRequest> requests;
    std::shared_ptr<QPromise<FeedbackOutcome>> promise;
};

}  // namespace velmoran::testsupport
