// The pieces of a clock time while it is typed into: which end of the event, which piece
// (half of the day, hour, minute), the digits typed and not yet applied, and the warnings
// the pieces show.
#pragma once

#include <QString>

namespace velmoran {

enum class DetailTimePart { start, end };

// With the 12-hour clock the pieces run period, hour, minute; with the 24-hour clock hour,
// minute.
enum class TimePiece { period, hour, minute };

struct TimePieceEntry {
    QString digits;
    bool operator==(const TimePieceEntry&) const = default;
};

struct TimePieceEditor {
    DetailTimePart part = DetailTimePart::start;
    TimePiece piece = TimePiece::hour;
    TimePieceEntry entry;
    bool warning = false;
    bool equalWarning = false;

    bool operator==(const TimePieceEditor&) const = default;
};

}  // namespace velmoran
