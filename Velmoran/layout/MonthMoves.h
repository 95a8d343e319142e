// The event writer's month moves as the month models see them: the writer sits above the
// layout models, so it hands its moves over in these terms (writing/MonthWriterMoves.h).
#pragma once

#include <QDateTime>
#include <optional>

#include "calendar/CalendarEvent.h"

namespace velmoran {

// The event writer's move as the month models see it: the draft of its `moving` phase, or
// the move its `confirming` phase asks about.
struct MonthWriterMove {
    struct Target {
        QDateTime start;
        QDateTime end;
        bool operator==(const Target&) const = default;
    };
    bool confirming = false;  // false: the phase is `moving`
    CalendarEvent event;
    bool onMonth = false;  // grabbed in the month view
    std::optional<Target> target;
    bool operator==(const MonthWriterMove&) const = default;
};

// What the writer's `confirming` phase asks.
struct MonthMoveAsk {
    bool recurring = false;  // else: an event with attendees
    bool withAttendees = false;
    bool futureBlocked = false;  // the following occurrences cannot be moved with it
    bool futurePending = false;  // whether they can is still being found out
    bool operator==(const MonthMoveAsk&) const = default;
};

// What became of a move, as the writer reports it.
enum class MonthMoveOutcome { returned, unchanged, confirming, saved, failed };

}  // namespace velmoran
