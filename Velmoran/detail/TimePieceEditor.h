// The state of a time row opened into pieces: which side and which piece the keys go to,
// the digit typed and not yet applied, and the warnings the row shows. Plain values; their
// owners compare them to notice a change.
#pragma once

#include <QString>

namespace velmoran {

// The side of an event's times being edited.
enum class DetailTimePart { start, end };

// The piece of a clock time being edited; the 24-hour clock has no period.
enum class TimePiece { period, hour, minute };

// The digits typed into a piece and not yet applied.
struct TimePieceEntry {
    QString digits;

    bool operator==(const TimePieceEntry&) const = default;
};

struct TimePieceEditor {
    DetailTimePart part = DetailTimePart::start;
    TimePiece piece = TimePiece::hour;
    TimePieceEntry entry;
    bool warning = false;       // the last two digits made no valid value
    bool equalWarning = false;  // the last typed end equalled the start

    bool operator==(const TimePieceEditor&) const = default;
};

}  // namespace velmoran
