// What the floating input window and the other windows read and ask of the application state.
#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"
#include "services/ReminderModel.h"

namespace velmoran {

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

// Whether the result is empty is settled at this call: with no journal_ set, the caller gets an
// empty function that stays empty even if a journal is set later. A non-empty result looks
// journal_ up for each line, so it follows a replaced journal and drops lines once the state is
// gone.
Journal AppState::journal() const {
    if (!journal_) return {};
    return [self = QPointer<const AppState>(this)](const JournalLine& line) {
        if (self && self->journal_) self->journal_(line);
    };
}

// False also covers the case where no callback is installed, so a caller that needs a panel known
// to be hidden must check the callback as well.
bool AppState::isPanelVisible() const {
    return panelRequests_.isPanelVisible && panelRequests_.isPanelVisible();
}

void AppState::requestShowPanel() {
    if (panelRequests_.showPanel) panelRequests_.showPanel();
}

void AppState::refreshReminderAuthorization() { (void)reminders_->refreshAuthorization(); }

CalendarAuthorization AppState::calendarAuthorization() const { return access_->authorization(); }

// The refresh runs before this returns, so the future is already finished when the caller gets it.
QFuture<CalendarAuthorization> AppState::readCalendarAuthorization() {
    return QtFuture::makeReadyFuture(refreshCalendarAuthorization());
}

}  // namespace velmoran
