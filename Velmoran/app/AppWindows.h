// The application's windows beside the panel, and what connects them to the state, the panel
// and the status menu: the floating input and its hot key, settings, About, the feedback and
// bug-report forms, the notices, the guide and what's new. The delegate makes one at launch
// and keeps it for the run; every closure installed here holds what it names weakly.
//
//     AppWindows windows(state, panel, scheduler, releaseNotes);
//     windows.wireSpotlight(hooks.openSpotlightOnLaunch);
//     windows.wireWindowControllers(hooks.defaultsSuite.has_value());
//     windows.wireStatusMenu(statusItem);
//     windows.wireOnboarding();
//     windows.wireWhatsNew(appVersion);
//     // at termination
//     windows.applicationWillTerminate();
//
// Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/WindowRequests.h"
#include "services/ReleaseNotes.h"
#include "windows/OnboardingModel.h"

class QQmlEngine;
class QQuickItem;
class QWindow;

namespace velmoran {

class AboutPanel;
class AppState;
class AppStateObject;
class FeedbackWindowController;
class LicenseWindowController;
class OnboardingWindowController;
class PanelController;
class ScheduleModel;
class Scheduler;
class SettingsWindowController;
class SpotlightController;
class StatusItemController;
class WhatsNewWindowController;

// Puts the view `type` of the views module into `parent`, filling it, with its first
// properties. None, logged, when the view fails.
QQuickItem* makeView(QQmlEngine& engine, QQuickItem& parent, const QString& type,
                     const QVariantMap& properties = {});

// Keeps the calendar order that every window's calendar marks read the schedule's, from now
// on: a calendar's place in it picks its mark's shape. Once per engine, before its views.
void followCalendarMarkOrder(QQmlEngine& engine, const ScheduleModel& schedule);

// Has the event blocks of every window mark the open card of `state`, from now on. Once per
// engine, before its views.
void markOpenCards(QQmlEngine& engine, AppStateObject& state);

// Runs `prepare` once, when makeView is about to make the engine's first view: what imports the
// views module waits until a window needs it instead of delaying the launch.
void beforeFirstView(QQmlEngine& engine, std::function<void()> prepare);

// Brings a window forward over the other programs' windows, centred on its screen first
// when asked.
void presentWindow(QWindow& window, bool centre);

// The floating input takes over from the panel: a visible panel that is not pinned closes
// with the reason "spotlight" and hands over its line with its pasted lines below it; a hidden
// or pinned panel stays as it is and hands over nothing. With the state gone the panel still
// closes, and nothing is handed over.
std::optional<QString> takeOverMenuBar(PanelController& panel, const AppState* state);

class AppWindows final : public QObject {
    Q_OBJECT

public:
    // The releases the running version shows, all of them up to it; empty without notes.
    using ReleasesProvider = std::function<std::vector<ReleaseNotes::Release>()>;

    // Everything named outlives the object. `releaseNotes` is read at each question, so notes
    // loaded later count. Installs the state's window requests; each does nothing until its
    // window is wired.
    AppWindows(AppState& state, PanelController& panel, Scheduler& scheduler,
               const std::optional<ReleaseNotes>& releaseNotes, QObject* parent = nullptr);
    ~AppWindows() override;

    // Fills each window with its view when it is made; without one (tests) they stay empty.
    QQmlEngine* engine = nullptr;
    // Whether the desktop asks for reduced motion; the state's month slides read it.
    std::function<bool()> reduceMotion;

    // The floating input, its hot key and the panel's hot key; both keys are registered.
    // `openOnLaunch` opens the floating input empty on the next turn of the loop.
    void wireSpotlight(bool openOnLaunch);
    // Settings, About, the feedback and bug-report forms and the notices. `testDefaults`: a
    // test run, whose notices window never restores a saved frame.
    void wireWindowControllers(bool testDefaults);
    // The status menu's entries for settings, About, the bug report and the guide.
    void wireStatusMenu(StatusItemController& item);
    void wireOnboarding();
    // `appVersion`: the bundle's short version, parsed once here.
    void wireWhatsNew(const QString& appVersion);
    // Quitting with the guide open closes it with `quit`.
    void applicationWillTerminate();

    // What the launch presents.
    void openOnboardingOnLaunch();
    void openWhatsNewOnLaunch(const std::vector<ReleaseNotes::Release>& releases);

    [[nodiscard]] SpotlightController* spotlightController() const {
        return spotlightController_.get();
    }
    [[nodiscard]] SettingsWindowController* settingsController() const {
        return settingsController_.get();
    }
    [[nodiscard]] FeedbackWindowController* feedbackController() const {
        return feedbackController_.get();
    }
    [[nodiscard]] FeedbackWindowController* bugReportController() const {
        return bugReportController_.get();
    }
    [[nodiscard]] OnboardingWindowController* onboardingController() const {
        return onboardingController_.get();
    }
    [[nodiscard]] WhatsNewWindowController* whatsNewController() const {
        return whatsNewController_.get();
    }
    [[nodiscard]] LicenseWindowController* licenseController() const {
        return licenseController_.get();
    }
    [[nodiscard]] AboutPanel* aboutPanel() const { return aboutPanel_.get(); }

private:
    void fillFeedbackForm(FeedbackWindowController& controller);
    void openFeedbackForm(FeedbackWindowController& controller, const QString& via);
    void openLicenses();
    void openOnboarding(OnboardingModel::Via via);
    void openAbout();
    void openWhatsNew();
    [[nodiscard]] WindowRequests requests();
    [[nodiscard]] std::vector<ReleaseNotes::Release> releasesUpToRunning() const;

    AppState& state_;
    QPointer<PanelController> panel_;
    Scheduler& scheduler_;
    const std::optional<ReleaseNotes>& releaseNotes_;
    std::optional<AppVersionNumber> runningVersion_;
    std::unique_ptr<SpotlightController> spotlightController_;
    std::unique_ptr<SettingsWindowController> settingsController_;
    std::unique_ptr<FeedbackWindowController> feedbackController_;
    std::unique_ptr<FeedbackWindowController> bugReportController_;
    std::unique_ptr<LicenseWindowController> licenseController_;
    std::unique_ptr<AboutPanel> aboutPanel_;
    std::unique_ptr<OnboardingWindowController> onboardingController_;
    std::unique_ptr<WhatsNewWindowController> whatsNewController_;
};

}  // namespace velmoran
