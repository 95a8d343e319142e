#include "app/AppDelegate.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>
#include <chrono>

#include "app/AppState.h"
#include "app/AppWindows.h"
#include "app/LaunchState.h"
#include "app/PanelViewModels.h"
#include "app/SystemObservers.h"
#include "calendar/AccessState.h"
#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "calendarstore/CalendarFolders.h"
#include "desktopsettings/DesktopSettings.h"
#include "foundation/Announcer.h"
#include "foundation/BuildFlags.h"
#include "foundation/HotKeySettings.h"
#include "foundation/Log.h"
#include "foundation/LoginItemService.h"
#include "foundation/NextTurn.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/SettingsModel.h"
#include "foundation/TestHooks.h"
#include "foundation/ThemeColors.h"
#include "input/ClipboardOffer.h"
#include "input/InputSession.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"
#include "languagemodel/LocalModelServer.h"
#include "notifications/PendingNotifications.h"
#include "pointer/OutsideClickWatcher.h"
#include "services/AppUpdater.h"
#include "services/ExternalOpener.h"
#include "services/ReminderModel.h"
#include "services/SystemNotificationCenter.h"
#include "services/UpdateStatusModel.h"
#include "statusitem/StatusNotifierItem.h"
#include "systemevents/FreedMemory.h"
#include "systemevents/SystemEvents.h"
#include "views/Theme.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/components/SymbolImageProvider.h"
#include "views/settings/SettingsRules.h"
#include "windows/GlobalHotKey.h"
#include "windows/PanelController.h"
#include "windows/SpotlightController.h"
#include "windows/StatusItemController.h"
#include "windows/VelmoranPanel.h"
#include "workspace/WorkspaceWatcher.h"

namespace velmoran {

namespace {

const QString publicKeyEntry = QString::fromLatin1(InfoKey::updatePublicKey);

// The tray icon: the symbolic icons shipped beside the binary, which some hosts recolour for
// their panel; for hosts that take only images, images that read on a light bar and a dark
// one, a dark shape with a light rim, or light on dark where the desktop says it is dark.
void useTrayIconTheme(StatusItemController& item, const platform::DesktopSettings& desktop) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/icons");
    const bool shipped = QFileInfo::exists(
        folder + QStringLiteral("/hicolor/scalable/status/velmoran-moon-symbolic.svg"));
    const QString path = shipped ? folder : QString();
    const bool dark =
        desktop.preferences().colorScheme == platform::DesktopPreferences::ColorScheme::dark;
    const QColor color = dark ? QColor(Qt::white) : QColor(0x1d, 0x1d, 0x1f);
    if (item.iconThemePath == path && item.iconColor == color) return;
    item.iconThemePath = path;
    item.iconColor = color;
    item.updateStatusIcon();
}

// The run keeps its preferences in a suite of its own (a test run).
bool ownSuite(const TestHooks& hooks) {
    return hooks.defaultsSuite && !hooks.defaultsSuite->isEmpty();
}

// The tray reads a new item's properties as soon as it has its registration, and the item
// answers on this thread: the launch settles once the tray has had that time, and never holds
// the item back. Without a tray, whose registration never comes, it settles all the same a
// little later.
constexpr std::chrono::milliseconds trayReadTime{300};
constexpr std::chrono::milliseconds noTrayWait{2000};
// An open builds the panel's scene and lays its rows out anew, and what that took on the way is
// freed over the frames and collections that follow; a close leaves what the open used behind.
// Once either has settled, the views' garbage is collected (its objects hold about 2 MB of heap
// after a first open, and a panel left open makes little more that would bring a collection
// about), and the heap's free pages go back to the system.
constexpr std::chrono::milliseconds panelSettleTime{2000};
// The panel's first open over 10,000 events touched about 10 MB of fresh heap for its view and
// first frames; the room leaves a margin over that.
constexpr std::size_t panelViewHeapRoom = std::size_t(24) << 20;

// Runs `settle` once, when the tray has had the time to read the item.
void settleOnceTrayHasItem(platform::StatusNotifierItem& item, Scheduler& scheduler,
                           QObject* context, std::function<void()> settle) {
    const auto once = [done = std::make_shared<bool>(false), settle = std::move(settle)] {
        if (*done) return;
        *done = true;
        settle();
    };
    scheduler.runAfter(noTrayWait, context, once);
    if (item.isRegistered()) {
        scheduler.runAfter(trayReadTime, context, once);
        return;
    }
    QObject::connect(
        &item, &platform::StatusNotifierItem::registeredChanged, context,
        [&scheduler, context, once](bool registered) {
            if (registered) scheduler.runAfter(trayReadTime, context, once);
        },
        Qt::SingleShotConnection);
}

}  // namespace

std::unique_ptr<UpdateDriver> makeUpdateDriver(Preferences& preferences, Scheduler& scheduler,
                                               const AppClock& clock, const BundleInfo& bundle) {
    if (!isUpdatesEnabled(bundle)) {
        return std::make_unique<InertUpdateDriver>(QStringLiteral("updatesDisabled"));
    }
    switch (hasUpdatePublicKey(bundle)) {
        case UpdatePublicKeyState::missing:
            Log::app().log(publicKeyEntry +
                           QStringLiteral("가 비어 있어 업데이터를 시작하지 않는다"));
            return std::make_unique<InertUpdateDriver>(QStringLiteral("noPublicKey"));
        case UpdatePublicKeyState::malformed:
            Log::app().error(
                publicKeyEntry +
                QStringLiteral(" 꼴이 틀려(32바이트 base64 아님) 업데이터를 시작하지 않는다"));
            return std::make_unique<InertUpdateDriver>(QStringLiteral("malformedPublicKey"));
        case UpdatePublicKeyState::valid:
            break;
    }
    return std::make_unique<AppUpdater>(
        preferences.defaults(),
        AppUpdater::Environment{scheduler, [clock] { return clock.now(); }, bundle, {}});
}

AppDelegate::AppDelegate(QProcessEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const TestHooks& hooks = TestHooks::current();
    if (environment_.contains(QStringLiteral("VELMORAN_TEST_HOST")) && !ownSuite(hooks)) {
        Log::app().log(QStringLiteral("test host: 서비스와 상태 아이템을 만들지 않는다"));
        return;
    }
    buildServices(hooks);
    buildControllers(hooks);
    installSystemObservers();
    logLaunchSummary(hooks, preferences_->domainName());
    state_->settings().refreshLoginItem();
    decideLaunchPresentation(state_->settings().loginItem() != LoginItemStatus::off);
    startBackgroundWork(hooks);
}

// Launch steps up to the application state: preferences, clock, calendar, store, opener,
// updater, release notes, notification centre, local models, hot keys, login item, clipboard.
void AppDelegate::buildServices(const TestHooks& hooks) {
    scheduler_ = std::make_unique<SystemScheduler>();
    announcer_ = std::make_unique<LoggingAnnouncer>();
    const QString bundleID = bundleIdentifier();
    preferences_ = makePreferencesDefaults(hooks, bundleID);
    const AppClock clock = AppClock::fromHooks(hooks);
    const CalendarSource calendarSource = CalendarSource::fromHooks(hooks);
    store_ = std::make_unique<IcsCalendarStore>(
        calendarSource, IcsCalendarStore::Options{platform::defaultCalendarRoot(bundleID), {}},
        clock);
    opener_ = std::make_unique<SystemExternalOpener>(calendarSource);
    std::unique_ptr<UpdateDriver> driver = makeUpdateDriver(*preferences_, *scheduler_, clock);
    releaseNotes_ = ReleaseNotes::bundled();
    notificationCenter_ =
        std::make_unique<SystemNotificationCenter>(SystemNotificationCenter::Environment{
            QDBusConnection::sessionBus(), *scheduler_, [clock] { return clock.now(); },
            platform::PendingNotificationFile::defaultPath(bundleID), appDisplayName()});
    modelServer_ = std::make_unique<platform::LocalModelServer>(
        platform::ModelServerSettings::read(preferences_->defaults(), environment_));
    segmentModel_ = std::make_unique<LocalSegmentModel>(*modelServer_);
    summaryModel_ = std::make_unique<LocalSummaryModel>(*modelServer_);
    state_ = std::make_unique<AppState>(AppState::Services{
        .store = *store_,
        .opener = *opener_,
        .preferences = *preferences_,
        .clock = clock,
        .calendarSource = calendarSource,
        .segmentModel = [model = segmentModel_.get()]() -> SegmentModel* { return model; },
        .summaryModel = [model = summaryModel_.get()]() -> SummaryModel* { return model; },
        .hotKeyService = makeHotKeyService(hooks, 1),
        .loginItemService = std::make_unique<SystemLoginItemService>(),
        .updateDriver = std::move(driver),
        .clipboard = std::make_unique<SystemClipboardReader>(QGuiApplication::clipboard(), clock,
                                                             calendarSource),
        .notificationCenter = notificationCenter_.get(),
        .appHotKeyService = makeHotKeyService(hooks, 2),
        .scheduler = *scheduler_,
        .announcer = *announcer_,
    });
}

// The panel and the status item, which shows from here on, and what links them.
void AppDelegate::buildControllers(const TestHooks& hooks) {
    workspace_ = platform::WorkspaceWatcher::open({});
    // On Wayland the app's X11 connection sees no other program's clicks; losing the focus
    // closes the panel there.
    if (QGuiApplication::platformName() == u"xcb")
        outsideClicks_ = platform::OutsideClickWatcher::open({});
    forcedAppearance_ = hooks.appearance;
    desktop_ = std::make_unique<platform::PortalDesktopSettings>();
    connect(desktop_.get(), &platform::DesktopSettings::changed, this,
            &AppDelegate::applyAppearance);
    panelController_ = std::make_unique<PanelController>(*preferences_, state_->panelLink(),
                                                         *scheduler_, workspace_.get());
    // The panel and the floating input fade in unless the desktop asks for reduced motion; the
    // month slides alike.
    const auto reduceMotion = [this] { return desktop_ && desktop_->preferences().reduceMotion; };
    panelController_->reduceMotion = reduceMotion;
    panelController_->outsideClicks.watcher = outsideClicks_.get();
    panelController_->onVisibilityChange = [this](bool) {
        scheduler_->runAfter(panelSettleTime, this, [this] {
            heapRoom_.reset();
            returnViewsMemory(engine_.get());
        });
    };
    // A browse from month to month leaves each month's rows, records and bindings behind, and
    // an open panel makes little else that would bring a collection about: once the browse has
    // stopped for the same while, they go back too.
    connect(&state_->schedule(), &ScheduleModel::intervalChanged, this, [this] {
        browseSettle_ =
            scheduler_->after(panelSettleTime, [this] { returnViewsMemory(engine_.get()); });
    });
    // The dropped view's objects and, once its window has gone too, its compiled types (the
    // engine keeps them until trimmed) and the font engines it drew with; then a panel made anew
    // waits for the next open, and the heap and code pages go back once, as after the launch.
    panelController_->dropContent = [this](VelmoranPanel&) {
        delete panelView_;
        onNextTurn(this, [this] {
            forgetDroppedView(engine_.get());
            makePanelReady();
        });
    };
    // The tray has the item's registration first: the views' engine and models come after it,
    // and the views module is imported by the first view, after the tray's first read.
    statusItem_ = std::make_unique<platform::StatusNotifierItem>(QDBusConnection::sessionBus(),
                                                                 bundleIdentifier());
    statusItemController_ = std::make_unique<StatusItemController>(
        *panelController_, state_->panelLink(), *statusItem_, *preferences_, state_->clock(),
        state_->display().calendarSource(), *scheduler_);
    useTrayIconTheme(*statusItemController_, *desktop_);
    connect(desktop_.get(), &platform::DesktopSettings::changed, statusItemController_.get(),
            [this] { useTrayIconTheme(*statusItemController_, *desktop_); });
    const QPointer<StatusItemController> item(statusItemController_.get());
    panelController_->anchorProvider = [item]() -> std::optional<StatusItemAnchor> {
        return item ? item->statusItemAnchor() : std::nullopt;
    };
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    installSymbolProvider(*engine_);
    beforeFirstView(*engine_, [this] {
        followCalendarMarkOrder(*engine_, state_->schedule());
        markOpenCards(*engine_, *state_);
        applyAppearance();  // the module's singletons exist from here on
    });
    panelViews_ = std::make_unique<PanelViewModels>(*state_);
    panelController_->makeContent = [this](VelmoranPanel& panel) { makePanelContent(panel); };
    windows_ = std::make_unique<AppWindows>(*state_, *panelController_, *scheduler_, releaseNotes_);
    windows_->engine = engine_.get();
    windows_->reduceMotion = reduceMotion;
    windows_->wireSpotlight(hooks.openSpotlightOnLaunch);
    windows_->spotlightController()->reduceMotion = reduceMotion;
    windows_->spotlightController()->outsideClicks.watcher = outsideClicks_.get();
    windows_->wireWindowControllers(ownSuite(hooks));
    wireStatusItem(hooks);
}

QQuickItem* makePanelRootView(QQmlEngine& engine, VelmoranPanel& panel, AppState& state,
                              PanelViewModels& views) {
    const QVariantMap properties{
        {QStringLiteral("appState"), QVariant::fromValue(&state)},
        {QStringLiteral("panel"), QVariant::fromValue(&views.panel())},
        {QStringLiteral("month"), QVariant::fromValue(&views.month())},
        {QStringLiteral("week"), QVariant::fromValue(&views.week())},
        {QStringLiteral("banners"), QVariant::fromValue(&views.banners())}};
    return makeView(engine, *panel.contentItem(), QStringLiteral("MenuBarRootView"), properties);
}

void AppDelegate::makePanelReady() {
    // The panel and its view made while nobody waits, hidden: the next open only shows them,
    // in about a third of the time it took to make them (their 20 MB or so stay).
    if (!panelController_->hasView()) {
        makingAhead_ = true;
        panelController_->makePanelAhead();
        makingAhead_ = false;
    }
    returnViewsMemory(engine_.get());
    // The code that ran until now, the view's making's too, is the libraries' pages, kept by the
    // page cache: the app at rest need not hold them (about 25 MB), and the open reads back
    // what it runs.
    platform::returnCodePages();
}

void AppDelegate::makePanelContent(VelmoranPanel& panel) {
    // The view is made while the user waits for the panel, into a heap that the rest before gave
    // back: room made ready beside it spares its allocations a page fault for each fresh page.
    // The room goes once the open has settled, and with it what the view did not use. A view
    // made ahead has no one waiting for it.
    if (!makingAhead_) heapRoom_ = std::make_unique<platform::HeapRoom>(panelViewHeapRoom);
    panelView_ = makePanelRootView(*engine_, panel, *state_, *panelViews_);
    if (panelView_) applyAppearance();
}

void returnViewsMemory(QQmlEngine* engine) {
    if (engine != nullptr) engine->collectGarbage();
    platform::returnFreedMemory();
}

void forgetDroppedView(QQmlEngine* engine) {
    if (engine != nullptr) {
        engine->collectGarbage();
        engine->trimComponentCache();
    }
    // With the view gone, the font engines it drew with (their glyph caches and the font files
    // they map) are only the cache's: a text drawn later loads what it needs again.
    QFont::cleanup();
}

void AppDelegate::applyAppearance() {
    const int themeType =
        qmlTypeId("Velmoran.Views", 1, 0, "Theme");  // known once the module is imported
    if (themeType < 0 || !state_) return;
    auto* theme = engine_->singletonInstance<Theme*>(themeType);
    if (theme == nullptr) return;
    const std::optional<AppearanceSetting> forced =
        forcedAppearance_ ? fromRawValue<AppearanceSetting>(*forcedAppearance_) : std::nullopt;
    const AppearanceSetting setting = forced.value_or(state_->settings().appearance());
    applyAppearanceToTheme(*theme, setting, desktop_->preferences());
    const int environmentType = qmlTypeId("Velmoran.Views", 1, 0, "AccessibilityEnvironment");
    if (auto* environment =
            environmentType < 0
                ? nullptr
                : engine_->singletonInstance<AccessibilityEnvironment*>(environmentType)) {
        environment->setSystemReduceMotion(desktop_->preferences().reduceMotion);
        environment->setSystemIncreasedContrast(desktop_->preferences().increaseContrast);
    }
}

void AppDelegate::wireStatusItem(const TestHooks& hooks) {
    StatusItemController& item = *statusItemController_;
    AppState& state = *state_;
    const QPointer<AppState> weakState(state_.get());
    item.feedbackEnabled = [weakState] { return weakState && weakState->feedbackEnabled; };
    item.updatesEnabled = [weakState] {
        return weakState && weakState->windowLink().updatesEnabled();
    };
    windows_->wireStatusMenu(item);
    const MenuBarIconStyle style = state.settings().menuBarIcon();
    const bool changed = item.iconStyle != style;
    item.iconStyle = style;
    if (changed) item.updateStatusIcon();
    const QPointer<StatusItemController> weakItem(&item);
    state.settings().setOnAppearanceChange([this](AppearanceSetting) { applyAppearance(); });
    state.settings().setOnMenuBarIconChange([weakItem](MenuBarIconStyle icon) {
        if (!weakItem || weakItem->iconStyle == icon) return;
        weakItem->iconStyle = icon;
        weakItem->updateStatusIcon();
    });
    item.attachTicker(hooks.statusOccluded);
    windows_->wireOnboarding();
    windows_->wireWhatsNew(BundleInfo::main().value(InfoKey::shortVersion).toString());
    item.onCheckForUpdates = [weakState] {
        if (!weakState) return;
        weakState->requestClosePanel(QStringLiteral("checkForUpdates"));
        weakState->updates().check(UpdateCheckVia::menu);
    };
}

void AppDelegate::installSystemObservers() {
    systemEvents_ = std::make_unique<platform::SystemEvents>(QDBusConnection::systemBus());
    observers_ = std::make_unique<SystemObservers>(*state_, *systemEvents_, *scheduler_);
    const QPointer<StatusItemController> item(statusItemController_.get());
    observers_->afterChange = [item] {
        if (item) item->updateStatusIcon();
    };
}

LaunchDecision completeLaunchPresentation(AppState& state, Preferences& preferences,
                                          LaunchState launch) {
    launch.calendarDecided =
        state.refreshCalendarAuthorization() != CalendarAuthorization::notDetermined;
    LaunchDecision decision = launch.presentation();
    Log::app().log(QStringLiteral("launch presentation=%1 traces=%2 calendarDecided=%3")
                       .arg(rawValue(decision.presentation))
                       .arg(launch.existingUserTraces.size())
                       .arg(QLatin1String(launch.calendarDecided ? "true" : "false")));
    if (decision.marksOnboardingSeen) {
        preferences.defaults().setBoolean(QStringLiteral("VelmoranOnboardingSeen"), true);
    }
    if (decision.versionToRecord) {
        state.journal({{QStringLiteral("t"), QStringLiteral("version.record")},
                       {QStringLiteral("from"), launch.lastSeenVersion.value_or(QString())},
                       {QStringLiteral("to"), *decision.versionToRecord}});
        preferences.defaults().setString(QStringLiteral("VelmoranLastSeenVersion"),
                                         *decision.versionToRecord);
    }
    return decision;
}

// Reads the stored half now; a later turn of the loop completes it with the calendar
// authorization, decides, records and presents.
void AppDelegate::decideLaunchPresentation(bool loginItemOn) {
    LaunchState launch =
        LaunchState::read(*preferences_, BundleInfo::main().value(InfoKey::shortVersion).toString(),
                          loginItemOn, releaseNotes_);
    const QPointer<AppState> state(state_.get());
    const QPointer<AppWindows> windows(windows_.get());
    Preferences* preferences = preferences_.get();
    onNextTurn(state_.get(), [state, windows, preferences, launch] {
        if (!state) return;
        const LaunchDecision decision = completeLaunchPresentation(*state, *preferences, launch);
        if (!windows) return;
        switch (decision.presentation) {
            case LaunchPresentation::onboarding:
                windows->openOnboardingOnLaunch();
                break;
            case LaunchPresentation::whatsNew:
                windows->openWhatsNewOnLaunch(decision.releases);
                break;
            case LaunchPresentation::none:
                break;
        }
    });
}

// Reminders, the ticker, the updater and the panel's view, in that order; all but the ticker
// wait for later turns of the loop, behind the tray's first read of the item when it has come.
// The notification centre's load waits too: it asks the bus for the notification server.
void AppDelegate::startBackgroundWork(const TestHooks& hooks) {
    const QPointer<AppState> state(state_.get());
    const QPointer<SystemNotificationCenter> center(notificationCenter_.get());
    onNextTurn(state_.get(), [state, center] {
        if (center) center->load();
        if (state) (void)state->reminders().launch();
    });
    state_->currentEvent().reloadEvents();
    onNextTurn(state_.get(), [state] {
        if (state) state->updates().driver().start();
    });
    settleOnceTrayHasItem(*statusItem_, *scheduler_, this, [this] { makePanelReady(); });
    // The month the panel opens on, read while nobody waits either: its first open shows the
    // events at once instead of an empty grid until the first read of the folder ends.
    if (store_->currentAuthorization() == CalendarAuthorization::fullAccess) {
        onNextTurn(state_.get(), [state] {
            if (state) state->reloadSchedule(QStringLiteral("launch"));
        });
    }
    if (hooks.openPanelOnLaunch || hooks.snapshotPath) {
        const QPointer<PanelController> panel(panelController_.get());
        onNextTurn(this, [panel] {
            if (panel) panel->openPanel();
        });
    }
}

void AppDelegate::applicationDidActivate() {
    Log::app().log(QStringLiteral("activated by another start"));
    if (panelController_) panelController_->openPanel();
}

void AppDelegate::applicationWillTerminate() {
    if (windows_) windows_->applicationWillTerminate();
}

}  // namespace velmoran
