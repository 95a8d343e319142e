/*
 * Turns the state of the display, the schedule and the writer into the plain values the week
 * draws. Several model signals are folded into a few, so a listener learns that something changed
 * but not what, and must read again; each getter asks the models afresh. The writer's phase
 * reaches the week twice: as the scroll lock among the display facts, and as the moves, drafts and
 * confirmations of WeekWritingLink.
 */
#include "app/WeekSourceLinks.h"

#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "calendar/ScheduleModel.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran {

// ---- the display ----

WeekDisplayLink::WeekDisplayLink(Parts parts) : parts_(std::move(parts)) {
    // One loop can serve these signals because their member pointers share a type; a signal with
    // other parameters, or of another class such as the writer's below, needs its own connect.
    for (const auto changed :
         {&DisplayState::modeChanged, &DisplayState::weekChanged, &DisplayState::todayChanged,
          &DisplayState::weekScrollResetTokenChanged}) {
        connect(&parts_.display, changed, this, &WeekDisplay::factsChanged);
    }
    // The phase belongs to the display facts because scrollLocked is derived from it. Without this
    // connection the timeline would keep its old lock until some other fact changed.
    connect(&parts_.writer, &EventWriter::phaseChanged, this, &WeekDisplay::factsChanged);
    parts_.clockStyle.follow(this, [this] { Q_EMIT factsChanged(); });
}

WeekViewFacts WeekDisplayLink::weekViewFacts() const {
    const DisplayState& display = parts_.display;
    const EventWriter::Phase& phase = parts_.writer.phase();
    WeekViewFacts facts;
    facts.shown = display.mode() == DisplayMode::week;
    facts.week = display.week();
    facts.calendar = display.calendar();
    facts.today = display.today();
    facts.scrollResetToken = display.weekScrollResetToken();
    facts.uses24Hour = parts_.clockStyle.uses24Hour();
    // Either an edited draft or a waiting confirmation is enough to lock the timeline; it is free
    // only when both pointers are null.
    facts.scrollLocked = phase.editingDraft() != nullptr || phase.pendingConfirm() != nullptr;
    return facts;
}

QDateTime WeekDisplayLink::now() const { return parts_.clock.now(); }

Scheduler& WeekDisplayLink::viewScheduler() const { return parts_.scheduler; }

// ---- the schedule ----

WeekScheduleLink::WeekScheduleLink(ScheduleModel& schedule, EventWriter& writer,
                                   MonthGridMove& gridMove)
    : schedule_(schedule), writer_(writer), gridMove_(gridMove) {
    // A change of calendars is told as a schedule change, so a listener reads titles and events
    // again together, while palettes keep a signal of their own.
    connect(&schedule_, &ScheduleModel::eventsChanged, this, &WeekSchedule::scheduleChanged);
    connect(&schedule_, &ScheduleModel::calendarsChanged, this, &WeekSchedule::scheduleChanged);
    connect(&schedule_, &ScheduleModel::palettesChanged, this, &WeekSchedule::palettesChanged);
}

// The result depends on two models, but scheduleChanged covers only the schedule. A change in the
// settled moves is told by WeekWritingLink's writingChanged, so whoever shows these events has to
// follow both signals.
SharedEvents WeekScheduleLink::shownEvents() const {
    return writer_.applySettledMoves(schedule_.sharedEvents());
}

std::map<QString, CalendarPalette> WeekScheduleLink::calendarPalettes() const {
    return schedule_.palettes();
}

QString WeekScheduleLink::calendarTitle(const QString& calendarID) const {
    return schedule_.calendarTitle(calendarID);
}

int WeekScheduleLink::moveBlockReason(const CalendarEvent& event) const {
    return gridMove_.moveBlockReason(event);
}

// ---- the writer ----

WeekWritingLink::WeekWritingLink(EventWriter& writer) : writer_(writer) {
    for (const auto changed : {&EventWriter::phaseChanged, &EventWriter::settledMovesChanged,
                               &EventWriter::returningChanged}) {
        connect(&writer_, changed, this, &WeekWriting::writingChanged);
    }
}

// Rests on the same writer call as activeMove() below, so both speak of the same event.
std::optional<QString> WeekWritingLink::movingEventID() const {
    if (const std::optional<EventWriter::MoveDraft> move = writer_.activeMove()) {
        return move->event.id;
    }
    return std::nullopt;
}

// Joins the writer's draft, its pending confirmation and its returning state into one value. If
// the draft's target is 9:00 to 10:00 and the confirmation holds 11:00 to 12:00, the week gets
// 11:00 to 12:00. With neither target, the move is still returned, but with both times empty.
std::optional<WeekActiveMove> WeekWritingLink::activeMove() const {
    const EventWriter& writer = writer_;
    const std::optional<EventWriter::MoveDraft> move = writer.activeMove();
    if (!move) return std::nullopt;
    WeekActiveMove shown{move->event, std::nullopt, std::nullopt, false};
    std::optional<EventWriter::Target> target = move->target;
    // A confirmation holds the dropped times apart from its draft.
    if (const EventWriter::Confirm* confirm = writer.phase().pendingConfirm())
        target = confirm->target;
    if (target) {
        shown.targetStart = target->start;
        shown.targetEnd = target->end;
    }
    // A drag or a confirmation takes precedence: returning is told only when neither is there,
    // even if the writer holds a returning value.
    shown.returning = writer.phase().movingDraft() == nullptr &&
                      writer.phase().pendingConfirm() == nullptr && writer.returning().has_value();
    return shown;
}

std::optional<WeekPlaceholder> WeekWritingLink::placeholder() const {
    const std::optional<EventWriter::Placeholder> shown = writer_.placeholder();
    if (!shown) return std::nullopt;
    // Filled by position, so a change in the order of WeekPlaceholder's fields must be followed
    // here.
    return WeekPlaceholder{shown->range, shown->title,      shown->isSettled,
                           shown->week,  shown->calendarID, shown->isDragging};
}

// Gives a value only when a confirmation is pending, its move was made on the week surface and
// monthMoveAsk finds a question for the phase. A move made on another surface makes std::get_if
// return null, so the week shows no confirmation for it.
std::optional<WeekMoveConfirm> WeekWritingLink::weekConfirm() const {
    const EventWriter::Phase& phase = writer_.phase();
    const EventWriter::Confirm* confirm = phase.pendingConfirm();
    if (confirm == nullptr) return std::nullopt;
    const auto* week = std::get_if<EventWriter::MoveSurface::Week>(&confirm->move.surface.value);
    const std::optional<MonthMoveAsk> ask = monthMoveAsk(phase);
    if (week == nullptr || !ask) return std::nullopt;
    return WeekMoveConfirm{confirm->move.event, confirm->target.start, confirm->target.end,
                           week->week, *ask};
}

// Empty unless the writer's phase has an editing draft; only the draft's range and week are passed
// on.
std::optional<WeekQuickAddDraft> WeekWritingLink::editedDraft() const {
    const EventWriter::Draft* draft = writer_.phase().editingDraft();
    if (draft == nullptr) return std::nullopt;
    return WeekQuickAddDraft{draft->range, draft->week};
}

}  // namespace velmoran
