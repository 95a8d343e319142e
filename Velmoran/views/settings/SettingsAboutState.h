// The about page's window on the application state: the app's name and version line, what
// the build offers (updates, feedback, the project link) and the buttons' windows and pages.
//
//     SettingsAboutState { id: about; appState: root.appState }
//     about.openLicenses()
#pragma once

#include <QtQml/qqmlregistration.h>

#include "views/AppViewState.h"

namespace velmoran {

class BundleInfo;
class SettingsActions;
class SettingsOffers;

// The bundle's copyright when it is a text, else "© 2026" and the app's name.
QString copyrightText(const BundleInfo& bundle);
// "버전 1.2.0 · © 2026 Velmoran"; without a version "버전  · …".
QString aboutVersionLine(const BundleInfo& bundle);

class SettingsAboutState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The app's display name.
    Q_PROPERTY(QString appName READ appName CONSTANT)
    /// The version and copyright line.
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    /// The build checks for updates: the update card and the privacy row show.
    Q_PROPERTY(bool updatesEnabled READ updatesEnabled NOTIFY appChanged)
    /// The build offers feedback: the help card shows.
    Q_PROPERTY(bool feedbackEnabled READ feedbackEnabled NOTIFY appChanged)
    /// Feedback has an address: the help card has the feedback row.
    Q_PROPERTY(bool hasFeedbackAddress READ hasFeedbackAddress NOTIFY appChanged)
    /// The header shows the project's link.
    Q_PROPERTY(bool gitHubLinkEnabled READ gitHubLinkEnabled NOTIFY appChanged)

public:
    explicit SettingsAboutState(QObject* parent = nullptr);

    [[nodiscard]] QString appName() const;
    [[nodiscard]] QString versionLine() const;
    [[nodiscard]] bool updatesEnabled() const;
    [[nodiscard]] bool feedbackEnabled() const;
    [[nodiscard]] bool hasFeedbackAddress() const;
    [[nodiscard]] bool gitHubLinkEnabled() const;

    Q_INVOKABLE void openGitHub();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openLicenses();
    Q_INVOKABLE void openOnboarding();
    Q_INVOKABLE void openFeedback();
    Q_INVOKABLE void openBugReport();

private:
    [[nodiscard]] const SettingsOffers* offers() const { return app() ? offers_ : nullptr; }
    [[nodiscard]] SettingsActions* actions() const { return app() ? actions_ : nullptr; }
    void attach(AppStateObject* app) override;
    // What it shows changes only with the application state.
    void follow() override {}
    void refresh() override {}

    // The parts of the state it uses; read only while the state lives.
    const SettingsOffers* offers_ = nullptr;
    SettingsActions* actions_ = nullptr;
};

}  // namespace velmoran
