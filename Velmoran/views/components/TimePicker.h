// The time picker under an active piece: how many rows fit, which row a click hits, how a
// scroll event moves the value.
//
//     visibleTimeRows(7, 180, 31, 24)  // 5: six fit, made odd
//     pickerRowOffset(0, 7)            // −3: the top row of seven
#pragma once

#include <QPointF>
#include <QRectF>

#include "detail/TimePieces.h"

class QWheelEvent;

namespace velmoran {

// Fixed sizes of the picker panel, in points.
inline constexpr double timePickerWidth = 132;
inline constexpr double timePickerRowHeight = 24;
inline constexpr double timePickerGap = 4;

// The rows the list shows in `available` points around `padding`: an odd number up to
// `maxRows`, never below 3.
int visibleTimeRows(int maxRows, double available, double padding, double rowHeight);

// The signed offset from the middle row of a click `y` points below the list's top.
int pickerRowOffset(double y, int visibleRows);

// One scroll event as the picker reads it.
struct PickerScrollEvent {
    bool momentum = false;  // the fingers have left the trackpad
    bool ended = false;     // the gesture ended or was cancelled
    bool precise = false;   // pixel deltas (a trackpad), not wheel notches
    double deltaY = 0;      // positive scrolls up

    static PickerScrollEvent from(const QWheelEvent& event);
};

// Steps for one scroll event, updating the pending offset: momentum only resets it; an
// ending gesture steps by its own delta, then resets it.
int pickerScrollSteps(TimePieceScroll& scroll, const PickerScrollEvent& event);

}  // namespace velmoran
