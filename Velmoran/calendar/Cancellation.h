// The cancellation of one piece of asynchronous work, shared between the one who cancels it
// and the work that looks. Main thread only.
#pragma once

#include <memory>

namespace velmoran {

class Cancellation {
public:
    void cancel() const { *cancelled_ = true; }
    [[nodiscard]] bool isCancelled() const { return *cancelled_; }

private:
    std::shared_ptr<bool> cancelled_ = std::make_shared<bool>(false);
};

}  // namespace velmoran
