#include "app/WindowLink.h"

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "foundation/BuildFlags.h"
#include "foundation/TestHooks.h"
#include "input/InputSession.h"
#include "services/ExternalLinks.h"
#include "services/ReminderModel.h"

namespace velmoran {

WindowLink::WindowLink(AppState& app)
    : app_(app),
      feedbackURL_(feedbackEndpointURL()),
      updatesEnabled_(TestHooks::current().updatesEnabled.value_or(isUpdatesEnabled())),
      feedbackTransport_(std::make_unique<InertFeedbackTransport>()) {}

WindowLink::~WindowLink() = default;

// ---- every window ----

Journal WindowLink::journal() const { return app_.journal(); }

SettingsModel& WindowLink::settings() { return app_.settings(); }

ExternalActions& WindowLink::actions() { return app_.actions(); }

void WindowLink::openSettings(const QString& via) { app_.navigation().openSettings(via); }

// ---- settings ----

bool WindowLink::isPanelVisible() const { return app_.isPanelVisible(); }

void WindowLink::requestShowPanel() { app_.requestShowPanel(); }

void WindowLink::returnToSettingsMonth() { app_.navigation().returnToSettingsMonth(); }

void WindowLink::clearSettingsReturnMonth() { app_.navigation().settingsReturnMonth.reset(); }

void WindowLink::refreshReminderAuthorization() { (void)app_.reminders().refreshAuthorization(); }

// ---- what's new, feedback and the guide ----

CalendarAuthorization WindowLink::calendarAuthorization() const {
    return app_.access().authorization();
}

void WindowLink::setFeedbackTransport(std::unique_ptr<FeedbackTransport> transport) {
    feedbackTransport_ = std::move(transport);
}

QFuture<CalendarAuthorization> WindowLink::readCalendarAuthorization() {
    return QtFuture::makeReadyFuture(app_.refreshCalendarAuthorization());
}

QFuture<CalendarAuthorization> WindowLink::requestCalendarAccessAndWait() {
    return app_.requestCalendarAccessAndWait();
}

void WindowLink::openCalendarPrivacySettings() { app_.openCalendarPrivacySettings(); }

// ---- the floating input ----

void WindowLink::setSpotlightOnClose(std::function<void()> onClose) {
    app_.spotlightInput().onClose = std::move(onClose);
}

void WindowLink::clearSpotlightInput() { app_.spotlightInput().clear(); }

void WindowLink::replaceSpotlightText(const QString& text) {
    app_.spotlightInput().replaceText(text);
}

void WindowLink::focusSpotlightInput() { app_.spotlightInput().focusInput(); }

void WindowLink::spotlightEscapePressed() { (void)app_.spotlightInput().handleEscape(); }

void WindowLink::prepareSpotlight() { app_.spotlightDidOpen(); }

bool WindowLink::isAccessRequestRunning() const { return app_.calendarAccess().isRequestRunning(); }

bool WindowLink::openSpotlightInCalendarApp() {
    return app_.cards().openInCalendarApp(InputKeys::Surface::spotlight);
}

bool WindowLink::showsSpotlightSearchDetail() const {
    return app_.cards().showsSearchDetail(InputKeys::Surface::spotlight);
}

bool WindowLink::handleDetailKey(quint16 keyCode, const QString& characters,
                                 Qt::KeyboardModifiers modifiers) {
    return app_.keys().handleSearchDetailKey(keyCode, characters, modifiers);
}

}  // namespace velmoran
