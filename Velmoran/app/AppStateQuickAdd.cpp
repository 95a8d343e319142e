// The month grid's quick add: opening the form on a day or a span of days, the shading of the
// span, the typed line and its reading, the save through the add writer and the background
// click; and the reading of a quick-add line that both forms share. Only the parser runs off
// the main thread; every wait is followed by a fresh look at the form, which the user may
// have closed, replaced or typed on meanwhile.
#include <QPointer>
#include <algorithm>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Log.h"
#include "foundation/RunOnThread.h"
#include "foundation/SettingsModel.h"
#include "input/InputSave.h"
#include "input/WriteHelpers.h"
#include "layout/MonthDragModel.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Nothing but spaces and tabs (and other spaces that do not break a line).
bool isBlankLine(const QString& text) {
    // An empty text counts as blank too, since all_of holds for an empty range. A text with a line
    // break in it does not.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.isSpace() && !isLineBreak(c.unicode()); });
}

ParseScope fixedDateScope(const QDateTime& day) { return ParseScope{ParseScope::FixedDate{day}}; }

}  // namespace

// ---- the reading of a line ----

void AppState::setQuickParser(std::shared_ptr<const InputParser> parser) {
    // Each running reading holds its own shared pointer, so replacing the parser here leaves a
    // reading already under way with the old one.
    quickParser_ = std::move(parser);
}

// Works in two steps: the text is read on the pool, then the display is built back on this
// object's thread. A blank line and a failed reading both arrive as no value, so the display is
// made from the text alone in either case.
QFuture<QuickDisplay> AppState::quickDisplay(const QString& text, const QuickDisplay::Kind& kind,
                                             const ParseScope& scope) {
    QFuture<std::optional<ParsedInput>> reading;
    if (isBlankLine(text)) {
        reading = QtFuture::makeReadyFuture(std::optional<ParsedInput>());
    } else {
        // Built before the work is handed over, because it reads the state. The worker gets copies
        // of the text and the request and does not touch AppState.
        const ParseRequest request = InputSession::parseRequest(inputEnvironment(), scope);
        reading = runOnPool<std::optional<ParsedInput>>(
            quickPool_, [parser = quickParser_, text, request]() -> std::optional<ParsedInput> {
                Result<ParsedInput, CoreError> parsed = parser->parse(text, request);
                if (parsed.ok()) return std::move(parsed).value();
                // Only the kind of the error is logged, not the line the user typed.
                Log::input().error(QStringLiteral("quick parse failed kind=%1")
                                       .arg(CoreBridge::errorKind(parsed.error())));
                return std::nullopt;
            });
    }
    const QPointer<AppState> self(this);
    return reading.then(this, [self, text, kind](const std::optional<ParsedInput>& parsed) {
        if (!self) return QuickDisplay();
        // Made from the app as it is now, not as it was when the reading began.
        const InputSession::Environment now = self->inputEnvironment();
        return QuickDisplay::make(kind, text, parsed, now.calendars, now.authorization,
                                  now.calendar, now.now,
                                  static_cast<int>(now.defaultDurationMinutes));
    });
}

void AppState::startQuickParse(const QString& text, const QuickDisplay::Kind& kind,
                               const ParseScope& scope,
                               std::function<void(const QuickDisplay&)> apply) {
    // Numbers the readings so that a late one cannot overwrite a newer one. If "Lun" starts as 5
    // and "Lunch" as 6, and 5 finishes last, the counter stands at 6 and the display of "Lun" is
    // dropped.
    const qint64 generation = ++quickGeneration_;
    const QPointer<AppState> self(this);
    quickDisplay(text, kind, scope)
        .then(this, [self, generation, apply = std::move(apply)](const QuickDisplay& display) {
            if (self && self->quickGeneration_ == generation) apply(display);
        });
}

// ---- opening, shading and closing ----

void AppState::beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                  const QRectF& cell) {
    if (quickAddHasInput()) return;
    panelInput_->dismissResultLine();
    const CalendarAuthorization authorization = access_->authorization();
    // Write-only access is enough here, since the form adds an event and does not need to read
    // any.
    if (authorization != CalendarAuthorization::fullAccess &&
        authorization != CalendarAuthorization::writeOnly) {
        return;
    }
    const QPointer<AppState> self(this);
    // The retry runs the whole function again, so the checks on input and access are repeated
    // against the state of that later moment.
    const auto retry = [self, day, endDay, cell] {
        if (self) self->beginMonthQuickAdd(day, endDay, cell);
    };
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    writer_->cancel();
    panelInput_->hidePreview();
    const Calendar calendar = display_->calendar();
    // Both ends become starts of day and are put in order, since a drag may run backwards: from
    // the 14th to the 12th gives day 12 and endDay 14. Without an endDay both are the same, which
    // is how the other methods recognise a one-day form.
    const QDateTime a = calendar.startOfDay(day);
    const QDateTime b = calendar.startOfDay(endDay.value_or(day));
    MonthQuickAdd form;
    form.day = std::min(a, b);
    form.endDay = std::max(a, b);
    form.cell = cell;
    display_->setSelectedDate(form.day);
    // Made from an empty line without the parser, so the form has values to show before anything
    // is typed.
    form.display = QuickDisplay::make(form.kind(), QString(), std::nullopt, schedule_->calendars(),
                                      authorization, calendar, clock_.now(),
                                      settings_->defaultDurationMinutes());
    setMonthQuickAdd(std::move(form));
    // A reading still running for the form this one replaced is stale now.
    ++quickGeneration_;
}

void AppState::closeMonthQuickAdd() { setMonthQuickAdd(std::nullopt); }

bool AppState::quickRangeContains(const QDateTime& date) const {
    // While a drag is choosing days its range decides alone, even if a form is open.
    if (const std::optional<MonthRange>& range = monthDrag_->range()) {
        return range->first <= date && date <= range->last;
    }
    // A form for a single day shades nothing.
    if (!monthQuickAdd_ || monthQuickAdd_->day == monthQuickAdd_->endDay) return false;
    const Calendar calendar = display_->calendar();
    // The days the form currently shows, when set, take the place of the span it was opened with.
    // The date is reduced to its start of day first, so 15:00 on the last day still counts as
    // inside.
    if (const std::optional<QuickDays>& shown = monthQuickAdd_->shownDays) {
        const QDateTime start = calendar.startOfDay(date);
        return shown->first <= start && start <= shown->last;
    }
    const QDateTime a = calendar.startOfDay(monthQuickAdd_->day);
    const QDateTime b = calendar.startOfDay(monthQuickAdd_->endDay);
    return std::min(a, b) <= date && date <= std::max(a, b);
}

std::optional<QRectF> AppState::monthQuickAddCell() const {
    if (!monthQuickAdd_) return std::nullopt;
    return monthQuickAdd_->cell;
}

void AppState::dismissOnBackgroundTap() {
    const QPointer<AppState> self(this);
    const auto retry = [self] {
        if (self) self->dismissOnBackgroundTap();
    };
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    // The day list and the card are already closed by now; a quick add with input stops only the
    // rest, so a stray click does not lose what was typed.
    if (quickAddHasInput()) return;
    panelInput_->dismissResultLine();
    (void)dismissClipboardLine();
    writer_->cancel();
    if (!savingMonthQuickAdd()) setMonthQuickAdd(std::nullopt);
    // With no row being edited the preview can go at once. Otherwise the row's edit has to close
    // first, and the preview is hidden only when that has finished.
    if (!panelInput_->editing()) {
        panelInput_->hidePreview();
        return;
    }
    const QPointer<InputSession> input(panelInput_.get());
    panelInput_->closeRowEdit().then(this, [input] {
        if (input) input->hidePreview();
    });
}

// ---- typing ----

void AppState::setMonthQuickText(const QString& text) {
    // The line is frozen during a save, because saveMonthQuickParsed compares it with the saved
    // text. Setting the same text again returns early and so keeps a shown failure and starts no
    // new reading.
    if (!monthQuickAdd_ || monthQuickAdd_->isSaving || monthQuickAdd_->text == text) return;
    MonthQuickAdd form = *monthQuickAdd_;
    form.text = text;
    // The failure belonged to the line as it was before this edit.
    form.failure.reset();
    setMonthQuickAdd(form);
    quickForm_->endQuickFieldEdit(QuickSurface::month);
    const QPointer<AppState> self(this);
    const QDateTime day = form.day;
    startQuickParse(text, form.kind(), fixedDateScope(day),
                    [self, day, text](const QuickDisplay& display) {
                        if (self) self->applyMonthQuickDisplay(day, text, display);
                    });
}

void AppState::applyMonthQuickDisplay(const QDateTime& day, const QString& text,
                                      const QuickDisplay& display) {
    // Day and text together tell whether the reading still fits: one for "Lunch" on the 12th is
    // dropped if the form now stands on the 13th or its line has changed.
    if (!monthQuickAdd_ || monthQuickAdd_->day != day || monthQuickAdd_->text != text) return;
    // Copied from the form as it is now, not as it was when the reading began, so fields changed
    // during the wait are kept.
    MonthQuickAdd form = *monthQuickAdd_;
    form.display = display;
    setMonthQuickAdd(std::move(form));
    quickForm_->syncQuickShown(QuickSurface::month);
}

// ---- saving ----

void AppState::commitMonthQuickAdd() {
    if (!monthQuickAdd_ || monthQuickAdd_->isSaving) return;
    // The form is tested a second time because readQuickDateField runs in between and the code
    // below dereferences it.
    if (!quickForm_->readQuickDateField(QuickSurface::month) || !monthQuickAdd_) return;
    // Without a title no save starts; the form only records that one was tried.
    if (!trimmedOrNil(quickForm_->quickValues(QuickSurface::month).title)) {
        MonthQuickAdd form = *monthQuickAdd_;
        form.form.attemptedSave = true;
        setMonthQuickAdd(std::move(form));
        return;
    }
    // This copy goes along through the waits and is compared with the open form after them.
    // Setting isSaving before the first wait makes a second commit return at the top and stops
    // typing in the line.
    MonthQuickAdd saved = *monthQuickAdd_;
    saved.isSaving = true;
    setMonthQuickAdd(saved);
    const QPointer<AppState> self(this);
    // Read afresh without raising the generation: the form's own checks drop a stale reading.
    quickDisplay(saved.text, saved.kind(), fixedDateScope(saved.day))
        .then(this, [self, saved](const QuickDisplay& display) {
            if (self) self->saveMonthQuickParsed(saved, display);
        });
}

void AppState::saveMonthQuickParsed(const MonthQuickAdd& saved, const QuickDisplay& display) {
    const std::optional<MonthQuickAdd>& open = monthQuickAdd_;
    if (!open || open->day != saved.day || open->text != saved.text || !open->isSaving) return;
    MonthQuickAdd form = saved;
    form.display = display;
    // The fields come from the open form, so what was set in them during the reading is kept. They
    // must be taken before setMonthQuickAdd, since open refers to the stored form itself.
    form.form = open->form;
    // Stored before quickValues is called, because that takes only the surface and has to find the
    // new reading in the form.
    setMonthQuickAdd(form);
    const QuickValues values = quickForm_->quickValues(QuickSurface::month);
    // Checked again because the values now rest on a fresh reading, which may give no title
    // although the check in commitMonthQuickAdd passed.
    if (!trimmedOrNil(values.title)) {
        form.isSaving = false;
        form.form.attemptedSave = true;
        setMonthQuickAdd(std::move(form));
        return;
    }
    // The reading supplies the base of the event; title, times and calendar are then replaced by
    // the form's values, which win over it.
    ParsedEvent event = display.event;
    event.title = values.title;
    event.times = values.times;
    event.calendarID = values.calendarID;
    // A span of days is one event over them; a repeat read from the line cannot apply to it.
    if (saved.day != saved.endDay) event.recurrence.reset();
    const InputSave::Prepared prepared =
        InputSave::prepare(event, schedule_->calendars(), access_->authorization());
    // A refusal takes the same way out as the writer's result, so the form is unlocked and the
    // failure set in one place.
    if (const auto* refused = std::get_if<InputSave::Refused>(&prepared)) {
        finishMonthQuickSave(saved, refused->result);
        return;
    }
    const QPointer<AppState> self(this);
    writer_->adds()
        .write(std::get<InputSave::Ready>(prepared).request, AddWriter::Source::monthQuick)
        .then(this, [self, saved](const std::optional<WriteResult>& result) {
            if (self) self->finishMonthQuickSave(saved, result);
        });
}

// `result` none: the add writer was still writing a month quick add and wrote nothing.
void AppState::finishMonthQuickSave(const MonthQuickAdd& saved,
                                    const std::optional<WriteResult>& result) {
    if (!result) {
        if (!monthQuickAdd_) return;
        MonthQuickAdd form = *monthQuickAdd_;
        // Only unlocks the form: the line stays and no failure is set, so the user can save again.
        form.isSaving = false;
        setMonthQuickAdd(std::move(form));
        return;
    }
    // If the form was closed or opened on another day meanwhile, this result must neither mark nor
    // close it.
    if (!monthQuickAdd_ || monthQuickAdd_->day != saved.day) return;
    if (result->kind() != WriteResult::Kind::saved) {
        MonthQuickAdd form = *monthQuickAdd_;
        form.isSaving = false;
        form.failure = result;
        setMonthQuickAdd(std::move(form));
        return;
    }
    setMonthQuickAdd(std::nullopt);
    // Only a span is journalled, not a one-day add.
    if (saved.day == saved.endDay) return;
    const Calendar calendar = display_->calendar();
    // Both ends count: from the 12th to the 14th is 2 days apart, so 3 is written. An invalid date
    // gives 0.
    const int days = saved.day.isValid() && saved.endDay.isValid()
                         ? daysBetween(saved.day, saved.endDay, calendar) + 1
                         : 0;
    journal({{QStringLiteral("t"), QStringLiteral("month.range.create")},
             {QStringLiteral("days"), QString::number(days)}});
}

}  // namespace velmoran
