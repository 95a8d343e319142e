// The detail card's edits: the one draft rule, the field setters, focus and Tab order, time
// pieces, typed dates and the recurrence panel.
#include <algorithm>

#include "calendar/EventTexts.h"
#include "detail/DetailModel.h"
#include "foundation/DecimalInteger.h"
#include "foundation/Log.h"
#include "foundation/NextTurn.h"

namespace velmoran {
namespace {

// Longest interval kept, in code points: typing "123" leaves "12", so an interval of plain digits
// tops out at 99.
constexpr qsizetype intervalDigits = 2;
// Longest repeat count kept: "1234" becomes "123", so a count of plain digits tops out at 999.
constexpr qsizetype countDigits = 3;

// Stands for "no rule" both in recurrenceSummary and on the before side of ruleChangeTexts, so the
// two texts of a comparison use the same wording.
const QString noRuleText = QStringLiteral("안 함");

}  // namespace

// The setters here reach the draft through this function, and without an open draft it does
// nothing. It calls setCard, which replaces card_, so a reference into card_->edit taken earlier
// must not be used after it returns. Callers copy what they still need first and check card_ and
// its draft again afterwards.
void DetailModel::mutateDraft(const std::function<void(DetailDraft&, const Calendar&)>& change) {
    if (!card_ || !card_->edit) return;
    const Calendar calendar = now().calendar;
    DetailDraft draft = *card_->edit;
    change(draft, calendar);
    const std::optional<DetailRow> focusBefore = card_->edit->focus;
    // Example: the title was focused and left without typing. Focus and panel field are empty,
    // nothing is unreadable and no field differs, so the draft is dropped and the card goes back
    // to viewing. An unreadable text alone keeps the draft, although no value has changed.
    const bool stays = draft.focus || draft.panelField || !draft.unreadable.empty() ||
                       !draft.changedFields(calendar).empty();
    // The draft and the banner change in one copy, so a single setCard carries both.
    Card card = *card_;
    if (stays) {
        card.edit = std::move(draft);
    } else {
        card.edit.reset();
    }
    // A failed save's message lasts only until the next edit; banners of the other kinds stay.
    if (card.banner && card.banner->kind == Banner::Kind::failed) card.banner.reset();
    const bool focused = card.edit && card.edit->focus;
    setCard(card);
    // A focused edit field and a highlighted view stop exclude each other. When the focus goes
    // away, the highlight lands on the row just left, so keyboard driving goes on from there. With
    // no focus before or after, as when a panel field is typed in, the stop is left alone.
    if (focused) {
        setViewStop(std::nullopt);
    } else if (focusBefore) {
        setViewStop(DetailViewStop::forField(focusBefore));
    }
}

void DetailModel::setTitle(const QString& text) {
    mutateDraft([&text](DetailDraft& draft, const Calendar&) { draft.values.title = text; });
}

void DetailModel::setDateText(const QString& text) {
    mutateDraft([&text](DetailDraft& draft, const Calendar&) {
        // Only the raw text is stored here; readTypedTexts turns it into a date later. The
        // unreadable mark belonged to the previous text, so it goes as soon as the text changes.
        draft.dateText = text;
        draft.unreadable.erase(DetailDraft::dateKey);
    });
}

void DetailModel::setLocation(const QString& text) {
    mutateDraft([&text](DetailDraft& draft, const Calendar&) { draft.values.location = text; });
}

void DetailModel::setURL(const QString& text) {
    mutateDraft([&text](DetailDraft& draft, const Calendar&) { draft.values.url = text; });
}

void DetailModel::setNotes(const QString& text) {
    mutateDraft([&text](DetailDraft& draft, const Calendar&) { draft.values.notes = text; });
}

void DetailModel::setCalendar(const QString& id) {
    mutateDraft([&id](DetailDraft& draft, const Calendar&) { draft.values.calendarID = id; });
}

// Only one of the two texts is used: `digits` for the interval and the count, `text` for the end
// date.
void DetailModel::setPanelText(RecurrencePanelField field, const QString& digits,
                               const QString& text) {
    mutateDraft([&](DetailDraft& draft, const Calendar&) {
        switch (field) {
            case RecurrencePanelField::interval:
                draft.intervalText = digits;
                break;
            case RecurrencePanelField::count:
                draft.countText = digits;
                break;
            case RecurrencePanelField::until:
                draft.untilText = text;
                break;
        }
    });
}

void DetailModel::openPanelField(RecurrencePanelField field) {
    mutateDraft(
        [field](DetailDraft& draft, const Calendar&) { draft.focusRecurrencePanel(field); });
}

void DetailModel::setEditFocus(std::optional<DetailRow> field, DetailTimePart part,
                               TimePiece piece) {
    mutateDraft([&](DetailDraft& draft, const Calendar&) { draft.setFocus(field, part, piece); });
}

void DetailModel::ensureEditing() {
    // An existing draft is kept as it is, so calling this during an edit loses nothing.
    if (card_ && !card_->edit) beginEdit(std::nullopt);
}

void DetailModel::setAllDay(bool on) {
    const Context at = now();
    const int minutes = defaultDurationMinutes ? defaultDurationMinutes() : 60;
    mutateDraft([&](DetailDraft& draft, const Calendar& calendar) {
        // The switch comes first and refreshTimeTexts last, because the texts must be built from
        // the new times. The unreadable marks for start and end are dropped because those texts
        // are replaced.
        draft.switchAllDay(on, calendar, minutes);
        draft.alignmentBase.reset();
        draft.unreadable.erase(DetailDraft::startKey);
        draft.unreadable.erase(DetailDraft::endKey);
        // The time pieces do not exist for an all-day event, so focus may not stay on them. With
        // the focus gone, mutateDraft can end the edit if nothing else holds it open.
        if (draft.focus == DetailRow::time || draft.focus == DetailRow::allDay) {
            draft.focus.reset();
            draft.timeSnapshot.reset();
        }
        draft.refreshTimeTexts(calendar, at.now);
    });
}

std::set<DetailRow> DetailModel::changedFields() const {
    // Without a draft the set is empty, so hasChanges is false for a card that is only being
    // viewed.
    if (!card_ || !card_->edit) return {};
    return card_->edit->changedFields(now().calendar);
}

bool DetailModel::hasChanges() const { return !changedFields().empty(); }

bool DetailModel::needsAttendeeConfirmation() const {
    if (!card_ || !card_->edit) return false;
    // The question is answered on the request built for this event alone; when the draft yields no
    // request, there is nothing to confirm.
    const std::optional<UpdateEventRequest> request = DetailDraft::updateRequest(
        *card_->edit, card_->detail, now().calendar, MoveSpan::thisEvent);
    return request && DetailDraft::needsAttendeeConfirmation(*request, card_->detail);
}

void DetailModel::commitEdit() {
    if (!card_ || !card_->edit) return;
    // On the time row the first Return only finishes the row. Example: after changing 10:00 to
    // 11:00, one call takes the focus off, and the next call finds a change and saves.
    if (card_->edit->focus == DetailRow::time) {
        commitTimeRow();
        return;
    }
    // A typed date is read first, so that Return keeps it.
    readTypedTexts();
    // Reading the texts goes through mutateDraft, which can end the edit, so the draft is checked
    // again.
    if (!card_ || !card_->edit) return;
    // An unreadable text counts as well as a change; otherwise the Escape path below would treat
    // the card as untouched.
    if (hasChanges() || !card_->edit->unreadable.empty()) {
        onNextTurn(this, [this] { (void)save(std::nullopt, false); });
        return;
    }
    handleEscape();
}

void DetailModel::commitTimeRow() {
    if (!card_ || !card_->edit) return;
    const std::optional<DetailRow> focus = card_->edit->focus;
    if (focus != DetailRow::time && focus != DetailRow::allDay) return;
    // Must run before the focus is cleared: readTypedTexts uses the focus and the time part to
    // decide which text to read.
    readTypedTexts();
    setEditFocus(std::nullopt, DetailTimePart::start, TimePiece::hour);
}

void DetailModel::requestDiscard(std::function<void()> then) {
    // Read before the confirmation appears, so the draft behind it already holds what was typed.
    readTypedTexts();
    if (!card_) return;
    Card card = *card_;
    card.confirm = Confirm::discard;
    setCard(card);
    // Replaces any earlier pending leave, also when `then` is empty. settleConfirm hands it out
    // once the question is answered.
    pendingLeave_ = std::move(then);
}

std::vector<std::pair<DetailRow, DetailTimePart>> DetailModel::editStops(
    const DetailDraft& draft) const {
    using F = DetailRow;
    // Rows other than time have a single side and carry `start` as a filler. A timed event with a
    // recurrence editor and two calendars has ten stops; an all-day one with no recurrence editor
    // and one calendar has six.
    std::vector<std::pair<F, DetailTimePart>> stops{{F::title, DetailTimePart::start},
                                                    {F::date, DetailTimePart::start}};
    if (!draft.values.times.isAllDay()) {
        stops.emplace_back(F::time, DetailTimePart::start);
        stops.emplace_back(F::time, DetailTimePart::end);
    }
    stops.emplace_back(F::allDay, DetailTimePart::start);
    if (draft.recurrence) stops.emplace_back(F::recurrence, DetailTimePart::start);
    // A single calendar leaves nothing to choose, so Tab skips the row.
    if (calendarChoices().size() >= 2) stops.emplace_back(F::calendar, DetailTimePart::start);
    stops.emplace_back(F::location, DetailTimePart::start);
    stops.emplace_back(F::url, DetailTimePart::start);
    stops.emplace_back(F::note, DetailTimePart::start);
    return stops;
}

// ---- time pieces ----

void DetailModel::insertTimeDigits(const QString& text) {
    if (!card_ || !card_->edit || card_->edit->focus != DetailRow::time) return;
    const bool clock24 = clockIs24Hour();
    // Characters are taken one at a time, and the draft is fetched afresh for each, since the one
    // before may have changed the time or moved to another piece. Pasted text therefore acts like
    // the same keys typed in turn.
    for (const uint point : text.toUcs4()) {
        if (!card_ || !card_->edit) return;
        const DetailDraft& draft = *card_->edit;
        if (draft.focus != DetailRow::time || draft.values.times.isAllDay()) return;
        const Context at = now();
        // The dereference relies on the all-day check above: only timed events have an hour and
        // minute here.
        const ClockTime clock = *partHourMinute(draft.values.times, at.calendar, draft.timePart);
        // accept works on a copy; the entry and its outcome then reach the draft together through
        // mutateDraft.
        TimePieceEntry entry = draft.pieceEntry;
        const char32_t c = point;
        const TimePieceEntry::Outcome outcome = entry.accept(
            QString::fromUcs4(&c, 1), draft.timePiece, clock.hour, clock.minute, clock24);
        mutateDraft([&](DetailDraft& changed, const Calendar& calendar) {
            changed.applyPieceInput(entry, outcome, calendar, at.now);
        });
    }
}

void DetailModel::finishPieceEntry() {
    if (!card_ || !card_->edit) return;
    const DetailDraft& draft = *card_->edit;
    // With no digits pending there is nothing to finish, so readTypedTexts can call this whatever
    // is focused.
    if (draft.focus != DetailRow::time || draft.pieceEntry.digits.isEmpty() ||
        draft.values.times.isAllDay()) {
        return;
    }
    const Context at = now();
    const ClockTime clock = *partHourMinute(draft.values.times, at.calendar, draft.timePart);
    // Pending digits are resolved against the time the part holds now, under the current clock
    // style. The result may be empty and is passed on as such.
    const std::optional<ClockTime> time =
        draft.pieceEntry.resolve(draft.timePiece, clock.hour, clock.minute, clockIs24Hour());
    mutateDraft([&](DetailDraft& changed, const Calendar& calendar) {
        changed.applyFinishedEntry(time, calendar, at.now);
    });
}

bool DetailModel::stepTimePiece(int steps) {
    if (!card_ || !card_->edit || card_->edit->focus != DetailRow::time || steps == 0) {
        return false;
    }
    // Digits still being typed are taken first, so the step starts from them and not from the
    // older time.
    readTypedTexts();
    const Context at = now();
    mutateDraft([&](DetailDraft& draft, const Calendar& calendar) {
        draft.stepPiece(steps, calendar, at.now);
    });
    return true;
}

bool DetailModel::moveTimePiece(bool forward) {
    if (!card_ || !card_->edit || card_->edit->focus != DetailRow::time) return false;
    const auto order = timePieceOrder(clockIs24Hour());
    const DetailDraft& draft = *card_->edit;
    const auto it = std::find(order.begin(), order.end(), draft.timePiece);
    // At either end of the row the key counts as used but the piece stays put; there is no
    // wrapping. The check also keeps `it + 1` and `it - 1` inside the order.
    if (it == order.end()) return true;
    if (forward ? it + 1 == order.end() : it == order.begin()) return true;
    const TimePiece next = forward ? *(it + 1) : *(it - 1);
    // Copied before readTypedTexts, which can replace the card that `draft` refers into.
    const DetailTimePart part = draft.timePart;
    readTypedTexts();
    setEditFocus(DetailRow::time, part, next);
    return true;
}

// ---- typed dates ----

std::optional<DateFieldReading> DetailModel::readText(const QString& text,
                                                      const Context& at) const {
    if (!dateReader_) return std::nullopt;
    auto read = dateReader_(text, at.now, at.calendar);
    if (!read.ok()) {
        // Only the kind of failure is logged, not the text the user typed. The caller sees the
        // same empty result as with no reader installed.
        Log::input().error(QStringLiteral("date field read failed kind=%1").arg(read.error().kind));
        return std::nullopt;
    }
    return std::move(read).value();
}

// Settles whatever is half typed: time digits first, then the recurrence end date, then the
// focused date or time text. Callers run it before they step, move, commit or ask, so that those
// work on the typed value. `draft` is fetched only after the first two, since both may replace the
// card.
void DetailModel::readTypedTexts() {
    finishPieceEntry();
    commitUntilText();
    if (!card_ || !card_->edit) return;
    const DetailDraft& draft = *card_->edit;
    if (draft.focus != DetailRow::date && draft.focus != DetailRow::time) return;
    const Context at = now();
    // The copy shows what the field would say for the values as they stand. If the typed text is
    // the same, the user entered nothing new and the reader is not called, so merely passing
    // through a field cannot alter its value.
    DetailDraft shown = draft;
    shown.refreshTimeTexts(at.calendar, at.now);
    const bool onDate = draft.focus == DetailRow::date;
    const bool onStart = !onDate && draft.timePart == DetailTimePart::start;
    const QString& typed = onDate ? draft.dateText : onStart ? draft.startText : draft.endText;
    const QString& current = onDate ? shown.dateText : onStart ? shown.startText : shown.endText;
    if (typed == current) return;
    const std::optional<DateFieldReading> reading = readText(typed, at);
    // An empty reading is passed on too, leaving the draft to deal with text that could not be
    // read.
    mutateDraft([&](DetailDraft& changed, const Calendar& calendar) {
        if (onDate) {
            changed.takeDateReading(reading, calendar, at.now);
        } else if (onStart) {
            changed.takeStartReading(reading, calendar, at.now);
        } else {
            changed.takeEndReading(reading, calendar, at.now);
        }
    });
}

void DetailModel::commitUntilText() {
    if (!card_ || !card_->edit) return;
    const DetailDraft& draft = *card_->edit;
    if (draft.panelField != RecurrencePanelField::until || !draft.recurrence ||
        draft.recurrence->end.kind != RecurrenceEditor::EndKind::date) {
        return;
    }
    const QDateTime currentEnd = draft.recurrence->end.date;
    const Context at = now();
    DetailDraft shown = draft;
    shown.refreshRecurrenceTexts(at.calendar, at.now);
    if (draft.untilText == shown.untilText) return;
    const std::optional<DateFieldReading> reading = readText(draft.untilText, at);
    // A reading that names no date, such as only a time of day, does not move the end. The reading
    // is cut to the start of its day and compared with the current end, so an unchanged day causes
    // no rule edit.
    if (reading && reading->dateSpecified) {
        const QDateTime day = at.calendar.startOfDay(reading->times.start);
        if (day != currentEnd) {
            mutateDraft([&](DetailDraft& changed, const Calendar& calendar) {
                changed.editRecurrence(calendar, at.now,
                                       [&day](RecurrenceEditor& editor, const QDateTime&,
                                              const Calendar&) { editor.setEndDate(day); });
            });
        }
    }
    // Runs whether or not the end moved, so text that gave no date is replaced by the text of the
    // end date still in force.
    mutateDraft([&](DetailDraft& changed, const Calendar& calendar) {
        changed.refreshRecurrenceTexts(calendar, at.now);
    });
}

bool DetailModel::stepFocusedField(int steps) {
    if (!card_ || !card_->edit) return false;
    const std::optional<DetailRow> focus = card_->edit->focus;
    if (focus == DetailRow::date) {
        // The typed date is taken first, so the days are counted from it.
        readTypedTexts();
        const Context at = now();
        mutateDraft([&](DetailDraft& draft, const Calendar& calendar) {
            draft.shiftDays(steps, calendar, at.now);
        });
        return true;
    }
    if (focus == DetailRow::time) return stepTimePiece(steps);
    return false;
}

// ---- the recurrence panel ----

void DetailModel::editRecurrence(const DetailDraft::RecurrenceChange& change) {
    const Context at = now();
    mutateDraft([&](DetailDraft& draft, const Calendar& calendar) {
        draft.editRecurrence(calendar, at.now, change);
    });
}

void DetailModel::setRecurrenceChoice(RecurrenceEditor::Choice choice) {
    editRecurrence([choice](RecurrenceEditor& editor, const QDateTime&, const Calendar&) {
        editor.setChoice(choice);
    });
}

void DetailModel::setRecurrenceUnit(RecurrenceEditor::Unit unit) {
    editRecurrence([unit](RecurrenceEditor& editor, const QDateTime&, const Calendar&) {
        editor.setUnit(unit);
    });
}

void DetailModel::setRecurrenceMonthlyMode(RecurrenceEditor::MonthlyMode mode) {
    editRecurrence([mode](RecurrenceEditor& editor, const QDateTime&, const Calendar&) {
        editor.setMonthlyMode(mode);
    });
}

void DetailModel::toggleRecurrenceWeekday(int weekday) {
    editRecurrence([weekday](RecurrenceEditor& editor, const QDateTime&, const Calendar&) {
        editor.toggleWeekday(weekday);
    });
}

void DetailModel::setRecurrenceEndKind(RecurrenceEditor::EndKind kind) {
    // Unlike the other setters, this one also passes on the event's start and the calendar, which
    // setEndKind takes along with the kind.
    editRecurrence([kind](RecurrenceEditor& editor, const QDateTime& start,
                          const Calendar& calendar) { editor.setEndKind(kind, start, calendar); });
}

void DetailModel::typeRecurrenceText(const QString& text, RecurrencePanelField field) {
    QString kept;
    for (const uint point : text.toUcs4()) {
        // Drops everything that is not a number character, so "12주" keeps "12". isNumber accepts
        // more than 0 to 9, so decimalInteger below still decides whether the result is usable.
        if (QChar::isNumber(point)) {
            const char32_t c = point;
            kept += QString::fromUcs4(&c, 1);
        }
    }
    if (field != RecurrencePanelField::until) {
        const qsizetype limit =
            field == RecurrencePanelField::interval ? intervalDigits : countDigits;
        // Cut by code points, not UTF-16 units, so a digit stored as a surrogate pair is never
        // split.
        const QList<uint> points = kept.toUcs4();
        kept.clear();
        for (qsizetype i = 0; i < std::min(limit, points.size()); ++i) {
            const char32_t c = points[i];
            kept += QString::fromUcs4(&c, 1);
        }
    }
    // The text is stored even when it gives no usable number. An emptied field or "0" thus stays
    // visible while typing, and the rule keeps its last number.
    setPanelText(field, kept, text);
    // An end date is only stored here; commitUntilText reads it later.
    if (field == RecurrencePanelField::until) return;
    const std::optional<int> number = decimalInteger(kept);
    if (!number || *number < 1) return;
    const Context at = now();
    mutateDraft([&](DetailDraft& draft, const Calendar& calendar) {
        draft.applyRecurrenceNumber(calendar, field, *number, at.now);
    });
}

QString DetailModel::recurrenceSummary() const {
    // Empty text means no edit is open, which differs from the no-rule text given for a draft
    // without a rule.
    if (!card_ || !card_->edit) return {};
    const Context at = now();
    const DetailDraft& draft = *card_->edit;
    const QDateTime& start = draft.values.times.start;
    const std::optional<InputRecurrence> rule =
        draft.recurrence ? draft.recurrence->rule(start, at.calendar) : std::nullopt;
    if (!rule) return noRuleText;
    // The rule is worded for the draft's start, so a moved date shows in the summary before
    // saving.
    return recurrenceText(*rule, start, at.calendar, at.calendar.date(at.now).year());
}

std::pair<QString, QString> DetailModel::ruleChangeTexts() const {
    if (!card_ || !card_->edit) return {};
    const Context at = now();
    const InputRecurrence* rule = card_->detail.recurrence.rule();
    // The old rule is described with the stored event's start and the new one with the draft's, so
    // each text matches its own version. Without a draft both are empty.
    const QString before = rule ? recurrenceText(*rule, card_->detail.event.start, at.calendar,
                                                 at.calendar.date(at.now).year())
                                : noRuleText;
    return {before, recurrenceSummary()};
}

}  // namespace velmoran
