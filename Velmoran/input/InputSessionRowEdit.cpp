// Editing the rows of an add preview: opening an editor, its text, the commit of each row
// kind (the date, time and recurrence texts read again by the core), and the day steps of the
// date row. A committed edit replaces the held reading and drops the notes of its row.
#include <algorithm>

#include "calendar/EventTexts.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/InputSession.h"
#include "input/RowEditTimes.h"

namespace velmoran {
namespace {

QFuture<bool> ready(bool value) { return QtFuture::makeReadyFuture(value); }

// " – ": between the start and the end of a time row's text.
const QString clockRangeSeparator = QStringLiteral(" \u2013 ");

// A text of the trimmed line, none when nothing is left.
std::optional<QString> trimmedText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

// Null without a reading or when the reading is a search. The pointer leads into result_ and dies
// when that is replaced, so an edit copies the event first.
const ParsedEvent* InputSession::heldEvent() const {
    return result_ ? result_->intent.event() : nullptr;
}

void InputSession::setEditCursor(std::optional<qint64> cursor) {
    assignIfChanged(this, editCursor_, cursor, &InputSession::editCursorChanged);
}

// Fills the editor's state from the row as the preview shows it. It neither commits nor checks a
// row that is already open; openRowEdit does that beforehand. Nothing happens when the preview has
// no row of this kind.
void InputSession::beginRowEdit(PreviewRowKind kind) {
    const auto* add = preview_ ? std::get_if<InputPreview::Add>(&preview_->body) : nullptr;
    if (!add) return;
    const auto row = std::find_if(add->rows.cbegin(), add->rows.cend(),
                                  [kind](const PreviewRow& r) { return r.kind == kind; });
    if (row == add->rows.cend()) return;
    // The row is copied: the steps below may replace the preview that holds it.
    const PreviewRow opened = *row;
    setEditing(kind);
    setUserEdited(true);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    setEditCursor(std::nullopt);
    // An untitled event's title row shows a placeholder; its editor starts empty.
    const bool placeholderTitle = kind == PreviewRowKind::title && opened.valueIsPlaceholder;
    assignIfChanged(this, editText_, placeholderTitle ? QString() : opened.value,
                    &InputSession::editTextChanged);
    // The list holds the calendars that can be written to, and without full access it stays empty.
    if (kind == PreviewRowKind::calendar) {
        const Environment environment = services_.environment();
        std::vector<CalendarInfo> choices;
        if (environment.authorization == CalendarAuthorization::fullAccess) {
            std::copy_if(environment.calendars.cbegin(), environment.calendars.cend(),
                         std::back_inserter(choices),
                         [](const CalendarInfo& calendar) { return !calendar.isReadOnly; });
        }
        const auto chosen = std::find_if(choices.cbegin(), choices.cend(), [&](const auto& c) {
            return opened.calendarID && c.id == *opened.calendarID;
        });
        // The position is worked out before the list is moved away on the next line. A calendar
        // that is not in the list falls back to 0; with an empty list 0 is out of range, and
        // commitRowEdit refuses it.
        const qint64 index = chosen == choices.cend() ? 0 : chosen - choices.cbegin();
        setCalendarChoices(std::move(choices));
        assignIfChanged(this, calendarChoice_, index, &InputSession::calendarChoiceChanged);
    }
    const ParsedEvent* event = heldEvent();
    if (kind == PreviewRowKind::time && event && !event->times.isAllDay()) {
        // A timed row is edited piece by piece, from the start's hour; an all-day row as text.
        setTimePieces(TimePieceEditor{});
        // The times and notes from before the first key are kept, because the pieces change the
        // held reading as they are typed.
        timeSnapshot_ = TimeSnapshot{event->times, result_->assumptions};
    }
}

QFuture<void> InputSession::openRowEdit(PreviewRowKind kind, std::optional<DetailTimePart> part,
                                        std::optional<TimePiece> piece) {
    // A row that is already open stays as it is, and the part and piece asked for are ignored.
    if (editing_ == kind) return QtFuture::makeReadyFuture();
    // The visible preview is checked, not the held one, so a row the user cannot see is not
    // opened.
    const std::optional<InputPreview> shown = visiblePreview();
    const auto* add = shown ? std::get_if<InputPreview::Add>(&shown->body) : nullptr;
    if (!add || std::none_of(add->rows.cbegin(), add->rows.cend(),
                             [kind](const PreviewRow& r) { return r.kind == kind; }))
        return QtFuture::makeReadyFuture();
    if (kind == PreviewRowKind::calendar &&
        services_.environment().authorization != CalendarAuthorization::fullAccess)
        return QtFuture::makeReadyFuture();
    // The open row is committed before the new one begins, because both share the same editor text
    // and failure flag.
    QFuture<bool> committed = editing_ ? commitRowEdit() : ready(true);
    return committed.then(this, [this, kind, part, piece](bool taken) {
        // The failed text of the other row is dropped.
        if (!taken) assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
        // The commit may have rebuilt the preview, so beginRowEdit looks the row up again and does
        // nothing if it is gone.
        beginRowEdit(kind);
        if (kind != PreviewRowKind::time) return;
        if (timePieces_) {
            TimePieceEditor pieces = *timePieces_;
            // Without a stated part or piece, editing starts at the hour of the start.
            pieces.part = part == DetailTimePart::end ? DetailTimePart::end : DetailTimePart::start;
            pieces.piece = piece.value_or(TimePiece::hour);
            pieces.entry.digits.clear();
            pieces.warning = false;
            pieces.equalWarning = false;
            setTimePieces(pieces);
        } else if (part == DetailTimePart::start) {
            // A click on the start of a text time row puts the cursor before the dash.
            const qsizetype dash = editText_.indexOf(clockRangeSeparator);
            // There must be text on both sides of the dash. In "9:00 – 10:00" the separator is at
            // 4 and 4 + 3 is less than 12, so the cursor goes to 4; with nothing behind the
            // separator it is left alone.
            if (dash > 0 && dash + clockRangeSeparator.size() < editText_.size())
                setEditCursor(dash);
        }
    });
}

// The future gives true when the row has been closed and false when the text was refused or the
// reading was replaced meanwhile. Title, calendar, location and notes finish at once; date,
// recurrence and a time edited as text go through the parser.
QFuture<bool> InputSession::commitRowEdit() {
    const ParsedEvent* held = heldEvent();
    // With no open row or no held event there is nothing to apply, and that counts as success so
    // that callers go on.
    if (!editing_ || !held) {
        setEditing(std::nullopt);
        return ready(true);
    }
    // The edit is made on a copy. A refused text therefore leaves the held reading as it was.
    ParsedEvent event = *held;
    const std::vector<InputAssumption> assumptions = result_->assumptions;
    const PreviewRowKind row = *editing_;
    if (row == PreviewRowKind::time && timePieces_) {
        // The pieces apply each key at once; closing the row applies the pending digits too.
        commitTimePieces();
        setEditing(std::nullopt);
        assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
        return ready(true);
    }
    const Environment environment = services_.environment();
    const Calendar& calendar = environment.calendar;
    // Remembered so that takeParsedRow can notice a reading that arrived while the text was being
    // parsed.
    const qint64 generation = generation_;
    const QString text = editText_;
    ParseScope scope;
    switch (row) {
        case PreviewRowKind::title: {
            const std::optional<QString> title = trimmedText(text);
            // A blank title is refused, whereas blank location and notes are accepted and remove
            // the value.
            if (!title) return ready(failRowEdit());
            event.title = *title;
            return ready(takeRowEdit(row, std::move(event), assumptions, std::nullopt));
        }
        case PreviewRowKind::calendar:
            // Also catches the empty list, where the choice is 0 and the size is 0.
            if (calendarChoice_ < 0 || calendarChoice_ >= qint64(calendarChoices_.size()))
                return ready(failRowEdit());
            event.calendarID = calendarChoices_[static_cast<std::size_t>(calendarChoice_)].id;
            return ready(takeRowEdit(row, std::move(event), assumptions, std::nullopt));
        case PreviewRowKind::location:
            // The location is kept on one line: a line break inside it becomes a space. The notes
            // below keep theirs.
            event.location = trimmedText(QString(text).replace(u'\n', u' '));
            return ready(takeRowEdit(row, std::move(event), assumptions, std::nullopt));
        case PreviewRowKind::notes:
            event.notes = trimmedText(text);
            return ready(takeRowEdit(row, std::move(event), assumptions, std::nullopt));
        // The date text is parsed with the default scope, since fixing the day would defeat the
        // edit.
        case PreviewRowKind::date:
            break;
        case PreviewRowKind::time:
        case PreviewRowKind::recurrence:
            // Time and recurrence texts name no day of their own, so they are read against the day
            // the event starts on.
            scope.value = ParseScope::FixedDate{calendar.startOfDay(event.times.start)};
            break;
    }
    return parseRowText(text, scope)
        .then(this, [this, row, text, event = std::move(event), assumptions,
                     generation](const std::optional<ParsedInput>& parsed) {
            return takeParsedRow(row, text, parsed, event, assumptions, generation);
        });
}

// Applies a parsed row text to the event copied at the commit. When the generation no longer
// matches, it returns false without raising the failure flag, because the text belongs to a
// reading that is gone.
bool InputSession::takeParsedRow(PreviewRowKind row, const QString& text,
                                 const std::optional<ParsedInput>& parsed, ParsedEvent event,
                                 const std::vector<InputAssumption>& held, qint64 generation) {
    // A newer reading has replaced the one being edited.
    if (generation != generation_) return false;
    const Environment environment = services_.environment();
    const Calendar& calendar = environment.calendar;
    const int year = calendar.date(environment.now).year();
    if (row == PreviewRowKind::recurrence) {
        const ParsedEvent* read = parsed ? parsed->intent.event() : nullptr;
        // Just the recurrence is taken over; a title or time the parser found in the same text is
        // ignored.
        if (!read || !read->recurrence) return failRowEdit();
        event.recurrence = read->recurrence;
        return takeRowEdit(row, std::move(event), held, std::nullopt);
    }
    if (row == PreviewRowKind::time) {
        const auto times =
            timesForRowEdit(text, parsed, calendar.startOfDay(event.times.start), calendar);
        // A text without usable times passes when it is exactly what the row showed, so closing an
        // untouched row does not fail. Anything else is refused.
        if (!times) {
            if (text != clockText(event.times, calendar)) return failRowEdit();
            return takeRowEdit(row, std::move(event), held, std::nullopt);
        }
        event.times = *times;
        return takeRowEdit(row, std::move(event), held, std::nullopt);
    }
    const std::optional<QDateTime> stated = statedStartDate(parsed);
    if (!stated) {
        // The row's own text, unchanged: its date notes go, the times stay.
        if (text != dateRangeText(event.times, calendar, year)) return failRowEdit();
        return takeRowEdit(row, std::move(event), held, std::nullopt);
    }
    // The stated date is used for its distance in days: for an event starting on the 3rd and a
    // text that says the 5th, the event moves by 2 days.
    const auto moved =
        timesMovedByDays(event.times, daysBetween(event.times.start, *stated, calendar), calendar);
    if (!moved) return failRowEdit();
    event.times = moved->times;
    // The move brings its own notes, which replace those of the date row.
    return takeRowEdit(row, std::move(event), held, moved->assumptions);
}

// The shared last step of a successful commit. The reading is replaced before applyParsed, which
// builds the preview from it. The return value is true in every case, so that the callers can pass
// it on as their result.
bool InputSession::takeRowEdit(PreviewRowKind row, ParsedEvent event,
                               const std::vector<InputAssumption>& held,
                               const std::optional<std::vector<InputAssumption>>& replacements) {
    result_ = ParsedInput{ParsedIntent::add(std::move(event)),
                          assumptionNotes(held, row, replacements), QString()};
    setEditing(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::edit);
    return true;
}

// The row stays open with its text, so the user can correct it. It returns false so that a caller
// can refuse and report in one statement.
bool InputSession::failRowEdit() {
    assignIfChanged(this, editFailed_, true, &InputSession::editFailedChanged);
    return false;
}

QFuture<void> InputSession::closeRowEdit() {
    if (!editing_) return QtFuture::makeReadyFuture();
    // Closing wins over a refused text: the row is shut, the text is dropped and the held reading
    // stays.
    return commitRowEdit().then(this, [this](bool taken) {
        if (taken) return;
        setEditing(std::nullopt);
        assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    });
}

// New text makes both the placed cursor and the failure mark stale, so they go with it.
void InputSession::setEditText(const QString& text) {
    assignIfChanged(this, editText_, text, &InputSession::editTextChanged);
    setEditCursor(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
}

// Gives an empty result when the parser fails, so the caller handles it like a text that says
// nothing usable. The hook, if set, is waited for first.
QFuture<std::optional<ParsedInput>> InputSession::parseRowText(const QString& text,
                                                               const ParseScope& scope) {
    QFuture<void> before = beforeRowParse ? beforeRowParse() : QtFuture::makeReadyFuture();
    return before
        .then(
            this,
            [this, text, scope] {
                // Built after the wait and on the session's thread, so the request carries the
                // environment of that moment.
                const ParseRequest request = parseRequest(services_.environment(), scope);
                // Shared because the worker needs it after this function has returned, and a
                // QPromise cannot be copied into the pool's function.
                auto read = std::make_shared<QPromise<std::optional<ParsedInput>>>();
                read->start();
                // The worker gets copies of what it needs and does not touch the session.
                pool_.start([parser = services_.parser, text, request, read] {
                    const Result<ParsedInput, CoreError> reading = parser->parse(text, request);
                    if (reading.ok()) {
                        read->addResult(std::optional(reading.value()));
                    } else {
                        Log::input().error(
                            QStringLiteral("row parse failed kind=%1").arg(reading.error().kind()));
                        read->addResult(std::optional<ParsedInput>());
                    }
                    // The continuation in commitRowEdit runs once the promise is finished, so both
                    // outcomes have to reach this line.
                    read->finish();
                });
                return read->future();
            })
        .unwrap();
}

// Moves the event by one day and applies it at once, without the parser or a commit. Text typed
// into the row but not committed is overwritten.
void InputSession::stepEditedDate(bool later) {
    const ParsedEvent* held = heldEvent();
    if (!held || !editing_) return;
    const Environment environment = services_.environment();
    const Calendar& calendar = environment.calendar;
    ParsedEvent event = *held;
    const CoreBridge::TimesReading moved = shiftedOneDay(event.times, calendar, later);
    event.times = moved.times;
    // The notes of the open row are replaced by those of the shifted times; result_ is read for
    // the old notes before it is assigned.
    result_ =
        ParsedInput{ParsedIntent::add(std::move(event)),
                    assumptionNotes(result_->assumptions, *editing_, moved.assumptions), QString()};
    // The same environment is passed on, so the preview and the editor text below agree on the
    // calendar and the current year.
    applyParsed(environment, PreviewMotionTracker::Cause::edit);
    setEditCursor(std::nullopt);
    // This is the same text takeParsedRow compares with, so a stepped row closed without typing is
    // recognised as unchanged.
    const QString shown =
        editing_ == PreviewRowKind::date
            ? dateRangeText(moved.times, calendar, calendar.date(environment.now).year())
            : clockText(moved.times, calendar);
    assignIfChanged(this, editText_, shown, &InputSession::editTextChanged);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
}

}  // namespace velmoran
