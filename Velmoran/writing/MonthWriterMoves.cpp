#include "writing/MonthWriterMoves.h"

#include <variant>

namespace velmoran {

MonthWriterMove monthWriterMove(const EventWriter::MoveDraft& draft, bool confirming) {
    MonthWriterMove move;
    move.confirming = confirming;
    move.event = draft.event;
    move.onMonth = std::holds_alternative<EventWriter::MoveSurface::Month>(draft.surface.value);
    if (draft.target) move.target = MonthWriterMove::Target{draft.target->start, draft.target->end};
    return move;
}

std::optional<MonthWriterMove> monthWriterMove(const EventWriter::Phase& phase) {
    if (const auto* moving = phase.movingDraft()) return monthWriterMove(*moving, false);
    if (const auto* confirm = phase.pendingConfirm()) return monthWriterMove(confirm->move, true);
    return std::nullopt;
}

MonthMoveOutcome monthMoveOutcome(EventWriter::MoveOutcome outcome) {
    switch (outcome) {
        case EventWriter::MoveOutcome::returned:
            return MonthMoveOutcome::returned;
        case EventWriter::MoveOutcome::unchanged:
            return MonthMoveOutcome::unchanged;
        case EventWriter::MoveOutcome::confirming:
            return MonthMoveOutcome::confirming;
        case EventWriter::MoveOutcome::saved:
            return MonthMoveOutcome::saved;
        case EventWriter::MoveOutcome::failed:
            return MonthMoveOutcome::failed;
    }
    return MonthMoveOutcome::returned;
}

}  // namespace velmoran
