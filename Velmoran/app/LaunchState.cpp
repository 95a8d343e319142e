/*
 * Gathers stored traces of earlier use into a plain value, then decides from that value alone what
 * a launch presents. read() fills the state from the preferences and its arguments; presentation()
 * asks isNewUser() and compares the running version with the last seen one. Neither writes
 * anything: the caller gets the version to record and the onboarding mark back in the decision.
 */
#include "app/LaunchState.h"

#include <algorithm>

#include "foundation/Preferences.h"
#include "services/AppVersionNumber.h"

namespace velmoran {

const QStringList& LaunchState::traceKeys() {
    static const QStringList keys{QStringLiteral("VelmoranPreviewEnabled"),
                                  QStringLiteral("VelmoranDebugPreviewOff"),
                                  QStringLiteral("VelmoranDefaultCalendarID"),
                                  QStringLiteral("VelmoranDefaultCalendarMissingNotice"),
                                  QStringLiteral("VelmoranHiddenCalendarIDs"),
                                  QStringLiteral("VelmoranHotKey"),
                                  QStringLiteral("VelmoranFirstRunLineDone"),
                                  QStringLiteral("VelmoranViewMode"),
                                  QStringLiteral("VelmoranPanelSize"),
                                  QStringLiteral("VelmoranAutomationNoticePending")};
    return keys;
}

LaunchState LaunchState::read(const Preferences& preferences, const QString& appVersion,
                              bool loginItemOn, std::optional<ReleaseNotes> releaseNotes) {
    const platform::UserDefaults& defaults = preferences.defaults();
    LaunchState state;
    state.onboardingSeen =
        defaults.boolean(QStringLiteral("VelmoranOnboardingSeen")).value_or(false);
    for (const QString& key : traceKeys()) {
        // Presence counts, not the value, so a stored false is a trace too.
        if (defaults.object(key)) state.existingUserTraces << key;
    }
    state.loginItemOn = loginItemOn;
    state.appVersion = appVersion;
    const std::optional<QString> last = defaults.string(QStringLiteral("VelmoranLastSeenVersion"));
    // An empty string is treated as no version, which keeps lastSeenVersion either absent or
    // filled for isNewUser() and presentation().
    if (last && !last->isEmpty()) state.lastSeenVersion = last;
    state.releaseNotes = std::move(releaseNotes);
    return state;
}

// Calendar access says nothing about this app: a sync tool may have made the calendar folder
// long before the first launch, so only the app's own traces mark an earlier user.
bool LaunchState::isNewUser() const {
    return existingUserTraces.isEmpty() && !loginItemOn && !lastSeenVersion;
}

namespace {

// One filled headline section in one release is enough; a headline title without items does not
// count.
bool hasHeadline(const std::vector<ReleaseNotes::Release>& releases) {
    return std::any_of(releases.begin(), releases.end(), [](const ReleaseNotes::Release& r) {
        return std::any_of(
            r.sections.begin(), r.sections.end(), [](const ReleaseNotes::Section& s) {
                return headlineSectionTitles().contains(s.title) && !s.items.isEmpty();
            });
    });
}

}  // namespace

LaunchDecision LaunchState::presentation() const {
    const std::optional<AppVersionNumber> current = AppVersionNumber::parse(appVersion);
    const bool fresh = isNewUser();
    // Without a readable running version nothing can be compared, so no version is recorded, but a
    // new user still gets the guide.
    if (!current) {
        if (onboardingSeen) return {};
        return {fresh ? LaunchPresentation::onboarding : LaunchPresentation::none, true, {}, {}};
    }
    // No recorded version: an earlier user is shown nothing, yet the guide is marked seen and the
    // version recorded, so the next launch has something to compare with.
    if (!lastSeenVersion) {
        if (onboardingSeen) return {LaunchPresentation::none, false, appVersion, {}};
        return {fresh ? LaunchPresentation::onboarding : LaunchPresentation::none,
                true,
                appVersion,
                {}};
    }
    // Compared with the last seen version; the guide counts as seen from here on.
    const std::optional<AppVersionNumber> last = AppVersionNumber::parse(*lastSeenVersion);
    if (last && *last == *current) return {LaunchPresentation::none, !onboardingSeen, {}, {}};
    LaunchDecision decision{LaunchPresentation::none, !onboardingSeen, appVersion, {}};
    // An unreadable last version is replaced by the running one without showing notes.
    if (!last) return decision;
    // From 1.2 to 1.3 notes may show; from 1.4 back to 1.3 only the version is recorded.
    if (*last < *current && releaseNotes) {
        std::vector<ReleaseNotes::Release> releases = releaseNotes->releasesToShow(last, *current);
        if (hasHeadline(releases)) {
            decision.presentation = LaunchPresentation::whatsNew;
            // Once one release has a headline, the whole list goes along, including releases
            // without one.
            decision.releases = std::move(releases);
        }
    }
    return decision;
}

}  // namespace velmoran
