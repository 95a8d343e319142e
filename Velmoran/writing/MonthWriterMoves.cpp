/*
 * Translates the event writer's state into the month drag model's own types, by value and without
 * keeping state. The phase overload picks the draft of a running drag or the move of an open
 * confirmation and passes it to the draft overload. The question and the outcome are translated
 * separately.
 */
#include "writing/MonthWriterMoves.h"

#include <variant>

namespace velmoran {

MonthWriterMove monthWriterMove(const EventWriter::MoveDraft& draft, bool confirming) {
    MonthWriterMove move;
    move.confirming = confirming;
    move.event = draft.event;
    move.onMonth = std::holds_alternative<EventWriter::MoveSurface::Month>(draft.surface.value);
    // Stays empty while the pointer is over no valid place.
    if (draft.target) move.target = MonthWriterMove::Target{draft.target->start, draft.target->end};
    return move;
}

std::optional<MonthWriterMove> monthWriterMove(const EventWriter::Phase& phase) {
    if (const auto* moving = phase.movingDraft()) return monthWriterMove(*moving, false);
    if (const auto* confirm = phase.pendingConfirm()) {
        MonthWriterMove move = monthWriterMove(confirm->move, true);
        // The confirmation's own target is the one answerConfirm() writes, so it replaces whatever
        // the draft carried.
        move.target = MonthWriterMove::Target{confirm->target.start, confirm->target.end};
        return move;
    }
    return std::nullopt;
}

std::optional<MonthMoveAsk> monthMoveAsk(const EventWriter::Phase& phase) {
    const auto* confirm = phase.pendingConfirm();
    if (confirm == nullptr) return std::nullopt;
    const auto* recurring = std::get_if<MoveConfirm::Kind::Recurring>(&confirm->kind.value);
    // Attendees are flagged here for a recurring event only. When the first value is false, the
    // question is the one about attendees anyway.
    return MonthMoveAsk{recurring != nullptr, recurring != nullptr && recurring->withAttendees,
                        confirm->futureBlocked, confirm->futurePending};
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
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new outcome is not handled.
    return MonthMoveOutcome::returned;
}

}  // namespace velmoran
