// Which piece of a time label (오후 3:00 – 4:30) a click lands on, measured in the label's
// font, so that the editor opens with that piece active.
//
//     timePieceAnchors("오후 3:00 – 4:30", font, x over "30")  // (end, minute)
#pragma once

#include <QFont>
#include <QString>
#include <utility>

#include "detail/TimePieceEditor.h"

namespace velmoran {

// The part and piece under `x` points from the label's leading edge. Only the first two
// H:MM times count; a label without one gives (start, hour).
std::pair<DetailTimePart, TimePiece> timePieceAnchors(const QString& text, const QFont& font,
                                                      double x);

}  // namespace velmoran
