// The writer's state: the phase with its hook, cancelling, the overlays of saved changes and
// their ageing, and the banner text. The create flow is in EventWriterCreate.cpp, the move
// flow in EventWriterMove.cpp.
#include "writing/EventWriter.h"

#include <QHash>
#include <algorithm>

#include "foundation/AssignIfChanged.h"

namespace velmoran {
namespace {

// Confirming does not count as a drag, so a drop that opens the confirmation card already makes
// setPhase() call onDragEnded.
bool isDrag(const EventWriter::Phase& phase) {
    return phase.draggingRange() != nullptr || phase.movingDraft() != nullptr;
}

}  // namespace

// The pointer leads into this phase's own variant and is null for another alternative. It must not
// be used after the phase is replaced, so callers copy what they need before setPhase(). The same
// holds for the three accessors below.
const WeekCreateRange* EventWriter::Phase::draggingRange() const {
    const auto* dragging = std::get_if<Dragging>(&value);
    return dragging != nullptr ? &dragging->range : nullptr;
}

const EventWriter::Draft* EventWriter::Phase::editingDraft() const {
    const auto* editing = std::get_if<Editing>(&value);
    return editing != nullptr ? &editing->draft : nullptr;
}

const EventWriter::MoveDraft* EventWriter::Phase::movingDraft() const {
    const auto* moving = std::get_if<Moving>(&value);
    return moving != nullptr ? &moving->draft : nullptr;
}

const EventWriter::Confirm* EventWriter::Phase::pendingConfirm() const {
    const auto* confirming = std::get_if<Confirming>(&value);
    return confirming != nullptr ? &confirming->confirm : nullptr;
}

QString EventWriter::Banner::message() const {
    std::optional<QString> text;
    switch (kind) {
        case Kind::move:
            text = MoveConfirm::moveFailureMessage(result, title);
            break;
        case Kind::deleteEvent:
            text = MoveConfirm::deleteFailureMessage(result, title);
            break;
        case Kind::needsCalendarApp:
            return QStringLiteral("이 반복은 캘린더 앱에서 고칠 수 있어요.");
    }
    // MoveConfirm may give no sentence for a result; that becomes an empty string. The calendar
    // app case returned above and does not look at `result`.
    return text.value_or(QString());
}

EventWriter::EventWriter(CalendarStore& store, DragHaptics& haptics, Scheduler& scheduler,
                         QObject* parent)
    : QObject(parent), store_(store), adds_(store), haptics_(haptics), scheduler_(scheduler) {}

void EventWriter::setPhase(Phase phase) {
    // Read before the assignment, which replaces the phase this question is about.
    const bool wasDrag = isDrag(phase_);
    assignIfChanged(this, phase_, std::move(phase), &EventWriter::phaseChanged);
    // The hook runs on every write, an equal one too.
    if (wasDrag && !isDrag(phase_) && onDragEnded) onDragEnded();
}

void EventWriter::setBanner(std::optional<Banner> banner) {
    assignIfChanged(this, banner_, std::move(banner), &EventWriter::bannerChanged);
}

void EventWriter::setSettled(std::optional<Settled> settled) {
    assignIfChanged(this, settled_, std::move(settled), &EventWriter::settledChanged);
}

void EventWriter::setSettledMoves(std::vector<SettledMove> moves) {
    assignIfChanged(this, settledMoves_, std::move(moves), &EventWriter::settledMovesChanged);
}

void EventWriter::setReturning(std::optional<MoveDraft> returning) {
    assignIfChanged(this, returning_, std::move(returning), &EventWriter::returningChanged);
}

void EventWriter::setSavingIDs(QSet<QString> ids) {
    assignIfChanged(this, savingIDs_, std::move(ids), &EventWriter::savingIDsChanged);
}

void EventWriter::report(const MoveDraft& draft, MoveOutcome outcome) const {
    if (onMoveOutcome) onMoveOutcome(draft, outcome);
}

// A save has no phase of its own: the draft stays in Editing with isSaving set. Methods that would
// replace or edit the draft check this first.
bool EventWriter::isSavingDraft() const {
    const Draft* draft = phase_.editingDraft();
    return draft != nullptr && draft->isSaving;
}

// The first matching case wins. A confirmation and a move both send the preview back and report
// `returned`; a create drag just vanishes; an open draft that is not saving is dropped by the last
// branch.
void EventWriter::cancel() {
    haptics_.reset();
    if (const Confirm* confirm = phase_.pendingConfirm()) {
        // Copied because `confirm` points into phase_, which the next line replaces.
        const MoveDraft move = confirm->move;
        setPhase(Phase::idle());
        animateReturn(move);
        report(move, MoveOutcome::returned);
    } else if (const MoveDraft* moving = phase_.movingDraft()) {
        const MoveDraft move = *moving;
        // Set before the phase changes, so whatever reacts to phaseChanged or onDragEnded already
        // finds the rest of the gesture ignored.
        ignoringCurrentDrag_ = true;
        setPhase(Phase::idle());
        animateReturn(move);
        report(move, MoveOutcome::returned);
    } else if (phase_.draggingRange() != nullptr) {
        // The pointer may still be down, and its next step would start a new block.
        // updateCreateDrag() skips such steps until endCreateDrag() clears the flag.
        ignoringCurrentDrag_ = true;
        setPhase(Phase::idle());
    } else if (isSavingDraft()) {
        // The save's end drops the draft.
        cancelWhenSaved_ = true;
    } else {
        setPhase(Phase::idle());
    }
}

std::vector<CalendarEvent> EventWriter::applySettledMoves(std::vector<CalendarEvent> events) const {
    if (settledMoves_.empty()) return events;
    QHash<QString, const CalendarEvent*> moved;
    moved.reserve(static_cast<qsizetype>(settledMoves_.size()));
    // The table holds pointers into settledMoves_, which stays unchanged for the length of this
    // call. If two entries share an originalID, the later one wins.
    for (const SettledMove& entry : settledMoves_) moved.insert(entry.originalID, &entry.moved);
    for (CalendarEvent& event : events) {
        if (const auto found = moved.constFind(event.id); found != moved.cend()) event = **found;
    }
    return events;
}

// The list passed in is shared and const, so moves are applied to a copy of its events. It must
// not be null once there are moves to apply.
SharedEvents EventWriter::applySettledMoves(const SharedEvents& events) const {
    if (settledMoves_.empty()) return events;
    return std::make_shared<const std::vector<CalendarEvent>>(applySettledMoves(*events));
}

void EventWriter::pruneSettled(qint64 appliedLoad) {
    // The comparison is strict because a load with the same number may have started before the
    // save ended. With afterLoad 5, the overlay survives applied load 5 and goes with load 6.
    if (settled_ && settled_->afterLoad < appliedLoad) setSettled(std::nullopt);
    // Pruning works on a copy so that the setter can compare old and new lists and signal only
    // when an entry really went.
    std::vector<SettledMove> kept = settledMoves_;
    std::erase_if(kept, [appliedLoad](const SettledMove& entry) {
        // An entry without afterLoad is still being written, so it stays whatever load is applied.
        return entry.afterLoad && *entry.afterLoad < appliedLoad;
    });
    setSettledMoves(std::move(kept));
}

}  // namespace velmoran
