// What the settings and guide windows' views ask of the state and the windows they open.
#include "app/SettingsViewLink.h"

#include "services/ExternalActions.h"

namespace velmoran {

// The parameter has been moved from once context_ is built, so the later members read context_
// instead. They are built in the order the header declares them: the three links need context_
// before them, and sources_ needs the links, so moving a declaration can make one read a member
// that does not exist yet.
SettingsViewLink::SettingsViewLink(Context context)
    : context_(std::move(context)),
      today_(context_.display, context_.moonDay),
      clock_(context_.clock, context_.clockStyle),
      offers_({context_.windowRequests, context_.windows, context_.feedbackEnabled,
               context_.gitHubLinkEnabled}),
      sources_{context_.settings,
               context_.schedule,
               context_.access,
               context_.reminders,
               context_.updates,
               today_,
               clock_,
               offers_} {}

bool SettingsViewLink::openExternal(const ExternalTarget& target) {
    return context_.actions.openExternal(target);
}

// The function is called untested, unlike the window requests below: the Context must come with it
// set, as an empty std::function throws when called.
bool SettingsViewLink::openCalendarPrivacySettings() {
    return context_.openCalendarPrivacySettings();
}

void SettingsViewLink::announce(const QString& text, AnnouncementPriority priority) {
    context_.announcer.announce(text, priority);
}

// Does nothing while the request is not installed, and the caller is not told; the other window
// requests below work the same way.
void SettingsViewLink::openWhatsNew() {
    if (context_.windowRequests.openWhatsNew) context_.windowRequests.openWhatsNew();
}

void SettingsViewLink::openLicenses() {
    if (context_.windowRequests.openLicenses) context_.windowRequests.openLicenses();
}

// The origin is fixed here as Via::settings, whereas openFeedback and openBugReport pass on the
// `via` their caller names.
void SettingsViewLink::openOnboardingFromSettings() {
    if (context_.windowRequests.openOnboarding)
        context_.windowRequests.openOnboarding(OnboardingModel::Via::settings);
}

void SettingsViewLink::openFeedback(const QString& via) {
    if (context_.windowRequests.openFeedback) context_.windowRequests.openFeedback(via);
}

void SettingsViewLink::openBugReport(const QString& via) {
    if (context_.windowRequests.openBugReport) context_.windowRequests.openBugReport(via);
}

}  // namespace velmoran
