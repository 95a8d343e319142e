// The time row opened into pieces: every key goes at once into the held reading, so the
// preview follows each keystroke.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "detail/TimePieces.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/TimeStyle.h"
#include "input/InputSession.h"
#include "input/RowEditTimes.h"

namespace velmoran {

// Puts new times into the held reading by building a whole new reading around them. Nothing
// happens without a held event or when the times are equal, so callers may pass an unchanged
// result freely. The event is copied out before result_ is replaced.
void InputSession::applyEditedTimes(const EventTimes& times) {
    const ParsedEvent* held = heldEvent();
    if (!held || held->times == times) return;
    const Environment environment = services_.environment();
    const Calendar& calendar = environment.calendar;
    ParsedEvent event = *held;
    event.times = times;
    std::vector<InputAssumption> assumptions =
        assumptionNotes(result_->assumptions, PreviewRowKind::time, std::nullopt);
    // A timed event whose end falls on another date gets this note: 23:00 to 01:00 has it, 13:00
    // to 14:00 does not. All-day times are left out, as their end is the start of the next day.
    if (!times.isAllDay() && calendar.date(times.start) != calendar.date(times.end))
        assumptions.push_back(InputAssumption::endBeforeStartFixed);
    result_ = ParsedInput{ParsedIntent::add(std::move(event)), std::move(assumptions), QString()};
    applyParsed(environment, PreviewMotionTracker::Cause::edit);
}

// Lets the editor settle a partly typed entry. The editor is changed as a copy and stored before
// the times are applied, so whatever applying sets off already finds the new editor state.
void InputSession::commitTimePieces() {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return;
    TimePieceEditor pieces = *timePieces_;
    const std::optional<EventTimes> applied =
        pieces.applyEntry(*times, services_.environment().calendar, uses24HourClock());
    setTimePieces(pieces);
    if (applied) applyEditedTimes(*applied);
}

// Unlike a commit or a step, an insert always yields times; applyEditedTimes drops them when the
// keystroke changed nothing.
void InputSession::insertPieceText(const QString& text) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return;
    TimePieceEditor pieces = *timePieces_;
    const EventTimes typed =
        pieces.insert(text, *times, services_.environment().calendar, uses24HourClock());
    setTimePieces(pieces);
    applyEditedTimes(typed);
}

// The result says whether there were times to step, not whether they moved: a step that yields
// nothing still returns true.
bool InputSession::stepTimePiece(int direction) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return false;
    TimePieceEditor pieces = *timePieces_;
    const std::optional<EventTimes> stepped =
        pieces.step(*times, services_.environment().calendar, direction);
    setTimePieces(pieces);
    if (stepped) applyEditedTimes(*stepped);
    return true;
}

// The commit comes before editing ends, while the pieces still hold what was typed.
void InputSession::finishTimePieces() {
    if (!timePieces_) return;
    commitTimePieces();
    setEditing(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
}

bool InputSession::handlePieceKey(TimePieceField::Key key) {
    using Key = TimePieceField::Key;
    switch (key) {
        case Key::left:
        case Key::right: {
            commitTimePieces();
            // Applying the commit may have closed the pieces, so they are looked up again before
            // being copied; the key still counts as handled.
            if (!timePieces_) return true;
            TimePieceEditor pieces = *timePieces_;
            pieces.movePiece(key == Key::right, uses24HourClock());
            setTimePieces(pieces);
            return true;
        }
        case Key::up:
            return stepTimePiece(+1);
        case Key::down:
            return stepTimePiece(-1);
        case Key::tab:
        case Key::backtab: {
            commitTimePieces();
            if (!timePieces_) return true;
            const bool backward = key == Key::backtab;
            TimePieceEditor pieces = *timePieces_;
            const bool leaves = pieces.tab(!backward, uses24HourClock());
            setTimePieces(pieces);
            if (leaves) {
                // Moved on from the main loop, as Tab in the preview card is, once this key
                // has been dealt with.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self = QPointer<InputSession>(this), backward] {
                        // The call is queued on the application object, so it outlives the
                        // session; the guarded pointer turns it into nothing if the session is
                        // gone.
                        if (self) self->tabIntoPreview(backward);
                    },
                    Qt::QueuedConnection);
            }
            return true;
        }
        case Key::escape:
            handleEscape();
            return true;
        case Key::enter:
            finishTimePieces();
            return true;
    }
    return false;
}

// Only switches all-day on; passing false, or times already all-day, changes nothing.
void InputSession::setAllDay(bool on) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!on || !times || times->isAllDay()) return;
    commitTimePieces();
    const Calendar calendar = services_.environment().calendar;
    const QDateTime dayStart = calendar.startOfDay(times->start);
    // Taken from the next date rather than by adding 24 hours, so a day of 23 or 25 hours still
    // ends at its own boundary. A start at 14:30 on 5 March gives the starts of 5 and 6 March; an
    // event running past midnight keeps only its first day.
    const QDateTime nextStart = calendar.startOfDay(calendar.date(times->start).addDays(1));
    applyEditedTimes(EventTimes::allDay(dayStart, nextStart.isValid() ? nextStart : dayStart));
    setEditing(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
}

}  // namespace velmoran
