// A request to the on-device language model that can be called off, its one failure record,
// and the race of a request against a time limit that both model adapters run.
//
//     ModelCall call = raceModelCall<QString>(scheduler, 4s, startRequest, [](auto result) {
//         if (!result.ok()) log(result.error().kind);   // "timeout", "cancelled", …
//     });
//     call.cancel();   // the request is aborted and the result is "cancelled"
//
// Main thread only: requests complete, and the timer fires, on the main thread.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/Scheduler.h"
#include "result/Result.h"

namespace velmoran {

// The model's one failure: a short word such as "timeout", "cancelled" or "badIntent".
struct SegmentModelError {
    QString kind;
    bool operator==(const SegmentModelError&) const = default;
};

template <typename T>
using ModelResult = Result<T, SegmentModelError>;
template <typename T>
using ModelCompletion = std::function<void(ModelResult<T>)>;

// Calls off a running request; calling it off twice, or after it finished, does nothing.
class ModelCall {
public:
    ModelCall() = default;
    explicit ModelCall(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    void cancel() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

// Starts `request` and a timer of `timeout`; the first to finish decides and the other is
// called off. The timer's win fails with "timeout", calling the race off with "cancelled";
// a request's own result or failure passes unchanged. `done` runs exactly once.
template <typename T>
ModelCall raceModelCall(Scheduler& scheduler, std::chrono::milliseconds timeout,
                        const std::function<ModelCall(ModelCompletion<T>)>& request,
                        ModelCompletion<T> done) {
    struct Race {
        bool decided = false;
        ModelCall request;
        ScheduledAction timer;
        ModelCompletion<T> done;

        void finish(ModelResult<T> result) {
            if (decided) return;
            decided = true;
            timer.cancel();
            request.cancel();
            std::exchange(done, {})(std::move(result));
        }
    };
    auto race = std::make_shared<Race>();
    race->done = std::move(done);
    race->timer = scheduler.after(
        timeout, [race] { race->finish(SegmentModelError{QStringLiteral("timeout")}); });
    ModelCall started = request([race](ModelResult<T> result) { race->finish(std::move(result)); });
    if (race->decided) {
        started.cancel();
    } else {
        race->request = std::move(started);
    }
    return ModelCall([race] { race->finish(SegmentModelError{QStringLiteral("cancelled")}); });
}

}  // namespace velmoran
