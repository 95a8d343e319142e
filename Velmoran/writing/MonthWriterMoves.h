// The event writer's month moves in the terms of the month drag model, which sits below the
// writer and cannot name its types: the application state hands them over through these.
#pragma once

#include <optional>

#include "layout/MonthMoves.h"
#include "writing/EventWriter.h"

namespace velmoran {

[[nodiscard]] MonthWriterMove monthWriterMove(const EventWriter::MoveDraft& draft, bool confirming);
// The draft of the `moving` phase or the move of the `confirming` one; none in other phases.
[[nodiscard]] std::optional<MonthWriterMove> monthWriterMove(const EventWriter::Phase& phase);
// What the `confirming` phase asks; none in other phases.
[[nodiscard]] std::optional<MonthMoveAsk> monthMoveAsk(const EventWriter::Phase& phase);
[[nodiscard]] MonthMoveOutcome monthMoveOutcome(EventWriter::MoveOutcome outcome);

}  // namespace velmoran
