// The week grid's create flow between the view and the event writer: a click or the end of
// a drag opens a draft and journals its "prompt", the draft's line is read as it is typed,
// and the save first makes sure the preview belongs to the title being saved.
#include <QPointer>

#include "app/AppState.h"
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

void AppState::journalPrompt() {
    const EventWriter::Draft* draft = writer_->phase().editingDraft();
    if (draft == nullptr) return;
    journal({{QStringLiteral("t"), QStringLiteral("prompt")},
             {QStringLiteral("range"),
              minuteRangeText(draft->range.startMinute, draft->range.endMinute)},
             {QStringLiteral("calendar"), draft->calendar ? draft->calendar->id : QString()}});
}

void AppState::weekGridClicked(int dayIndex, double y) {
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, {})) return;
    if (access_->authorization() != CalendarAuthorization::fullAccess || accessCard()) return;
    panelInput_->dismissResultLine();
    const WeekCreateRange range =
        WeekCreateRange::fromClick(dayIndex, settings_->defaultDurationMinutes(), y);
    writer_->beginDraft(range, display_->week(), schedule_->calendars());
    journalPrompt();
}

void AppState::weekCreateDragEnded() {
    panelInput_->dismissResultLine();
    if (!dismissDayListAndDetail(DetailModel::CloseReason::outside, {})) {
        writer_->cancel();
        return;
    }
    writer_->endCreateDrag(display_->week(), schedule_->calendars());
    journalPrompt();
}

void AppState::setWeekQuickText(const QString& text) {
    const EventWriter::Draft* current = writer_->phase().editingDraft();
    if (current != nullptr && current->title == text) return;
    writer_->setDraftTitle(text);
    quickForm_->endQuickFieldEdit(QuickSurface::week);
    quickForm_->syncQuickShown(QuickSurface::week);
    const std::optional<QuickWeekHome::Draft> draft = weekHome_->draft(display_->calendar());
    if (!draft) return;
    const QPointer<AppState> self(this);
    startQuickParse(text, QuickDisplay::Kind::week(draft->times),
                    ParseScope{ParseScope::HashtagOnly{draft->times}},
                    [self, text](const QuickDisplay& display) {
                        if (!self) return;
                        self->writer_->setDraftDisplay(display, text);
                        self->quickForm_->syncQuickShown(QuickSurface::week);
                    });
}

void AppState::commitWeekQuick() {
    if (!quickForm_->readQuickDateField(QuickSurface::week)) return;
    settleWeekDisplay(weekSaveParseAttempts);
}

void AppState::settleWeekDisplay(int attempts) {
    if (!needsDisplay(writer_->phase().editingDraft())) {
        saveWeekDraft();
        return;
    }
    if (attempts == 0) {
        Log::calendar().log(QStringLiteral("quick commit skipped: title changed while parsing"));
        return;
    }
    const std::optional<QuickWeekHome::Draft> draft = weekHome_->draft(display_->calendar());
    // A reading for an earlier title is stale once the save reads the current one.
    ++quickGeneration_;
    const QPointer<AppState> self(this);
    const QString title = draft->title;
    quickDisplay(title, QuickDisplay::Kind::week(draft->times),
                 ParseScope{ParseScope::HashtagOnly{draft->times}})
        .then(this, [self, title, attempts](const QuickDisplay& display) {
            if (!self) return;
            self->writer_->setDraftDisplay(display, title);
            self->settleWeekDisplay(attempts - 1);
        });
}

void AppState::saveWeekDraft() {
    const EventWriter::Draft* draft = writer_->phase().editingDraft();
    if (draft == nullptr) return;
    const QuickValues values = quickForm_->quickValues(QuickSurface::week);
    if (trimmedOrNil(values.title)) {
        const QPointer<ScheduleModel> schedule(schedule_.get());
        (void)writer_->saveDraft(
            [schedule] { return schedule ? schedule->startedLoads() : qint64{0}; },
            [schedule] { return schedule ? schedule->calendars() : std::vector<CalendarInfo>(); },
            values);
        return;
    }
    if (draft->isSaving) return;
    EventWriter::Draft marked = *draft;
    marked.form.attemptedSave = true;
    writer_->setPhase(EventWriter::Phase::editing(std::move(marked)));
}

}  // namespace velmoran
