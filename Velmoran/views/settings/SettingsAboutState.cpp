/*
 * Builds the about page's texts from the bundle and passes its buttons on to the application's
 * actions. attach takes the offers and the actions from the view hooks, and either may be missing
 * on its own. Without offers the switches read as off, and without actions the buttons do nothing;
 * the texts need neither.
 */
#include "views/settings/SettingsAboutState.h"

#include "foundation/BundleInfo.h"
#include "services/ExternalLinks.h"
#include "services/ExternalOpener.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

QString copyrightText(const BundleInfo& bundle) {
    const QJsonValue copyright = bundle.value("NSHumanReadableCopyright");
    // A missing entry is no string and falls to the built line below, while an empty text counts
    // as one and is returned as it is.
    if (copyright.isString()) return copyright.toString();
    return QStringLiteral("© 2026 ") + appDisplayName(bundle);
}

QString aboutVersionLine(const BundleInfo& bundle) {
    return QStringLiteral("버전 ") + appShortVersion(bundle) + QStringLiteral(" · ") +
           copyrightText(bundle);
}

SettingsAboutState::SettingsAboutState(QObject* parent) : AppViewState(parent) {}

void SettingsAboutState::attach(AppStateObject* app) {
    const SettingsSources* reads = app ? app->viewHooks().settings : nullptr;
    // This points into the settings sources and owns nothing. The getters go through offers(),
    // which gives null once app() does, so the pointer is not followed after the state is gone.
    offers_ = reads ? &reads->offers : nullptr;
    actions_ = app ? app->viewHooks().settingsActions : nullptr;
}

QString SettingsAboutState::appName() const { return appDisplayName(); }

// The property is CONSTANT, so bindings read this once and would miss a later change of the
// bundle's values.
QString SettingsAboutState::versionLine() const { return aboutVersionLine(BundleInfo::main()); }

bool SettingsAboutState::updatesEnabled() const {
    return offers() && offers()->aboutSwitches().updates;
}

bool SettingsAboutState::feedbackEnabled() const {
    return offers() && offers()->aboutSwitches().feedback;
}

bool SettingsAboutState::hasFeedbackAddress() const {
    return offers() && offers()->aboutSwitches().feedbackAddress;
}

bool SettingsAboutState::gitHubLinkEnabled() const {
    return offers() && offers()->aboutSwitches().gitHubLink;
}

void SettingsAboutState::openGitHub() {
    if (actions()) actions()->openExternal(ExternalTarget::named(ExternalLink::github));
}

void SettingsAboutState::openPrivacy() {
    if (actions()) {
        // "privacy" is resolved as a relative reference, which replaces what follows the last
        // slash of the site's path: a base path of /app/ gives /app/privacy, but /app gives
        // /privacy.
        actions()->openExternal(ExternalTarget::web(productSiteURL().resolved(QUrl("privacy"))));
    }
}

void SettingsAboutState::openLicenses() {
    if (actions()) actions()->openLicenses();
}

void SettingsAboutState::openOnboarding() {
    if (actions()) actions()->openOnboardingFromSettings();
}

void SettingsAboutState::openFeedback() {
    if (actions()) actions()->openFeedback(QStringLiteral("settings"));
}

void SettingsAboutState::openBugReport() {
    if (actions()) actions()->openBugReport(QStringLiteral("settings"));
}

}  // namespace velmoran
