#include "views/settings/SettingsAboutState.h"

#include "foundation/BundleInfo.h"
#include "services/ExternalLinks.h"
#include "services/ExternalOpener.h"
#include "views/settings/SettingsViewHooks.h"

namespace velmoran {

QString copyrightText(const BundleInfo& bundle) {
    const QJsonValue copyright = bundle.value("NSHumanReadableCopyright");
    if (copyright.isString()) return copyright.toString();
    return QStringLiteral("© 2026 ") + appDisplayName(bundle);
}

QString aboutVersionLine(const BundleInfo& bundle) {
    return QStringLiteral("버전 ") + appShortVersion(bundle) + QStringLiteral(" · ") +
           copyrightText(bundle);
}

SettingsAboutState::SettingsAboutState(QObject* parent) : QObject(parent) {}

void SettingsAboutState::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    appState_ = app;
    hooks_ = app ? app->viewHooks().settings : nullptr;
    Q_EMIT appStateChanged();
}

QString SettingsAboutState::appName() const { return appDisplayName(); }

QString SettingsAboutState::versionLine() const { return aboutVersionLine(BundleInfo::main()); }

bool SettingsAboutState::updatesEnabled() const {
    return hooks() && hooks()->aboutSwitches().updates;
}

bool SettingsAboutState::feedbackEnabled() const {
    return hooks() && hooks()->aboutSwitches().feedback;
}

bool SettingsAboutState::hasFeedbackAddress() const {
    return hooks() && hooks()->aboutSwitches().feedbackAddress;
}

bool SettingsAboutState::gitHubLinkEnabled() const {
    return hooks() && hooks()->aboutSwitches().gitHubLink;
}

void SettingsAboutState::openGitHub() {
    if (hooks()) hooks()->openExternal(ExternalTarget::named(ExternalLink::github));
}

void SettingsAboutState::openPrivacy() {
    if (hooks()) {
        hooks()->openExternal(ExternalTarget::web(productSiteURL().resolved(QUrl("privacy"))));
    }
}

void SettingsAboutState::openLicenses() {
    if (hooks()) hooks()->openLicenses();
}

void SettingsAboutState::openOnboarding() {
    if (hooks()) hooks()->openOnboardingFromSettings();
}

void SettingsAboutState::openFeedback() {
    if (hooks()) hooks()->openFeedback(QStringLiteral("settings"));
}

void SettingsAboutState::openBugReport() {
    if (hooks()) hooks()->openBugReport(QStringLiteral("settings"));
}

}  // namespace velmoran
