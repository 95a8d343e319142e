// The month grid's quick add: opening the form on a day or a span of days, the shading of the
// span, the typed line and its reading, the save through the add writer and the background
// click; and the reading of a quick-add line that both forms share. Only the parser runs off
// the main thread; every wait is followed by a fresh look at the form, which the user may
// have closed, replaced or typed on meanwhile.
#include "app/QuickAddFlow.h"

#include <QPointer>
#include <algorithm>

#include "app/ClipboardLine.h"
#include "app/DisplayState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/RunOnThread.h"
#include "foundation/SettingsModel.h"
#include "input/InputSave.h"
#include "input/WriteHelpers.h"
#include "layout/MonthDragModel.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"
#include "writing/WeekDraftHome.h"

namespace velmoran {
namespace {

// Nothing but spaces and tabs (and other spaces that do not break a line).
bool isBlankLine(const QString& text) {
    // An empty text is blank as well, since all_of holds over no characters. A line break is not
    // blank here, so a text of one line break still goes to the parser.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.isSpace() && !isLineBreak(c.unicode()); });
}

ParseScope fixedDateScope(const QDateTime& day) { return ParseScope{ParseScope::FixedDate{day}}; }

}  // namespace

QuickAddFlow::QuickAddFlow(Context context, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      weekHome_(std::make_unique<WeekDraftHome>(context_.writer)),
      form_(std::make_unique<QuickFormModel>(*this)) {}

QuickAddFlow::~QuickAddFlow() = default;

bool QuickAddFlow::quickAddHasInput() const { return form_->quickAddHasInput(); }

// ---- QuickAddHost ----

void QuickAddFlow::setMonthQuickAdd(std::optional<MonthQuickAdd> quickAdd) {
    assignIfChanged(this, monthQuickAdd_, std::move(quickAdd), &QuickAddFlow::monthQuickAddChanged);
}

// Asks the add writer, not the form: the form's isSaving is already set during the fresh reading
// that comes before the write, and this is true only for the write itself.
bool QuickAddFlow::savingMonthQuickAdd() const {
    return context_.writer.adds().writing().contains(AddWriter::Source::monthQuick);
}

QuickWeekHome& QuickAddFlow::weekHome() const { return *weekHome_; }

Calendar QuickAddFlow::calendar() const { return context_.display.calendar(); }

DateInterval QuickAddFlow::shownInterval() const { return context_.display.visibleInterval(); }

const std::vector<CalendarInfo>& QuickAddFlow::calendars() const {
    return context_.schedule.calendars();
}

CalendarAuthorization QuickAddFlow::authorization() const {
    return context_.access.authorization();
}

int QuickAddFlow::defaultDurationMinutes() const {
    return context_.settings.defaultDurationMinutes();
}

void QuickAddFlow::journal(const JournalLine& line) {
    if (context_.journal) context_.journal(line);
}

// ---- the reading of a line ----

void QuickAddFlow::setQuickParser(std::shared_ptr<const InputParser> parser) {
    quickParser_ = std::move(parser);
}

// Reads the line on the pool and makes the display back on this object's thread. A blank line
// skips the parser, and a failed parse is logged and gives no reading, so in both cases the caller
// still gets a display and has no error to handle.
QFuture<QuickDisplay> QuickAddFlow::quickDisplay(const QString& text,
                                                 const QuickDisplay::Kind& kind,
                                                 const ParseScope& scope) {
    QFuture<std::optional<ParsedInput>> reading;
    if (isBlankLine(text)) {
        reading = QtFuture::makeReadyFuture(std::optional<ParsedInput>());
    } else {
        const ParseRequest request = parseRequest(context_.environment(), scope);
        // The worker touches no member: it holds its own share of the parser, so setQuickParser()
        // can replace it during a reading, and the request was built before the hand-over.
        reading = runOnPool<std::optional<ParsedInput>>(
            quickPool_, [parser = quickParser_, text, request]() -> std::optional<ParsedInput> {
                Result<ParsedInput, CoreError> parsed = parser->parse(text, request);
                if (parsed.ok()) return std::move(parsed).value();
                Log::input().error(QStringLiteral("quick parse failed kind=%1")
                                       .arg(CoreBridge::errorKind(parsed.error())));
                return std::nullopt;
            });
    }
    const QPointer<QuickAddFlow> self(this);
    return reading.then(this, [self, text, kind](const std::optional<ParsedInput>& parsed) {
        if (!self) return QuickDisplay();
        // Made from the app as it is now, not as it was when the reading began.
        const InputSession::Environment now = self->context_.environment();
        return QuickDisplay::make(kind, text, parsed, now.calendars, now.authorization,
                                  now.calendar, now.now,
                                  static_cast<int>(now.defaultDurationMinutes));
    });
}

void QuickAddFlow::startQuickParse(const QString& text, const QuickDisplay::Kind& kind,
                                   const ParseScope& scope,
                                   std::function<void(const QuickDisplay&)> apply) {
    // Only the newest reading may apply its result. If readings 5 and 6 are both running, 5 finds
    // the counter at 6 when it ends and is dropped, whichever of them finishes first.
    const qint64 generation = ++quickGeneration_;
    const QPointer<QuickAddFlow> self(this);
    quickDisplay(text, kind, scope)
        .then(this, [self, generation, apply = std::move(apply)](const QuickDisplay& display) {
            if (self && self->quickGeneration_ == generation) apply(display);
        });
}

// ---- opening, shading and closing ----

void QuickAddFlow::beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                      const QRectF& cell) {
    // A form that holds input is not replaced by a click on another day. This comes first so that
    // such a click leaves everything else as it was.
    if (quickAddHasInput()) return;
    context_.panelInput.dismissResultLine();
    // Adding needs only the right to write, so writeOnly passes along with fullAccess.
    const CalendarAuthorization authorization = context_.access.authorization();
    if (authorization != CalendarAuthorization::fullAccess &&
        authorization != CalendarAuthorization::writeOnly) {
        return;
    }
    const QPointer<QuickAddFlow> self(this);
    const auto retry = [self, day, endDay, cell] {
        if (self) self->beginMonthQuickAdd(day, endDay, cell);
    };
    // A false return ends this attempt and leaves the rest to `retry`, which starts the whole
    // function again, so the input and access checks see the state of that later moment.
    if (!context_.dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    context_.writer.cancel();
    context_.panelInput.hidePreview();
    const Calendar calendar = context_.display.calendar();
    // A span may come in backwards: from the 14th to the 10th gives day 10 and endDay 14. Without
    // an endDay both are the same day, which marks a single-day form in the functions below.
    const QDateTime a = calendar.startOfDay(day);
    const QDateTime b = calendar.startOfDay(endDay.value_or(day));
    MonthQuickAdd form;
    form.day = std::min(a, b);
    form.endDay = std::max(a, b);
    form.cell = cell;
    context_.display.setSelectedDate(form.day);
    // Made from an empty text and no reading, so the form has its default values to show before
    // anything is typed.
    form.display = QuickDisplay::make(
        form.kind(), QString(), std::nullopt, context_.schedule.calendars(), authorization,
        calendar, context_.clock.now(), context_.settings.defaultDurationMinutes());
    setMonthQuickAdd(std::move(form));
    // A reading still running for the form this one replaced is stale now.
    ++quickGeneration_;
}

// A drag in progress decides alone; otherwise the open form's span does, and its shownDays replace
// the days it was opened on. A form on a single day shades nothing. Both ends belong to the span:
// for the 10th to the 14th, the 14th is in and the 15th is out. `date` should be a day start,
// since the drag's range is compared with it as given.
bool QuickAddFlow::quickRangeContains(const QDateTime& date) const {
    if (const std::optional<MonthRange>& range = context_.monthDrag.range()) {
        return range->first <= date && date <= range->last;
    }
    if (!monthQuickAdd_ || monthQuickAdd_->day == monthQuickAdd_->endDay) return false;
    const Calendar calendar = context_.display.calendar();
    if (const std::optional<QuickDays>& shown = monthQuickAdd_->shownDays) {
        const QDateTime start = calendar.startOfDay(date);
        return shown->first <= start && start <= shown->last;
    }
    const QDateTime a = calendar.startOfDay(monthQuickAdd_->day);
    const QDateTime b = calendar.startOfDay(monthQuickAdd_->endDay);
    return std::min(a, b) <= date && date <= std::max(a, b);
}

std::optional<QRectF> QuickAddFlow::monthQuickAddCell() const {
    if (!monthQuickAdd_) return std::nullopt;
    return monthQuickAdd_->cell;
}

void QuickAddFlow::dismissOnBackgroundTap() {
    const QPointer<QuickAddFlow> self(this);
    const auto retry = [self] {
        if (self) self->dismissOnBackgroundTap();
    };
    // The cards come before the check for typed input, so a click closes an open card even when
    // the form under it is kept.
    if (!context_.dismissDayListAndDetail(DetailModel::CloseReason::outside, retry)) return;
    // Typed input keeps the form and ends the click here, with the result line, the clipboard line
    // and the writer left alone.
    if (quickAddHasInput()) return;
    context_.panelInput.dismissResultLine();
    (void)context_.clipboardLine.dismiss();
    context_.writer.cancel();
    // A form whose write is under way stays open, so that finishMonthQuickSave() can close it or
    // show the failure in it.
    if (!savingMonthQuickAdd()) setMonthQuickAdd(std::nullopt);
    if (!context_.panelInput.rowEditor().editing()) {
        context_.panelInput.hidePreview();
        return;
    }
    // With a row still being edited, the preview is hidden only once the editor has finished
    // closing. The guarded pointer covers an input that goes away during that wait.
    const QPointer<InputSession> input(&context_.panelInput);
    context_.panelInput.rowEditor().close().then(this, [input] {
        if (input) input->hidePreview();
    });
}

// ---- typing ----

void QuickAddFlow::setMonthQuickText(const QString& text) {
    // Typing is refused during a save, because saveMonthQuickParsed() drops the save if the open
    // form's text differs from the copy it was given. An unchanged text starts no new reading.
    if (!monthQuickAdd_ || monthQuickAdd_->isSaving || monthQuickAdd_->text == text) return;
    MonthQuickAdd form = *monthQuickAdd_;
    form.text = text;
    form.failure.reset();
    setMonthQuickAdd(form);
    form_->endQuickFieldEdit(QuickSurface::month);
    const QPointer<QuickAddFlow> self(this);
    const QDateTime day = form.day;
    // A span is read against its first day only: for the 10th to the 14th the parser's scope is
    // the 10th.
    startQuickParse(text, form.kind(), fixedDateScope(day),
                    [self, day, text](const QuickDisplay& display) {
                        if (self) self->applyMonthQuickDisplay(day, text, display);
                    });
}

void QuickAddFlow::applyMonthQuickDisplay(const QDateTime& day, const QString& text,
                                          const QuickDisplay& display) {
    // The generation has already dropped readings overtaken by newer ones, but closing the form
    // does not raise it, so a reading can still arrive with no form open.
    if (!monthQuickAdd_ || monthQuickAdd_->day != day || monthQuickAdd_->text != text) return;
    // Starts from the form as it is now, so that whatever else changed in it during the reading is
    // kept.
    MonthQuickAdd form = *monthQuickAdd_;
    form.display = display;
    setMonthQuickAdd(std::move(form));
    form_->syncQuickShown(QuickSurface::month);
}

// ---- saving ----

void QuickAddFlow::commitMonthQuickAdd() {
    if (!monthQuickAdd_ || monthQuickAdd_->isSaving) return;
    // The form is tested again after the date field is read, since that step works through the
    // form model, which can set or close the form.
    if (!form_->readQuickDateField(QuickSurface::month) || !monthQuickAdd_) return;
    // A title that trims to nothing stops the save before any reading; the form stays open with
    // attemptedSave set.
    if (!trimmedOrNil(form_->quickValues(QuickSurface::month).title)) {
        MonthQuickAdd form = *monthQuickAdd_;
        form.form.attemptedSave = true;
        setMonthQuickAdd(std::move(form));
        return;
    }
    // This copy travels through the remaining steps, and each compares the open form with it
    // before acting. Setting isSaving in the open form as well blocks a second commit and further
    // typing until the save ends.
    MonthQuickAdd saved = *monthQuickAdd_;
    saved.isSaving = true;
    setMonthQuickAdd(saved);
    const QPointer<QuickAddFlow> self(this);
    // Read afresh without raising the generation: the form's own checks drop a stale reading.
    quickDisplay(saved.text, saved.kind(), fixedDateScope(saved.day))
        .then(this, [self, saved](const QuickDisplay& display) {
            if (self) self->saveMonthQuickParsed(saved, display);
        });
}

void QuickAddFlow::saveMonthQuickParsed(const MonthQuickAdd& saved, const QuickDisplay& display) {
    const std::optional<MonthQuickAdd>& open = monthQuickAdd_;
    // The form may have been closed, replaced or released from saving during the reading; the save
    // is then dropped without writing.
    if (!open || open->day != saved.day || open->text != saved.text || !open->isSaving) return;
    MonthQuickAdd form = saved;
    form.display = display;
    // The text and days come from the copy, the field edits from the open form, so an edit made
    // during the reading still counts.
    form.form = open->form;
    // Set before quickValues() is called, because that call is given only the surface and not this
    // local copy.
    setMonthQuickAdd(form);
    const QuickValues values = form_->quickValues(QuickSurface::month);
    // Checked a second time because the fresh reading can change the title that passed in
    // commitMonthQuickAdd(). Releasing isSaving lets the user type again.
    if (!trimmedOrNil(values.title)) {
        form.isSaving = false;
        form.form.attemptedSave = true;
        setMonthQuickAdd(std::move(form));
        return;
    }
    ParsedEvent event = display.event;
    // Title, times and calendar follow the form, where the user may have changed them by hand; the
    // event's other fields stay as the line was read.
    event.title = values.title;
    event.times = values.times;
    event.calendarID = values.calendarID;
    // A span of days is one event over them; a repeat read from the line cannot apply to it.
    if (saved.day != saved.endDay) event.recurrence.reset();
    const InputSave::Prepared prepared =
        InputSave::prepare(event, context_.schedule.calendars(), context_.access.authorization());
    // A refusal needs no write and ends like a failed one: the form stays open and carries the
    // result.
    if (const auto* refused = std::get_if<InputSave::Refused>(&prepared)) {
        finishMonthQuickSave(saved, refused->result);
        return;
    }
    const QPointer<QuickAddFlow> self(this);
    context_.writer.adds()
        .write(std::get<InputSave::Ready>(prepared).request, AddWriter::Source::monthQuick)
        .then(this, [self, saved](const std::optional<WriteResult>& result) {
            if (self) self->finishMonthQuickSave(saved, result);
        });
}

// `result` none: the add writer was still writing a month quick add and wrote nothing.
void QuickAddFlow::finishMonthQuickSave(const MonthQuickAdd& saved,
                                        const std::optional<WriteResult>& result) {
    if (!result) {
        if (!monthQuickAdd_) return;
        // The form is released with its text kept and no new failure set, so the user can save
        // again.
        MonthQuickAdd form = *monthQuickAdd_;
        form.isSaving = false;
        setMonthQuickAdd(std::move(form));
        return;
    }
    // The write may end after the form was closed or opened on another day; that later form must
    // neither be closed nor be given this failure.
    if (!monthQuickAdd_ || monthQuickAdd_->day != saved.day) return;
    if (result->kind() != WriteResult::Kind::saved) {
        MonthQuickAdd form = *monthQuickAdd_;
        form.isSaving = false;
        form.failure = result;
        setMonthQuickAdd(std::move(form));
        return;
    }
    setMonthQuickAdd(std::nullopt);
    if (saved.day == saved.endDay) return;
    const Calendar calendar = context_.display.calendar();
    // Both ends count, hence the added one: from the 10th to the 14th there are 4 days between,
    // journaled as 5. An invalid date gives 0.
    const int days = saved.day.isValid() && saved.endDay.isValid()
                         ? daysBetween(saved.day, saved.endDay, calendar) + 1
                         : 0;
    journal({{QStringLiteral("t"), QStringLiteral("month.range.create")},
             {QStringLiteral("days"), QString::number(days)}});
}

}  // namespace velmoran
