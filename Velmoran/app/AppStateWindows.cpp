// What the quick-add forms, the floating input window and the other windows read and ask of
// the application state.
#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "quickadd/QuickFormModel.h"
#include "services/ReminderModel.h"
#include "writing/WeekDraftHome.h"

namespace velmoran {

// ---- the quick-add forms ----

void AppState::setMonthQuickAdd(std::optional<MonthQuickAdd> quickAdd) {
    if (quickAdd == monthQuickAdd_) return;
    monthQuickAdd_ = std::move(quickAdd);
    Q_EMIT monthQuickAddChanged();
}

QuickWeekHome& AppState::weekHome() const { return *weekHome_; }

DateInterval AppState::shownInterval() const { return display_->visibleInterval(); }

const std::vector<CalendarInfo>& AppState::calendars() const { return schedule_->calendars(); }

CalendarAuthorization AppState::authorization() const { return access_->authorization(); }

int AppState::defaultDurationMinutes() const { return settings_->defaultDurationMinutes(); }

bool AppState::quickAddHasInput() const { return quickForm_->quickAddHasInput(); }

// ---- the floating input window ----

void AppState::setSpotlightOnClose(std::function<void()> onClose) {
    spotlightInput_->onClose = std::move(onClose);
}

void AppState::clearSpotlightInput() { spotlightInput_->clear(); }

void AppState::replaceSpotlightText(const QString& text) { spotlightInput_->replaceText(text); }

void AppState::focusSpotlightInput() { spotlightInput_->focusInput(); }

void AppState::spotlightEscapePressed() { (void)spotlightInput_->handleEscape(); }

// ---- the windows ----

void AppState::setFeedbackTransport(std::unique_ptr<FeedbackTransport> transport) {
    feedbackTransport_ = std::move(transport);
}

Journal AppState::journal() const {
    if (!journal_) return {};
    return [self = QPointer<const AppState>(this)](const JournalLine& line) {
        if (self && self->journal_) self->journal_(line);
    };
}

bool AppState::isPanelVisible() const {
    return panelRequests_.isPanelVisible && panelRequests_.isPanelVisible();
}

void AppState::requestShowPanel() {
    if (panelRequests_.showPanel) panelRequests_.showPanel();
}

void AppState::clearSettingsReturnMonth() { settingsReturnMonth.reset(); }

void AppState::refreshReminderAuthorization() { (void)reminders_->refreshAuthorization(); }

CalendarAuthorization AppState::calendarAuthorization() const { return access_->authorization(); }

QFuture<CalendarAuthorization> AppState::readCalendarAuthorization() {
    return QtFuture::makeReadyFuture(refreshCalendarAuthorization());
}

}  // namespace velmoran
