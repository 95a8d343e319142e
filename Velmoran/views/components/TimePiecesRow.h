// The rules of a row of time pieces (오후 3:00 – 4:30): whether the end repeats its period,
// and each piece's text and accessibility texts.
#pragma once

#include <QString>
#include <optional>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/TimePieceEditor.h"

namespace velmoran {

// The piece being edited in a row.
struct ActiveTimePiece {
    DetailTimePart part = DetailTimePart::start;
    TimePiece piece = TimePiece::hour;

    bool operator==(const ActiveTimePiece&) const = default;
};

// Whether the end leaves out its period: asked for, 12-hour style, timed, the end period
// not being edited, both ends on one day in the same period, and the start hour not 0 or 12
// (오후 12:30 – 1:30 keeps both).
bool hidesEndPeriod(bool hidesSameEndPeriod, bool uses24Hour, const EventTimes& times,
                    const Calendar& calendar, std::optional<ActiveTimePiece> active);

// The text a piece shows: the digits typed so far when it is active, else its label.
QString timePieceText(TimePiece piece, int hour, int minute, bool uses24Hour, bool active,
                      const QString& pendingDigits);

// "시작 시", "끝 오전 오후", …
QString timePieceAccessibilityLabel(DetailTimePart part, TimePiece piece);
// "오후", "3시" (or "15시"), "05분".
QString timePieceAccessibilityValue(TimePiece piece, int hour, int minute, bool uses24Hour);
// "<prefix>-start-hour", …
QString timePieceAccessibilityID(const QString& prefix, DetailTimePart part, TimePiece piece);

}  // namespace velmoran
