/*
 * Lights a layer at once and leaves its going out to an action on the input's scheduler, kept so
 * that it can be cancelled.
 */
#include "views/input/RowLight.h"

#include <chrono>

namespace velmoran {

void RowLight::setInput(InputViewState* input) {
    if (input_ == input) return;
    input_ = input;
    Q_EMIT inputChanged();
}

void RowLight::set(double level, bool easesOut) {
    if (level_ == level && easesOut_ == easesOut) return;
    level_ = level;
    easesOut_ = easesOut;
    Q_EMIT levelChanged();
}

void RowLight::light(double holdSeconds, bool easesOut) {
    // Without an input or its scheduler nothing is lit, as nothing would put the light out again.
    Scheduler* scheduler = input_ ? input_->viewScheduler() : nullptr;
    if (!scheduler) return;
    set(1, false);
    const auto hold = std::chrono::milliseconds(qRound64(holdSeconds * 1000));
    out_ = scheduler->after(hold, [this, easesOut] { set(0, easesOut); });
}

void RowLight::putOut() {
    out_.cancel();
    set(0, false);
}

}  // namespace velmoran
