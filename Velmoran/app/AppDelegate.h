// The composition root: at launch it builds every service and model in one fixed order,
// picking each service's system or inert variant, hands them to the application state, shows
// the status item, wires the panel and the system observers, decides what the launch
// presents, and starts the reminders, the current-event ticker and the updater. The other
// windows (floating input, settings, About, feedback, notices, guide, what's new) and their
// hot key and menu entries are held and wired by AppWindows.
//
//     AppDelegate delegate;
//     delegate.applicationDidFinishLaunching();
//     QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
//         delegate.applicationWillTerminate(); });
//
// Main thread only. The delegate keeps the controllers and the state for the whole run.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <memory>
#include <optional>

#include "app/LaunchState.h"
#include "foundation/BundleInfo.h"
#include "foundation/Scheduler.h"
#include "services/ReleaseNotes.h"

class QQmlEngine;
class QQuickItem;

namespace velmoran {

namespace platform {
class DesktopSettings;
class LocalModelServer;
class StatusNotifierItem;
class SystemEvents;
class WorkspaceWatcher;
class OutsideClickWatcher;
class HeapRoom;
}  // namespace platform

class AppState;
class PanelViewModels;
class VelmoranPanel;
class AppWindows;
class Announcer;
class CalendarStore;
class ExternalOpener;
class LocalSegmentModel;
class LocalSummaryModel;
class PanelController;
class Preferences;
class Scheduler;
class StatusItemController;
class SystemNotificationCenter;
class SystemObservers;
class UpdateDriver;
struct AppClock;
struct TestHooks;

// The updater the build asks for: the real one when updates are on and the bundle carries a
// well-formed public key, else an inert one whose reason says why ("updatesDisabled",
// "noPublicKey", "malformedPublicKey").
std::unique_ptr<UpdateDriver> makeUpdateDriver(Preferences& preferences, Scheduler& scheduler,
                                               const AppClock& clock,
                                               const BundleInfo& bundle = BundleInfo::main());

// The launch-presentation task once the launch has returned: the calendar authorization
// completes the state, the decision is logged, the guide marked seen and the version recorded
// (journaled as "version.record") as it says. Showing its window is the caller's.
LaunchDecision completeLaunchPresentation(AppState& state, Preferences& preferences,
                                          LaunchState launch);

// Fills the panel with its root view over the state and the panel views' models, which then
// follow the panel's input; none, logged, when the view fails.
QQuickItem* makePanelRootView(QQmlEngine& engine, VelmoranPanel& panel, AppState& state,
                              PanelViewModels& views);

// Collects the views' garbage and gives the heap's free pages back.
void returnViewsMemory(QQmlEngine* engine);
// Once the panel's view and window have gone: its objects collected, and the compiled types and
// the font engines no view uses any more dropped.
void forgetDroppedView(QQmlEngine* engine);

class AppDelegate final : public QObject {
    Q_OBJECT

public:
    // `environment`: the process's, read by the test-host gate and the model settings.
    explicit AppDelegate(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                         QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence. Under a test host with no defaults suite it logs and builds nothing.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // Another start of the app asked this one to come forward: the panel opens.
    void applicationDidActivate();

    [[nodiscard]] AppState* state() const { return state_.get(); }
    [[nodiscard]] PanelController* panelController() const { return panelController_.get(); }
    [[nodiscard]] StatusItemController* statusItemController() const {
        return statusItemController_.get();
    }
    [[nodiscard]] const std::optional<ReleaseNotes>& releaseNotes() const { return releaseNotes_; }
    [[nodiscard]] AppWindows* windows() const { return windows_.get(); }

private:
    void buildServices(const TestHooks& hooks);
    void buildControllers(const TestHooks& hooks);
    void wireStatusItem(const TestHooks& hooks);
    void installSystemObservers();
    void decideLaunchPresentation(bool loginItemOn);
    void startBackgroundWork(const TestHooks& hooks);
    // Once the tray has read the item, and once a closed panel has dropped its view: a panel
    // made ready for the next open, and the rest given back.
    void makePanelReady();
    void makePanelContent(VelmoranPanel& panel);
    // Draws the views dark or light: the hook's appearance wins, then the setting, whose
    // "system" follows the desktop's colour scheme.
    void applyAppearance();

    QProcessEnvironment environment_;
    // Built in launch order; released in reverse.
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<CalendarStore> store_;
    std::unique_ptr<ExternalOpener> opener_;
    std::optional<ReleaseNotes> releaseNotes_;
    std::unique_ptr<SystemNotificationCenter> notificationCenter_;
    std::unique_ptr<platform::LocalModelServer> modelServer_;
    std::unique_ptr<LocalSegmentModel> segmentModel_;
    std::unique_ptr<LocalSummaryModel> summaryModel_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<platform::WorkspaceWatcher> workspace_;
    std::unique_ptr<platform::OutsideClickWatcher> outsideClicks_;
    std::unique_ptr<platform::DesktopSettings> desktop_;
    std::optional<QString> forcedAppearance_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<PanelViewModels> panelViews_;
    std::unique_ptr<PanelController> panelController_;
    // The panel's root view while the panel holds one.
    QPointer<QQuickItem> panelView_;
    std::unique_ptr<platform::HeapRoom> heapRoom_;
    bool makingAhead_ = false;
    // The collection after a browse of the months has stopped.
    ScheduledAction browseSettle_;
    std::unique_ptr<platform::StatusNotifierItem> statusItem_;
    std::unique_ptr<StatusItemController> statusItemController_;
    std::unique_ptr<AppWindows> windows_;
    std::unique_ptr<platform::SystemEvents> systemEvents_;
    std::unique_ptr<SystemObservers> observers_;
};

}  // namespace velmoran
