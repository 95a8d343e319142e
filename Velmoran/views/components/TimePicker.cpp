/*
 * Turns the picker's geometry and wheel input into whole numbers: a row count, a row offset and a
 * step count. The only state is the caller's pending scroll, which pickerScrollSteps updates.
 */
#include "views/components/TimePicker.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velmoran {

int visibleTimeRows(int maxRows, double available, double padding, double rowHeight) {
    if (!std::isfinite(available) || !std::isfinite(padding) || !(rowHeight > 0)) return 3;
    const double fit = std::floor((available - padding) / rowHeight);
    // Clamped before the cast, since converting a double outside int's range is undefined.
    int n = fit > 1e6 ? 1'000'000 : fit < -1e6 ? -1'000'000 : int(fit);
    if (n <= 0 || n % 2 == 0) n -= 1;
    n = std::min(n, maxRows);
    return n > 3 ? n : 3;
}

int pickerRowOffset(double y, int visibleRows) {
    // With seven rows, y = 80 falls in row 3, the middle one, and gives 0.
    return int(y / timePickerRowHeight) - visibleRows / 2;
}

PickerScrollEvent PickerScrollEvent::from(const QWheelEvent& event) {
    PickerScrollEvent read;
    read.momentum = event.phase() == Qt::ScrollMomentum;
    read.ended = event.phase() == Qt::ScrollEnd;
    read.precise = !event.pixelDelta().isNull();
    read.deltaY = read.precise ? event.pixelDelta().y() : event.angleDelta().y();
    return read;
}

int pickerScrollSteps(TimePieceScroll& scroll, const PickerScrollEvent& event) {
    if (event.momentum) {
        // Dropping the remainder keeps it from leaking into the next gesture.
        scroll.accumulated = 0;
        return 0;
    }
    const int steps = scroll.steps(event.precise, event.deltaY);
    if (event.ended) scroll.accumulated = 0;
    return steps;
}

}  // namespace velmoran
