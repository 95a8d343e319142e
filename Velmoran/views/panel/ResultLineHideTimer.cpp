/*
 * Waits on a scheduler and hides the line only if the token read when the wait began is still
 * current when it ends.
 */
#include "views/panel/ResultLineHideTimer.h"

namespace velmoran {

ResultLineHideTimer::ResultLineHideTimer(Scheduler& scheduler, std::function<qint64()> currentToken,
                                         std::function<void()> hide)
    : scheduler_(scheduler), currentToken_(std::move(currentToken)), hide_(std::move(hide)) {}

void ResultLineHideTimer::show(Key key) {
    if (key_ == key) return;
    key_ = key;
    start();
}

void ResultLineHideTimer::stop() {
    // Without this, showing the same key again would return early in show and never start a wait.
    key_.reset();
    wait_.cancel();
}

void ResultLineHideTimer::start() {
    wait_.cancel();
    if (key_->hovering) return;
    const qint64 token = currentToken_();
    wait_ = scheduler_.after(wait, [this, token] {
        // A newer save owns the line by now.
        if (currentToken_() == token) hide_();
    });
}

}  // namespace velmoran
