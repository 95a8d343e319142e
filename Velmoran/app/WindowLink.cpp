/*
 * Passes what the app's windows ask on to the models, flows and callables of the Context. State
 * stays in those parts; the object itself adds the feedback address, the update switch and the
 * feedback transport, set up in the constructor. Simple requests return nothing, key and card
 * calls hand the other part's answer back, and the two calendar access calls answer with futures.
 */
#include "app/WindowLink.h"

#include "app/CalendarAccessFlow.h"
#include "app/CardFlow.h"
#include "app/PanelKeys.h"
#include "app/PanelNavigation.h"
#include "app/PanelVisits.h"
#include "calendar/AccessState.h"
#include "foundation/BuildFlags.h"
#include "foundation/TestHooks.h"
#include "input/InputSession.h"
#include "services/ExternalLinks.h"
#include "services/ReminderModel.h"

namespace velmoran {

// The switches are read once here, so a later change of the test hooks does not reach this object.
// A hook that holds a value, even false, wins over the build flag. The Context's four
// std::function members are called without a check, and an empty one would throw when called, so
// they must be set.
WindowLink::WindowLink(Context context)
    : context_(std::move(context)),
      feedbackURL_(feedbackEndpointURL()),
      updatesEnabled_(TestHooks::current().updatesEnabled.value_or(isUpdatesEnabled())),
      feedbackTransport_(std::make_unique<InertFeedbackTransport>()) {}

WindowLink::~WindowLink() = default;

// ---- every window ----

Journal WindowLink::journal() const { return context_.journal(); }

SettingsModel& WindowLink::settings() { return context_.settings; }

ExternalActions& WindowLink::actions() { return context_.actions; }

void WindowLink::openSettings(const QString& via) { context_.navigation.openSettings(via); }

// ---- settings ----

bool WindowLink::isPanelVisible() const { return context_.isPanelVisible(); }

void WindowLink::requestShowPanel() { context_.requestShowPanel(); }

void WindowLink::returnToSettingsMonth() { context_.navigation.returnToSettingsMonth(); }

// Forgets the month by resetting the navigation's field directly, whereas returnToSettingsMonth()
// runs the navigation's own method.
void WindowLink::clearSettingsReturnMonth() { context_.navigation.settingsReturnMonth.reset(); }

// The cast drops the returned value, so the settings window gets no answer from this call.
void WindowLink::refreshReminderAuthorization() { (void)context_.reminders.refreshAuthorization(); }

// ---- what's new, feedback and the guide ----

CalendarAuthorization WindowLink::calendarAuthorization() const {
    // Reads the value AccessState holds, without asking the system; readCalendarAuthorization()
    // goes through the calendar access flow instead.
    return context_.access.authorization();
}

void WindowLink::setFeedbackTransport(std::unique_ptr<FeedbackTransport> transport) {
    // The earlier transport is destroyed here, so a reference taken from feedbackTransport()
    // before this call must not be used afterwards. The new pointer must not be null, because that
    // getter dereferences it.
    feedbackTransport_ = std::move(transport);
}

QFuture<CalendarAuthorization> WindowLink::readCalendarAuthorization() {
    // The refresh runs to its end before the future is made, so the caller receives a future that
    // is already finished.
    return QtFuture::makeReadyFuture(context_.calendarAccess.refreshAuthorization());
}

QFuture<CalendarAuthorization> WindowLink::requestCalendarAccessAndWait() {
    return context_.calendarAccess.requestAndWait();
}

void WindowLink::openCalendarPrivacySettings() { context_.openCalendarPrivacySettings(); }

// ---- the floating input ----

void WindowLink::setSpotlightOnClose(std::function<void()> onClose) {
    // There is one slot, so a second call replaces the earlier callback.
    context_.spotlightInput.onClose = std::move(onClose);
}

void WindowLink::clearSpotlightInput() { context_.spotlightInput.clear(); }

void WindowLink::replaceSpotlightText(const QString& text) {
    context_.spotlightInput.replaceText(text);
}

void WindowLink::focusSpotlightInput() { context_.spotlightInput.focusInput(); }

void WindowLink::spotlightEscapePressed() { (void)context_.spotlightInput.handleEscape(); }

void WindowLink::prepareSpotlight() { context_.visits.spotlightDidOpen(); }

bool WindowLink::isAccessRequestRunning() const {
    return context_.calendarAccess.isRequestRunning();
}

bool WindowLink::openSpotlightInCalendarApp() {
    // The surface is fixed here because CardFlow takes it as an argument; the window has no need
    // to name it.
    return context_.cards.openInCalendarApp(InputKeys::Surface::spotlight);
}

bool WindowLink::showsSpotlightSearchDetail() const {
    return context_.cards.showsSearchDetail(InputKeys::Surface::spotlight);
}

bool WindowLink::handleDetailKey(quint16 keyCode, const QString& characters,
                                 Qt::KeyboardModifiers modifiers) {
    return context_.keys.handleSearchDetailKey(keyCode, characters, modifiers);
}

}  // namespace velmoran
