// The about page's window on the application state: the app's name and version line, what
// the build offers (updates, feedback, the project link) and the buttons' windows and pages.
//
//     SettingsAboutState { id: about; appState: root.appState }
//     about.openLicenses()
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include "views/AppStateObject.h"

namespace velmoran {

class BundleInfo;
class SettingsActions;
class SettingsOffers;

// The bundle's copyright when it is a text, else "© 2026" and the app's name.
QString copyrightText(const BundleInfo& bundle);
// "버전 1.2.0 · © 2026 Velmoran"; without a version "버전  · …".
QString aboutVersionLine(const BundleInfo& bundle);

class SettingsAboutState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The application state whose switches and windows the page uses.
    Q_PROPERTY(
        velmoran::AppStateObject* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    /// The app's display name.
    Q_PROPERTY(QString appName READ appName CONSTANT)
    /// The version and copyright line.
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    /// The build checks for updates: the update card and the privacy row show.
    Q_PROPERTY(bool updatesEnabled READ updatesEnabled NOTIFY appStateChanged)
    /// The build offers feedback: the help card shows.
    Q_PROPERTY(bool feedbackEnabled READ feedbackEnabled NOTIFY appStateChanged)
    /// Feedback has an address: the help card has the feedback row.
    Q_PROPERTY(bool hasFeedbackAddress READ hasFeedbackAddress NOTIFY appStateChanged)
    /// The header shows the project's link.
    Q_PROPERTY(bool gitHubLinkEnabled READ gitHubLinkEnabled NOTIFY appStateChanged)

public:
    explicit SettingsAboutState(QObject* parent = nullptr);

    [[nodiscard]] AppStateObject* appState() const { return appState_; }
    void setAppState(AppStateObject* app);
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

Q_SIGNALS:
    void appStateChanged();

private:
    [[nodiscard]] const SettingsOffers* offers() const { return appState_ ? offers_ : nullptr; }
    [[nodiscard]] SettingsActions* actions() const { return appState_ ? actions_ : nullptr; }

    QPointer<AppStateObject> appState_;
    // The parts of the state it uses; read only while the state lives.
    const SettingsOffers* offers_ = nullptr;
    SettingsActions* actions_ = nullptr;
};

}  // namespace velmoran
