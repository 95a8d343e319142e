/*
 * Opens one row of an add preview for editing and writes what the user makes of it back into the
 * session's held reading. begin() loads the row; commit() takes title, calendar, location and
 * notes at once, but has date, time and recurrence texts read by parse() on a pool thread and
 * judged by takeParsed() on the editor's own thread. Accepted edits end in take(), which closes
 * the row and replaces the reading. The time row of a timed event works through pieces instead,
 * whose keys change the reading while the row stays open. The held event is copied before each
 * replacement, since heldEvent() points into the reading being replaced.
 */
#include "input/RowEditor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPromise>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "detail/TimePieces.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/TimeStyle.h"
#include "input/RowEditTimes.h"

namespace velmoran {
namespace {

// Wraps an outcome known at once, so that commit() has one return type for rows that need the core
// and rows that do not.
QFuture<bool> ready(bool value) { return QtFuture::makeReadyFuture(value); }

// " – ": between the start and the end of a time row's text.
const QString clockRangeSeparator = QStringLiteral(" \u2013 ");

// A text of the trimmed line, none when nothing is left.
std::optional<QString> trimmedText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

RowEditor::RowEditor(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

RowEditor::~RowEditor() {
    // A row reading still running hands its result to a promise; wait for it first.
    pool_.waitForDone();
}

// Moving straight from one row to another asks for focus again but does not call closed(); only
// none as the new value does. Setting the row that is already open changes nothing, so it asks for
// no new focus.
void RowEditor::setEditing(std::optional<PreviewRowKind> editing) {
    if (editing == editing_) return;
    editing_ = editing;
    Q_EMIT editingChanged();
    // Pieces and snapshot live only as long as the time row is open, so revertTimes() must run
    // before the row is closed.
    if (editing != PreviewRowKind::time) {
        setTimePieces(std::nullopt);
        timeSnapshot_.reset();
    }
    if (editing) {
        ++focusToken_;
        Q_EMIT focusTokenChanged();
    } else {
        context_.closed();
    }
}

void RowEditor::dismiss() {
    setEditing(std::nullopt);
    setFailed(false);
}

void RowEditor::setFailed(bool failed) {
    assignIfChanged(this, failed_, failed, &RowEditor::failedChanged);
}

void RowEditor::setCalendarChoices(std::vector<CalendarInfo> choices) {
    assignIfChanged(this, calendarChoices_, std::move(choices), &RowEditor::calendarChoicesChanged);
}

void RowEditor::setTimePieces(std::optional<TimePieceEditor> pieces) {
    assignIfChanged(this, timePieces_, std::move(pieces), &RowEditor::timePiecesChanged);
}

// The choice stops at both ends of the list and does not wrap: with three calendars and choice 2,
// a delta of +1 stays at 2. An empty list gives 0.
void RowEditor::moveCalendarChoice(int delta) {
    // The size is made signed before 1 is taken off; an unsigned 0 - 1 would wrap to a huge last
    // index.
    const qint64 last = std::max<qint64>(0, qint64(calendarChoices_.size()) - 1);
    assignIfChanged(this, calendarChoice_, std::clamp(calendarChoice_ + delta, qint64{0}, last),
                    &RowEditor::calendarChoiceChanged);
}

bool RowEditor::pickCalendarChoice(const QString& calendarID) {
    if (editing_ != PreviewRowKind::calendar) return false;
    const auto chosen =
        std::find_if(calendarChoices_.cbegin(), calendarChoices_.cend(),
                     [&](const CalendarInfo& calendar) { return calendar.id == calendarID; });
    // An id missing from the list leaves both the highlight and the open row as they were.
    if (chosen == calendarChoices_.cend()) return false;
    assignIfChanged(this, calendarChoice_, qint64(chosen - calendarChoices_.cbegin()),
                    &RowEditor::calendarChoiceChanged);
    // A calendar row's commit is taken at once.
    static_cast<void>(commit());
    return true;
}

// Only the times and the notes go back; the event's other fields keep what the held reading says
// now. The row stays open, and the snapshot is kept, so this can be repeated.
void RowEditor::revertTimes() {
    const ParsedEvent* held = heldEvent();
    if (!timeSnapshot_ || !held) return;
    ParsedEvent event = *held;
    event.times = timeSnapshot_->times;
    context_.replaceReading(
        ParsedInput{ParsedIntent::add(std::move(event)), timeSnapshot_->assumptions, {}},
        std::nullopt);
}

// The pieces hold no times of their own: these come from the held reading on each call. None when
// the time row is closed or edited as text, which is how the piece methods below know to do
// nothing.
std::optional<EventTimes> RowEditor::timePieceTimes() const {
    const ParsedEvent* event = timePieces_ ? heldEvent() : nullptr;
    return event ? std::optional(event->times) : std::nullopt;
}

QTimeZone RowEditor::timePieceZone() const { return context_.environment().calendar.timeZone; }

bool RowEditor::isEditingTimeNumber() const {
    return timePieces_ && timePieces_->piece != TimePiece::period;
}

// The pointer is good only until the reading is replaced. Copy the event before calling
// replaceReading, and ask again afterwards. Null when there is no reading or its intent carries no
// event.
const ParsedEvent* RowEditor::heldEvent() const {
    const std::optional<ParsedInput>& reading = context_.reading();
    return reading ? reading->intent.event() : nullptr;
}

void RowEditor::setCursor(std::optional<qint64> cursor) {
    assignIfChanged(this, cursor_, cursor, &RowEditor::cursorChanged);
}

// Does nothing when the preview is not an add or has no such row, so a caller cannot count on the
// row being open afterwards.
void RowEditor::begin(PreviewRowKind kind) {
    const std::optional<InputPreview>& preview = context_.preview();
    const auto* add = preview ? std::get_if<InputPreview::Add>(&preview->body) : nullptr;
    if (!add) return;
    const auto row = std::find_if(add->rows.cbegin(), add->rows.cend(),
                                  [kind](const PreviewRow& r) { return r.kind == kind; });
    if (row == add->rows.cend()) return;
    // The row is copied: the steps below may replace the preview that holds it.
    const PreviewRow opened = *row;
    setEditing(kind);
    context_.rowOpened();
    setFailed(false);
    setCursor(std::nullopt);
    // An untitled event's title row shows a placeholder; its editor starts empty.
    const bool placeholderTitle = kind == PreviewRowKind::title && opened.valueIsPlaceholder;
    assignIfChanged(this, text_, placeholderTitle ? QString() : opened.value,
                    &RowEditor::textChanged);
    if (kind == PreviewRowKind::calendar) openCalendarChoices(opened);
    const ParsedEvent* event = heldEvent();
    if (kind == PreviewRowKind::time && event && !event->times.isAllDay()) {
        // A timed row is edited piece by piece, from the start's hour; an all-day row as text.
        setTimePieces(TimePieceEditor{});
        // Taken before the first key changes anything, as each piece edit goes into the held
        // reading at once and the earlier times would otherwise be lost.
        timeSnapshot_ = TimeSnapshot{event->times, context_.reading()->assumptions};
    }
}

void RowEditor::openCalendarChoices(const PreviewRow& opened) {
    const InputEnvironment environment = context_.environment();
    std::vector<CalendarInfo> choices;
    // Without full access the list stays empty, and commit() then refuses the row because no index
    // is in range.
    if (environment.authorization == CalendarAuthorization::fullAccess) {
        std::copy_if(environment.calendars.cbegin(), environment.calendars.cend(),
                     std::back_inserter(choices),
                     [](const CalendarInfo& calendar) { return !calendar.isReadOnly; });
    }
    const auto chosen = std::find_if(choices.cbegin(), choices.cend(), [&](const auto& c) {
        return opened.calendarID && c.id == *opened.calendarID;
    });
    // The index is worked out before the list is moved away, as the iterators belong to it. An
    // event whose calendar is not in the list, a read-only one for example, starts at the first
    // entry.
    const qint64 index = chosen == choices.cend() ? 0 : chosen - choices.cbegin();
    // The list is set before the index, so a listener to the index change finds the list it refers
    // to.
    setCalendarChoices(std::move(choices));
    assignIfChanged(this, calendarChoice_, index, &RowEditor::calendarChoiceChanged);
}

QFuture<void> RowEditor::open(PreviewRowKind kind, std::optional<DetailTimePart> part,
                              std::optional<TimePiece> piece) {
    // A click on the row that is already open ends here, so it neither commits the row nor moves
    // to another piece.
    if (editing_ == kind) return QtFuture::makeReadyFuture();
    // The row must be in the preview as shown before the open row is committed; otherwise a click
    // on a missing row would close the current one for nothing.
    const std::optional<InputPreview> shown = context_.visiblePreview();
    const auto* add = shown ? std::get_if<InputPreview::Add>(&shown->body) : nullptr;
    if (!add || std::none_of(add->rows.cbegin(), add->rows.cend(),
                             [kind](const PreviewRow& r) { return r.kind == kind; }))
        return QtFuture::makeReadyFuture();
    if (kind == PreviewRowKind::calendar &&
        context_.environment().authorization != CalendarAuthorization::fullAccess)
        return QtFuture::makeReadyFuture();
    // Committing comes first because it may replace the preview; begin() then looks the new row up
    // in the current one. A commit that fails does not stop the new row from opening.
    QFuture<bool> committed = editing_ ? commit() : ready(true);
    return committed.then(this, [this, kind, part, piece](bool taken) {
        // The failed text of the other row is dropped.
        if (!taken) setFailed(false);
        begin(kind);
        if (kind != PreviewRowKind::time) return;
        if (timePieces_) {
            TimePieceEditor pieces = *timePieces_;
            // A click that names no part or piece lands on the hour of the start. Digits and
            // warnings left in the editor are cleared, as they belonged to another piece.
            pieces.part = part == DetailTimePart::end ? DetailTimePart::end : DetailTimePart::start;
            pieces.piece = piece.value_or(TimePiece::hour);
            pieces.entry.digits.clear();
            pieces.warning = false;
            pieces.equalWarning = false;
            setTimePieces(pieces);
        } else if (part == DetailTimePart::start) {
            // A click on the start of a text time row puts the cursor before the dash.
            const qsizetype dash = text_.indexOf(clockRangeSeparator);
            // For "09:00 – 10:00" the separator is found at 5 and 5 + 3 is less than 13, so the
            // cursor goes to 5, right after the start. A text with nothing before or after the
            // separator gets no cursor.
            if (dash > 0 && dash + clockRangeSeparator.size() < text_.size()) setCursor(dash);
        }
    });
}

QFuture<bool> RowEditor::commit() {
    const ParsedEvent* held = heldEvent();
    // With no open row or no held event there is nothing to lose, so this counts as taken and
    // callers can go on.
    if (!editing_ || !held) {
        setEditing(std::nullopt);
        return ready(true);
    }
    ParsedEvent event = *held;
    // A copy, since take() reads these notes for the new reading and the parsed rows need them
    // after this method has returned.
    const std::vector<InputAssumption> assumptions = context_.reading()->assumptions;
    const PreviewRowKind row = *editing_;
    if (row == PreviewRowKind::time && timePieces_) {
        // The pieces apply each key at once; closing the row applies the pending digits too.
        commitPieces();
        setEditing(std::nullopt);
        setFailed(false);
        return ready(true);
    }
    const InputEnvironment environment = context_.environment();
    const Calendar& calendar = environment.calendar;
    // Noted before the text is read, so that takeParsed() can tell whether the session's reading
    // changed in the meantime.
    const qint64 generation = context_.generation();
    const QString text = text_;
    ParseScope scope;
    switch (row) {
        case PreviewRowKind::title: {
            const std::optional<QString> title = trimmedText(text);
            // A title cannot be emptied: blank text fails and the row stays open. Location and
            // notes below accept blank text, which removes their value.
            if (!title) return ready(fail());
            event.title = *title;
            return ready(take(row, std::move(event), assumptions, std::nullopt));
        }
        case PreviewRowKind::calendar:
            // Covers an empty list as well: index 0 is then already out of range.
            if (calendarChoice_ < 0 || calendarChoice_ >= qint64(calendarChoices_.size()))
                return ready(fail());
            event.calendarID = calendarChoices_[static_cast<std::size_t>(calendarChoice_)].id;
            return ready(take(row, std::move(event), assumptions, std::nullopt));
        case PreviewRowKind::location:
            // Line breaks become spaces before trimming, so a location is one line: "A", a break
            // and "B" give "A B". Notes keep their inner breaks.
            event.location = trimmedText(QString(text).replace(u'\n', u' '));
            return ready(take(row, std::move(event), assumptions, std::nullopt));
        case PreviewRowKind::notes:
            event.notes = trimmedText(text);
            return ready(take(row, std::move(event), assumptions, std::nullopt));
        case PreviewRowKind::date:
            break;
        case PreviewRowKind::time:
        case PreviewRowKind::recurrence:
            // Time and recurrence texts are read against the event's own day, not today. A date
            // text keeps the default scope, since it is the day itself that it states.
            scope.value = ParseScope::FixedDate{calendar.startOfDay(event.times.start)};
            break;
    }
    return parse(text, scope)
        .then(this, [this, row, text, event = std::move(event), assumptions,
                     generation](const std::optional<ParsedInput>& parsed) {
            return takeParsed(row, text, parsed, event, assumptions, generation);
        });
}

bool RowEditor::takeParsed(PreviewRowKind row, const QString& text,
                           const std::optional<ParsedInput>& parsed, ParsedEvent event,
                           const std::vector<InputAssumption>& held, qint64 generation) {
    // A newer reading has replaced the one being edited.
    if (generation != context_.generation()) return false;
    const InputEnvironment environment = context_.environment();
    const Calendar& calendar = environment.calendar;
    const int year = calendar.date(environment.now).year();
    if (row == PreviewRowKind::recurrence) {
        const ParsedEvent* read = parsed ? parsed->intent.event() : nullptr;
        // Only the rule is taken from the text; a title or times read along with it are ignored. A
        // text without a rule fails, even if it is the row's own text unchanged.
        if (!read || !read->recurrence) return fail();
        event.recurrence = read->recurrence;
        return take(row, std::move(event), held, std::nullopt);
    }
    if (row == PreviewRowKind::time) {
        const auto times =
            timesForRowEdit(text, parsed, calendar.startOfDay(event.times.start), calendar);
        if (!times) {
            // A text that gives no times still passes if it is exactly what the row shows for the
            // current times. Return on an untouched row thus closes it and confirms the times,
            // dropping the row's notes.
            if (text != clockText(event.times, calendar)) return fail();
            return take(row, std::move(event), held, std::nullopt);
        }
        event.times = *times;
        return take(row, std::move(event), held, std::nullopt);
    }
    const std::optional<QDateTime> stated = statedStartDate(parsed);
    if (!stated) {
        // The row's own text, unchanged: its date notes go, the times stay.
        if (text != dateRangeText(event.times, calendar, year)) return fail();
        return take(row, std::move(event), held, std::nullopt);
    }
    // Only the day is taken from the text. An event on 6 March 14:00–15:00 with "9 March" stated
    // moves by 3 days to 9 March 14:00–15:00.
    const auto moved =
        timesMovedByDays(event.times, daysBetween(event.times.start, *stated, calendar), calendar);
    // The zone may have no such wall-clock time on the new day; the row then fails and the event
    // stays where it was.
    if (!moved) return fail();
    event.times = moved->times;
    // The notes of the new times are passed even when there are none, so that daylight-saving
    // notes about the old day do not survive the move.
    return take(row, std::move(event), held, moved->assumptions);
}

// The last step of each accepted commit except that of the pieces. Closing comes first, so
// closed() runs while the old reading is still held. The event is taken by value, as the
// replacement destroys the one it was copied from.
bool RowEditor::take(PreviewRowKind row, ParsedEvent event,
                     const std::vector<InputAssumption>& held,
                     const std::optional<std::vector<InputAssumption>>& replacements) {
    setEditing(std::nullopt);
    setFailed(false);
    context_.replaceReading(ParsedInput{ParsedIntent::add(std::move(event)),
                                        assumptionNotes(held, row, replacements), QString()},
                            std::nullopt);
    return true;
}

// Marks the open row and keeps it and its text, so the user can correct it. The mark goes with the
// next setText() or when the row closes.
bool RowEditor::fail() {
    setFailed(true);
    return false;
}

// Ends with the row closed in either case; the commit's result only decides whether the edit is
// kept.
QFuture<void> RowEditor::close() {
    if (!editing_) return QtFuture::makeReadyFuture();
    return commit().then(this, [this](bool taken) {
        if (taken) return;
        setEditing(std::nullopt);
        setFailed(false);
    });
}

void RowEditor::setText(const QString& text) {
    assignIfChanged(this, text_, text, &RowEditor::textChanged);
    // A cursor position was worked out for the earlier text and means nothing in the new one.
    setCursor(std::nullopt);
    setFailed(false);
}

// A parse error is logged and becomes none, so takeParsed() sees a failed reading and refuses the
// text, unless it is the unchanged text of a date or time row.
QFuture<std::optional<ParsedInput>> RowEditor::parse(const QString& text, const ParseScope& scope) {
    const auto* beforeParse = context_.beforeParse;
    // Looked up at each call, since the session may set the function after creating the editor.
    // Both a null pointer and an empty function mean there is nothing to wait for.
    QFuture<void> before =
        beforeParse && *beforeParse ? (*beforeParse)() : QtFuture::makeReadyFuture();
    return before
        .then(
            this,
            [this, text, scope] {
                // The environment is read after the wait, so the request carries the state as it
                // is then. The pool task gets copies and does not touch the editor.
                const ParseRequest request = parseRequest(context_.environment(), scope);
                // Shared because a promise can be moved but not copied, and it must outlive this
                // function: the task fills it while the caller holds its future.
                auto read = std::make_shared<QPromise<std::optional<ParsedInput>>>();
                read->start();
                pool_.start([parser = context_.parser, text, request, read] {
                    const Result<ParsedInput, CoreError> reading = parser->parse(text, request);
                    if (reading.ok()) {
                        read->addResult(std::optional(reading.value()));
                    } else {
                        Log::input().error(
                            QStringLiteral("row parse failed kind=%1").arg(reading.error().kind()));
                        read->addResult(std::optional<ParsedInput>());
                    }
                    // Reached on success and on error alike; without it the future would never
                    // finish and the row's commit would hang.
                    read->finish();
                });
                // This is a future inside a future; unwrap() below makes it one that finishes with
                // the reading itself.
                return read->future();
            })
        .unwrap();
}

// Unlike a commit, this changes the reading and leaves the row open. Notes of the open row go, and
// the daylight-saving notes are replaced by those of the new day.
void RowEditor::stepDate(bool later) {
    const ParsedEvent* held = heldEvent();
    if (!held || !editing_) return;
    const InputEnvironment environment = context_.environment();
    const Calendar& calendar = environment.calendar;
    ParsedEvent event = *held;
    const CoreBridge::TimesReading moved = shiftedOneDay(event.times, calendar, later);
    event.times = moved.times;
    context_.replaceReading(
        ParsedInput{ParsedIntent::add(std::move(event)),
                    assumptionNotes(context_.reading()->assumptions, *editing_, moved.assumptions),
                    QString()},
        environment);
    setCursor(std::nullopt);
    const QString shown =
        editing_ == PreviewRowKind::date
            ? dateRangeText(moved.times, calendar, calendar.date(environment.now).year())
            : clockText(moved.times, calendar);
    // The text follows the new times, so committing a date row right after a step still matches
    // its unchanged-text check.
    assignIfChanged(this, text_, shown, &RowEditor::textChanged);
    setFailed(false);
}

void RowEditor::applyTimes(const EventTimes& times) {
    const ParsedEvent* held = heldEvent();
    // Keys that leave the times equal stop here, so the row's notes stay and no new preview is
    // made.
    if (!held || held->times == times) return;
    const InputEnvironment environment = context_.environment();
    const Calendar& calendar = environment.calendar;
    ParsedEvent event = *held;
    event.times = times;
    std::vector<InputAssumption> assumptions =
        assumptionNotes(context_.reading()->assumptions, PreviewRowKind::time, std::nullopt);
    // Timed events that end on another date than they start get this note: 22:00 to 01:00 does,
    // 14:00 to 15:00 does not. All-day times are left out, as their end can be the start of the
    // next day.
    if (!times.isAllDay() && calendar.date(times.start) != calendar.date(times.end))
        assumptions.push_back(InputAssumption::endBeforeStartFixed);
    context_.replaceReading(
        ParsedInput{ParsedIntent::add(std::move(event)), std::move(assumptions), QString()},
        environment);
}

// The pieces are changed in a copy and stored before the times are applied, so code run by the
// replaced reading already sees their new state.
void RowEditor::commitPieces() {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return;
    TimePieceEditor pieces = *timePieces_;
    const std::optional<EventTimes> applied =
        pieces.applyEntry(*times, context_.environment().calendar, uses24HourClock());
    setTimePieces(pieces);
    if (applied) applyTimes(*applied);
}

void RowEditor::insertPieceText(const QString& text) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return;
    TimePieceEditor pieces = *timePieces_;
    const EventTimes typed =
        pieces.insert(text, *times, context_.environment().calendar, uses24HourClock());
    setTimePieces(pieces);
    applyTimes(typed);
}

// A step that yields no new times still returns true: the key belongs to the pieces and must not
// be handled elsewhere.
bool RowEditor::stepPiece(int direction) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!times) return false;
    TimePieceEditor pieces = *timePieces_;
    const std::optional<EventTimes> stepped =
        pieces.step(*times, context_.environment().calendar, direction);
    setTimePieces(pieces);
    if (stepped) applyTimes(*stepped);
    return true;
}

void RowEditor::finishPieces() {
    if (!timePieces_) return;
    commitPieces();
    setEditing(std::nullopt);
    setFailed(false);
}

// Left, Right and both Tab keys apply the typed digits before moving on, so a half-typed number
// counts for the piece it was typed into.
bool RowEditor::handlePieceKey(TimePieceField::Key key) {
    using Key = TimePieceField::Key;
    switch (key) {
        case Key::left:
        case Key::right: {
            commitPieces();
            // Checked again because applying the digits runs session code, which may have closed
            // the row and removed the pieces.
            if (!timePieces_) return true;
            TimePieceEditor pieces = *timePieces_;
            pieces.movePiece(key == Key::right, uses24HourClock());
            setTimePieces(pieces);
            return true;
        }
        case Key::up:
            return stepPiece(+1);
        case Key::down:
            return stepPiece(-1);
        case Key::tab:
        case Key::backtab: {
            commitPieces();
            if (!timePieces_) return true;
            const bool backward = key == Key::backtab;
            TimePieceEditor pieces = *timePieces_;
            // True when there is no further piece in that direction, so the focus has to leave the
            // row.
            const bool leaves = pieces.tab(!backward, uses24HourClock());
            setTimePieces(pieces);
            if (leaves) {
                // Moved on from the main loop, as Tab in the preview card is, once this key
                // has been dealt with.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self = QPointer<RowEditor>(this), backward] {
                        // The call goes through the application object and may arrive after the
                        // editor is gone, which the guarded pointer detects.
                        if (self) self->context_.tabOut(backward);
                    },
                    Qt::QueuedConnection);
            }
            return true;
        }
        case Key::escape:
            // The editor itself undoes nothing on Escape; the session decides, and has
            // revertTimes() and dismiss() for it.
            context_.escape();
            return true;
        case Key::enter:
            finishPieces();
            return true;
    }
    return false;
}

// Switching off, or an event that is already all day, has no effect. With the pieces open on a
// timed event, the day of its start becomes the all-day date and the row closes.
void RowEditor::setAllDay(bool on) {
    const std::optional<EventTimes> times = timePieceTimes();
    if (!on || !times || times->isAllDay()) return;
    commitPieces();
    const Calendar calendar = context_.environment().calendar;
    const QDateTime dayStart = calendar.startOfDay(times->start);
    // The next day is found by date, not by adding 24 hours, since a day with a clock change is
    // shorter or longer. An event on 6 March at 14:00 gives 6 March 00:00 to 7 March 00:00; if the
    // next start is invalid, the day's own start stands in.
    const QDateTime nextStart = calendar.startOfDay(calendar.date(times->start).addDays(1));
    applyTimes(EventTimes::allDay(dayStart, nextStart.isValid() ? nextStart : dayStart));
    setEditing(std::nullopt);
    setFailed(false);
}

}  // namespace velmoran
