// The week grid's create flow between the view and the event writer: a click or the end of
// a drag opens a draft and journals its "prompt", the draft's line is read as it is typed,
// and the save first makes sure the preview belongs to the title being saved.
#include <QPointer>

#include "app/DisplayState.h"
#include "app/QuickAddFlow.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Log.h"
#include "foundation/SettingsModel.h"
#include "input/WriteHelpers.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"
#include "writing/WeekDraftHome.h"

namespace velmoran {
namespace {

// The save parses at most this often while the user keeps changing the title.
constexpr int weekSaveParseAttempts = 2;

// A draft whose preview does not belong to its title yet, and that has one to read.
bool needsDisplay(const EventWriter::Draft* draft) {
    return draft != nullptr && !draft->display && !draft->isSaving &&
           trimmedOrNil(draft->title).has_value();
}

}  // namespace

void QuickAddFlow::journalPrompt() {
    const EventWriter::Draft* draft = context_.writer.phase().editingDraft();
    if (draft == nullptr) return;
    journal({{QStringLiteral("t"), QStringLiteral("prompt")},
             {QStringLiteral("range"),
              minuteRangeText(draft->range.startMinute, draft->range.endMinute)},
             {QStringLiteral("calendar"), draft->calendar ? draft->calendar->id : QString()}});
}

void QuickAddFlow::weekGridClicked(int dayIndex, double y) {
    if (!context_.dismissDayListAndDetail(DetailModel::CloseReason::outside, {})) return;
    if (context_.access.authorization() != CalendarAuthorization::fullAccess ||
        context_.showsAccessCard())
        return;
    context_.panelInput.dismissResultLine();
    const WeekCreateRange range =
        WeekCreateRange::fromClick(dayIndex, context_.settings.defaultDurationMinutes(), y);
    context_.writer.beginDraft(range, context_.display.week(), context_.schedule.calendars());
    journalPrompt();
}

void QuickAddFlow::weekCreateDragEnded() {
    context_.panelInput.dismissResultLine();
    if (!context_.dismissDayListAndDetail(DetailModel::CloseReason::outside, {})) {
        context_.writer.cancel();
        return;
    }
    context_.writer.endCreateDrag(context_.display.week(), context_.schedule.calendars());
    journalPrompt();
}

void QuickAddFlow::setWeekQuickText(const QString& text) {
    const EventWriter::Draft* current = context_.writer.phase().editingDraft();
    if (current != nullptr && current->title == text) return;
    context_.writer.setDraftTitle(text);
    form_->endQuickFieldEdit(QuickSurface::week);
    form_->syncQuickShown(QuickSurface::week);
    const std::optional<QuickWeekHome::Draft> draft = weekHome_->draft(context_.display.calendar());
    if (!draft) return;
    const QPointer<QuickAddFlow> self(this);
    startQuickParse(text, QuickDisplay::Kind::week(draft->times),
                    ParseScope{ParseScope::HashtagOnly{draft->times}},
                    [self, text](const QuickDisplay& display) {
                        if (!self) return;
                        self->context_.writer.setDraftDisplay(display, text);
                        self->form_->syncQuickShown(QuickSurface::week);
                    });
}

void QuickAddFlow::commitWeekQuick() {
    if (!form_->readQuickDateField(QuickSurface::week)) return;
    settleWeekDisplay(weekSaveParseAttempts);
}

void QuickAddFlow::settleWeekDisplay(int attempts) {
    if (!needsDisplay(context_.writer.phase().editingDraft())) {
        saveWeekDraft();
        return;
    }
    if (attempts == 0) {
        Log::calendar().log(QStringLiteral("quick commit skipped: title changed while parsing"));
        return;
    }
    const std::optional<QuickWeekHome::Draft> draft = weekHome_->draft(context_.display.calendar());
    // A reading for an earlier title is stale once the save reads the current one.
    ++quickGeneration_;
    const QPointer<QuickAddFlow> self(this);
    const QString title = draft->title;
    quickDisplay(title, QuickDisplay::Kind::week(draft->times),
                 ParseScope{ParseScope::HashtagOnly{draft->times}})
        .then(this, [self, title, attempts](const QuickDisplay& display) {
            if (!self) return;
            self->context_.writer.setDraftDisplay(display, title);
            self->settleWeekDisplay(attempts - 1);
        });
}

void QuickAddFlow::saveWeekDraft() {
    const EventWriter::Draft* draft = context_.writer.phase().editingDraft();
    if (draft == nullptr) return;
    const QuickValues values = form_->quickValues(QuickSurface::week);
    if (trimmedOrNil(values.title)) {
        const QPointer<ScheduleModel> schedule(&context_.schedule);
        (void)context_.writer.saveDraft(
            [schedule] { return schedule ? schedule->startedLoads() : qint64{0}; },
            [schedule] { return schedule ? schedule->calendars() : std::vector<CalendarInfo>(); },
            values);
        return;
    }
    if (draft->isSaving) return;
    EventWriter::Draft marked = *draft;
    marked.form.attemptedSave = true;
    context_.writer.setPhase(EventWriter::Phase::editing(std::move(marked)));
}

}  // namespace velmoran
