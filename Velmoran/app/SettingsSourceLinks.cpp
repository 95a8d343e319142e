/*
 * Answers the settings views by asking the display state, the app clock and the build's switches
 * at each call, with no answer cached here, while the today and clock parts re-emit a change of
 * their model as a signal of their own.
 */
#include "app/SettingsSourceLinks.h"

#include "app/DisplayState.h"
#include "app/WindowLink.h"
#include "app/WindowRequests.h"

namespace velmoran {

// ---- the shown today ----

SettingsTodayLink::SettingsTodayLink(DisplayState& display, std::function<int()> moonDay)
    : display_(display), moonDay_(std::move(moonDay)) {
    connect(&display_, &DisplayState::todayChanged, this, &SettingsToday::todayChanged);
}

// The instant is moved into the display calendar's zone before its day is taken: 22:00 UTC on the
// 4th gives 5 in a zone two hours ahead.
int SettingsTodayLink::dayOfMonth() const {
    return display_.today().toTimeZone(display_.calendar().timeZone).date().day();
}

int SettingsTodayLink::moonDay() const { return moonDay_(); }

Calendar SettingsTodayLink::calendar() const { return display_.calendar(); }

// ---- the clock ----

SettingsClockLink::SettingsClockLink(AppClock clock, const ClockStyleSource& style)
    : clock_(std::move(clock)), uses24Hour_(style.uses24Hour) {
    // The style's function is kept, not its answer, so a view that reads again on this signal gets
    // the new style.
    style.follow(this, [this] { Q_EMIT timeStyleChanged(); });
}

bool SettingsClockLink::uses24Hour() const { return uses24Hour_(); }

QDateTime SettingsClockLink::now() const { return clock_.now(); }

// ---- what the build and the windows offer ----

SettingsOffers::AboutSwitches SettingsOffersLink::aboutSwitches() const {
    // The values are matched by position, so their order must stay that of AboutSwitches.
    const WindowLink& windows = parts_.windows;
    return {windows.updatesEnabled(), parts_.feedbackEnabled, windows.feedbackURL().has_value(),
            parts_.gitHubLinkEnabled};
}

bool SettingsOffersLink::hasReleaseNotes() const {
    // Tested before the call, so a request not yet installed counts as no release notes.
    const WindowRequests& requests = parts_.windowRequests;
    return requests.hasReleaseNotes && requests.hasReleaseNotes();
}

}  // namespace velmoran
