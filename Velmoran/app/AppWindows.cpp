/*
 * Builds the views of the application's secondary windows and connects their controllers to the
 * state, the panel and the status menu. The wire methods make each controller and, when an engine
 * is set, give it a closure that later fills its window through makeView, so no view is made while
 * wiring. The state reaches the windows through the request closures installed by the constructor
 * and emptied by the destructor. A request finds its controller when it is called, so the windows
 * may be wired after the state already holds the requests. The engine has to be set before the
 * wire methods, since they test it once.
 */
#include "app/AppWindows.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/BundleInfo.h"
#include "foundation/HotKeySettings.h"
#include "foundation/Log.h"
#include "foundation/NextTurn.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "services/ExternalOpener.h"
#include "services/FeedbackFormModel.h"
#include "services/FeedbackTransport.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/detail/DetailMarks.h"
#include "views/input/InputRecords.h"
#include "views/whatsnew/WhatsNewRules.h"
#include "windows/AboutPanel.h"
#include "windows/FeedbackWindowController.h"
#include "windows/LicenseWindowController.h"
#include "windows/OnboardingWindowController.h"
#include "windows/PanelController.h"
#include "windows/SettingsWindowController.h"
#include "windows/SpotlightController.h"
#include "windows/SpotlightPanel.h"
#include "windows/StatusItemController.h"
#include "windows/WhatsNewWindowController.h"

namespace velmoran {

namespace {

// What is to run before an engine's first view, kept on the engine until then.
class FirstViewHook : public QObject {
public:
    // The key the hook is found by among the engine's children; beforeFirstView sets it as the
    // object name.
    static QString name() { return QStringLiteral("velmoranFirstViewHook"); }
    std::function<void()> prepare;
};

// Takes the hook off the engine and runs it. With no hook left, a later call returns at once, so
// makeView can call this for each view.
void runFirstViewHook(QQmlEngine& engine) {
    // The class has no Q_OBJECT, so findChild cannot search for its type: the child is found as a
    // plain QObject by name, and dynamic_cast confirms what it is.
    auto* hook = dynamic_cast<FirstViewHook*>(
        engine.findChild<QObject*>(FirstViewHook::name(), Qt::FindDirectChildrenOnly));
    if (hook == nullptr) return;
    // Moved out and the hook deleted before the call: should `prepare` itself make a view, the
    // nested makeView finds no hook and does not run it again.
    const std::function<void()> prepare = std::move(hook->prepare);
    delete hook;
    if (prepare) prepare();
}

// The views module's singleton `type`, read once by a probe: the engine makes it on the first
// import. None when the probe fails, with its error in `error`.
template <typename Singleton>
Singleton* viewsSingleton(QQmlEngine& engine, const QByteArray& type, QString& error) {
    // The component and its object live only for this call. The singleton belongs to the engine,
    // so the pointer returned stays good after both are gone.
    QQmlComponent probe(&engine);
    probe.setData(
        "import QtQml\nimport Velmoran.Views\n"
        "QtObject { readonly property var singleton: " +
            type + " }",
        {});
    const std::unique_ptr<QObject> object(probe.create());
    // Read whether or not the object was made. The result is also null when the singleton is of
    // another type than `Singleton`, and then the error text can be empty.
    error = probe.errorString();
    return object ? qvariant_cast<Singleton*>(object->property("singleton")) : nullptr;
}

// One line of QML that names the type: "AboutView" gives "import Velmoran.Views", then "AboutView
// { anchors.fill: parent }". The type is pasted in as code, so it must be a plain type name.
QByteArray viewSource(const QString& type) {
    return QStringLiteral("import Velmoran.Views\n%1 { anchors.fill: parent }").arg(type).toUtf8();
}

// A window never shown has had no resize, so its content item is still 0×0: sized to the window
// now, a view filling it is laid out once, at the size it shows at, rather than at nothing first
// and anew when the window shows. Only once the view's module is loaded: Qt Quick resolves its
// accessibility properties for the whole process at the first item moved while a screen reader
// listens, and resolved before Qt Quick's types are registered, every item would read as a nameless
// filler from then on.
void fitToWindow(QQuickItem& parent) {
    // Does nothing for a parent without a window, such as the bare root item that what's new is
    // measured in, or for an item that is not its window's content item.
    QQuickWindow* window = parent.window();
    if (window != nullptr && &parent == window->contentItem()) parent.setSize(window->size());
}

}  // namespace

// Creation is split into beginCreate and completeCreate, so that the first properties, the parent
// and the size are all in place before the view's bindings are evaluated. The view returned is
// owned by `parent`; a caller needs to delete it only to be rid of it sooner.
QQuickItem* makeView(QQmlEngine& engine, QQuickItem& parent, const QString& type,
                     const QVariantMap& properties) {
    // Before the component is compiled, since the hook is to run ahead of the engine's first view.
    runFirstViewHook(engine);
    QQmlComponent component(&engine);
    component.setData(viewSource(type), {});
    // In its parent before its bindings run, so that it fills the parent from the start.
    QObject* object = component.beginCreate(engine.rootContext());
    auto* view = qobject_cast<QQuickItem*>(object);
    if (view != nullptr) {
        // Initial properties are accepted only between beginCreate and completeCreate, and a
        // required property has to be given here.
        component.setInitialProperties(view, properties);
        // Two different parents: the QObject one owns the view and deletes it, the item one places
        // it in the scene and is what `anchors.fill: parent` refers to.
        view->setParent(&parent);
        view->setParentItem(&parent);
        fitToWindow(parent);
    }
    // Every object begun must be completed, even one that is not an item and is about to be
    // deleted.
    if (object != nullptr) component.completeCreate();
    // Asked after completion, because some errors, such as a required property left unset, show
    // only then. A view that was made but has errors counts as failed too.
    if (view == nullptr || component.isError()) {
        Log::app().error(type + QStringLiteral(" view failed: ") + component.errorString());
        // Deletes `object` rather than `view`, which is null when the root is not an item.
        // Deleting null does nothing, and a view already parented leaves its parent as it is
        // destroyed.
        delete object;
        return nullptr;
    }
    return view;
}

// Reading the singleton imports the views module, so this is work to hand to beforeFirstView when
// the launch must not wait for it.
void followCalendarMarkOrder(QQmlEngine& engine, const ScheduleModel& schedule) {
    QString error;
    auto* environment =
        viewsSingleton<AccessibilityEnvironment>(engine, "AccessibilityEnvironment", error);
    if (environment == nullptr) {
        Log::app().error(QStringLiteral("no calendar mark order: ") + error);
        return;
    }
    const auto apply = [environment, &schedule] {
        environment->setCalendarMarkOrder(calendarIDs(schedule.calendars()));
    };
    // The signal reports only later changes, so the order already known is set once by hand.
    apply();
    // The environment is the connection's context: the connection ends when either it or the
    // schedule is destroyed, so the raw pointer and the reference in `apply` are not used after
    // that.
    QObject::connect(&schedule, &ScheduleModel::calendarsChanged, environment, apply);
}

// Imports the views module as well, through the same kind of probe. On failure the error is logged
// and the event blocks simply mark no card.
void markOpenCards(QQmlEngine& engine, AppStateObject& state) {
    QString error;
    auto* marks = viewsSingleton<DetailMarks>(engine, "DetailMarks", error);
    if (marks == nullptr) {
        Log::app().error(QStringLiteral("no detail marks: ") + error);
        return;
    }
    marks->setApp(&state);
}

// The engine owns the hook, so if no view is ever made, the hook goes with the engine and
// `prepare` never runs.
void beforeFirstView(QQmlEngine& engine, std::function<void()> prepare) {
    auto* hook = new FirstViewHook;
    hook->setObjectName(FirstViewHook::name());
    hook->prepare = std::move(prepare);
    hook->setParent(&engine);
}

namespace {

// Connects a signal of a view to an invokable of `receiver`, both named by signature.
void connectView(QObject& view, const char* signal, QObject& receiver, const char* method) {
    // Looked up at run time because the signals are declared by the view's QML type, which C++ has
    // no member pointer for. Both signatures must be spelled as the meta-object holds them,
    // without spaces or parameter names: a name not found gives index -1 and no connection is
    // made.
    const QMetaObject& from = *view.metaObject();
    const QMetaObject& to = *receiver.metaObject();
    QObject::connect(&view, from.method(from.indexOfSignal(signal)), &receiver,
                     to.method(to.indexOfMethod(method)));
}

}  // namespace

void presentWindow(QWindow& window, bool centre) {
    // The window's middle goes on the middle of the area left free by bars and docks. In a free
    // area of 1000×800 at (0, 0), QRect's centre is (499, 399), so a 400×300 window is placed at
    // (299, 249). Without a screen the window keeps its position.
    if (centre) {
        if (const QScreen* screen = window.screen()) {
            const QRect free = screen->availableGeometry();
            window.setPosition(free.center() - QPoint(window.width() / 2, window.height() / 2));
        }
    }
    window.show();
    window.raise();
    window.requestActivate();
}

std::optional<QString> takeOverMenuBar(PanelController& panel, const AppState* state) {
    // None here means that nothing was taken over. A visible, unpinned panel with an empty line
    // hands over an empty string instead, which is a value.
    if (!panel.isVisible() || (state != nullptr && state->isPinned())) return std::nullopt;
    // Read before the close: the panel's close clears its input.
    std::optional<QString> text;
    if (state != nullptr) {
        const InputSession& input = state->panelInput();
        // The line comes first, then the rest of the paste, one per row: "Lunch" with the further
        // lines "Room 2" and "Bring notes" becomes "Lunch\nRoom 2\nBring notes".
        text = (QStringList{input.text()} + input.pastedLines().rest()).join(u'\n');
    }
    panel.closePanel(QStringLiteral("spotlight"));
    return text;
}

AppWindows::AppWindows(AppState& state, PanelController& panel, Scheduler& scheduler,
                       const std::optional<ReleaseNotes>& releaseNotes, QObject* parent)
    : QObject(parent),
      state_(state),
      panel_(&panel),
      scheduler_(scheduler),
      releaseNotes_(releaseNotes) {
    // No controller exists yet, which is why each request tests for its own when it is called.
    state_.installWindowRequests(requests());
}

// The body runs before the members are destroyed, so the requests are gone before the first
// controller is.
AppWindows::~AppWindows() {
    // The state outlives the windows: nothing it holds may reach them afterwards.
    state_.installWindowRequests({});
}

// Each request does nothing, and answers false, until its window is wired.
WindowRequests AppWindows::requests() {
    // The closures are copied into the state, so they hold this object through a QPointer, which
    // reads null once it is destroyed.
    const QPointer<AppWindows> self(this);
    WindowRequests r;
    r.openSettings = [self](const QString& via) {
        if (self && self->settingsController_) self->settingsController_->openSettingsWindow(via);
    };
    r.openLicenses = [self] {
        if (self && self->licenseController_) self->openLicenses();
    };
    r.openOnboarding = [self](OnboardingModel::Via via) {
        if (self && self->onboardingController_) self->openOnboarding(via);
    };
    r.openWhatsNew = [self] {
        if (self && self->whatsNewController_) self->openWhatsNew();
    };
    r.openBugReport = [self](const QString& via) {
        if (!self || !self->bugReportController_) return;
        self->openFeedbackForm(*self->bugReportController_, via);
    };
    r.openFeedback = [self](const QString& via) {
        if (!self || !self->feedbackController_) return;
        self->openFeedbackForm(*self->feedbackController_, via);
    };
    r.openAbout = [self] {
        if (self && self->aboutPanel_) self->openAbout();
    };
    // Depends on the notes and the running version rather than on a controller: false until
    // wireWhatsNew has parsed the version and notes are loaded.
    r.hasReleaseNotes = [self] { return self && !self->releasesUpToRunning().empty(); };
    r.closeSpotlight = [self](const QString& reason) {
        if (self && self->spotlightController_) self->spotlightController_->closeSpotlight(reason);
    };
    // Tested for being set as well, since calling an empty std::function throws.
    r.reduceMotion = [self] { return self && self->reduceMotion && self->reduceMotion(); };
    return r;
}

void AppWindows::wireSpotlight(bool openOnLaunch) {
    spotlightController_ = std::make_unique<SpotlightController>(state_.windowLink(), scheduler_);
    // Decides only whether a content closure is installed; the view itself is made when the
    // controller calls it.
    if (engine != nullptr) {
        spotlightController_->makeContent = [this](SpotlightPanel& window) {
            QQuickItem* view = makeView(
                *engine, *window.contentItem(), QStringLiteral("SpotlightRootView"),
                {{QStringLiteral("appState"), QVariant::fromValue(&state_)},
                 {QStringLiteral("session"), QVariant::fromValue(&state_.spotlightInput())}});
            // makeView has logged the failure; connectView needs a real view.
            if (view == nullptr) return;
            // The window follows the card's height; the first report came before this link.
            connectView(*view, "heightReported(double)", *spotlightController_,
                        "setSpotlightContentHeight(qreal)");
            spotlightController_->setSpotlightContentHeight(view->property("cardHeight").toReal());
        };
    }
    const QPointer<AppState> state(&state_);
    const QPointer<PanelController> panel = panel_;
    // With the panel gone there is nothing to take over. With only the state gone, the null passed
    // on still lets the panel close.
    spotlightController_->takeOverMenuBar = [state, panel]() -> std::optional<QString> {
        if (!panel) return std::nullopt;
        return takeOverMenuBar(*panel, state.data());
    };
    const QPointer<SpotlightController> spotlight(spotlightController_.get());
    HotKeySettings& keys = *state_.settings().hotKeys();
    // The key services belong to the state's settings, which outlive this object, so their
    // handlers hold the controller and the panel weakly.
    keys.service(GlobalKeyTarget::input).setOnPress([spotlight] {
        if (spotlight) spotlight->toggleFromHotKey();
    });
    keys.service(GlobalKeyTarget::app).setOnPress([panel] {
        if (panel) panel->togglePanel();
    });
    // After both handlers are set, so that a key is never live without something to do.
    keys.registerHotKeys();
    if (openOnLaunch) {
        // The pointer is tested again on that turn, as the controller may be gone by then.
        onNextTurn(this, [spotlight] {
            if (spotlight) spotlight->openSpotlight(std::nullopt);
        });
    }
}

void AppWindows::wireWindowControllers(bool testDefaults) {
    settingsController_ = std::make_unique<SettingsWindowController>(state_.windowLink());
    if (engine != nullptr) {
        settingsController_->makeContent = [this](SettingsWindow& window) {
            makeView(*engine, *window.contentItem(), QStringLiteral("SettingsView"),
                     {{QStringLiteral("appState"), QVariant::fromValue(&state_)}});
        };
    }
    aboutPanel_ = std::make_unique<AboutPanel>();
    if (engine != nullptr) {
        aboutPanel_->makeContent = [this](QQuickWindow& window, AboutPanel& about) {
            makeView(*engine, *window.contentItem(), QStringLiteral("AboutView"),
                     {{QStringLiteral("about"), QVariant::fromValue(&about)},
                      {QStringLiteral("appName"), appDisplayName()}});
        };
    }
    WindowLink& link = state_.windowLink();
    // Handed to the link before the two form controllers are made over that same link.
    link.setFeedbackTransport(
        std::make_unique<SystemFeedbackTransport>(link.feedbackURL(), scheduler_));
    feedbackController_ = std::make_unique<FeedbackWindowController>(
        FeedbackKind::feedback, state_.windowLink(), scheduler_);
    bugReportController_ = std::make_unique<FeedbackWindowController>(
        FeedbackKind::bug, state_.windowLink(), scheduler_);
    fillFeedbackForm(*feedbackController_);
    fillFeedbackForm(*bugReportController_);
    licenseController_ = std::make_unique<LicenseWindowController>(state_.preferences().defaults());
    if (testDefaults) licenseController_->frameAutosaveName.reset();
    if (engine != nullptr) {
        licenseController_->makeContent = [this](LicenseWindow& window) {
            // The controller is read when the content is made, by which time the member has been
            // assigned.
            makeView(
                *engine, *window.contentItem(), QStringLiteral("LicenseView"),
                {{QStringLiteral("controller"), QVariant::fromValue(licenseController_.get())}});
        };
    }
}

// The time, the time zone and the update setting are read anew at each opening, so the panel shows
// those of the moment.
void AppWindows::openAbout() {
    const QPointer<AppState> state(&state_);
    aboutPanel_->show(state_.clock().now(), state_.display().calendar().timeZone,
                      state_.windowLink().updatesEnabled(), [state](const QUrl& url) {
                          if (state) state->actions().openExternal(ExternalTarget::web(url));
                      });
}

// The form's close goes through the window, as its close button does.
void AppWindows::fillFeedbackForm(FeedbackWindowController& controller) {
    if (engine == nullptr) return;
    // `shown` lives inside the closure, hence `mutable`. Each call of fillFeedbackForm makes its
    // own closure, so the feedback and bug-report windows each track their own form. As a QPointer
    // it clears itself when the window destroys the form first.
    controller.makeContent = [this, shown = QPointer<QQuickItem>()](
                                 FeedbackWindow& window, FeedbackFormModel& model) mutable {
        // A fresh form replaces the one shown before.
        if (shown) shown->deleteLater();
        QQuickItem* view =
            makeView(*engine, *window.contentItem(), QStringLiteral("FeedbackFormView"),
                     {{QStringLiteral("model"), QVariant::fromValue(&model)},
                      {QStringLiteral("appState"), QVariant::fromValue(&state_)}});
        // The close event ends in the window's own close, as the close button's does.
        if (view != nullptr) connect(view, SIGNAL(close()), &window, SLOT(close()));
        // Null after a failure, so the next form finds nothing to replace.
        shown = view;
    };
}

// The controller is asked first, since it provides the window. One that is already visible is only
// brought forward, so a form the user has moved stays where it is.
void AppWindows::openFeedbackForm(FeedbackWindowController& controller, const QString& via) {
    controller.openFeedbackWindow(via);
    FeedbackWindow* window = controller.window();
    if (window == nullptr) return;
    presentWindow(*window, !window->isVisible());
}

// Beside the settings window when it exists, on its own otherwise.
void AppWindows::openLicenses() {
    // Null both when settings are not wired and when their controller has no window yet.
    const SettingsWindow* parent = settingsController_ ? settingsController_->window() : nullptr;
    if (parent == nullptr) {
        licenseController_->showLicenseWindow(std::nullopt);
        return;
    }
    licenseController_->showLicenseWindow(parent->frameGeometry(), parent->screen());
}

// The entries go through the state and look up its requests when chosen, not now, so the menu may
// be wired before or after the windows it opens.
void AppWindows::wireStatusMenu(StatusItemController& item) {
    const QPointer<AppState> state(&state_);
    item.onSettings = [state] {
        if (state) state->openSettings(QStringLiteral("menu"));
    };
    item.onAbout = [state] {
        if (state) state->openAbout();
    };
    item.onBugReport = [state] {
        if (!state) return;
        state->requestClosePanel(QStringLiteral("bugReport"));
        // The request is an empty function once this object is destroyed, so it is tested before
        // the call.
        if (const auto& open = state->windowRequests().openBugReport) open(QStringLiteral("menu"));
    };
    item.onWelcomeGuide = [state] {
        if (!state) return;
        state->requestClosePanel(QStringLiteral("welcomeGuide"));
        // Empty in the same case as the bug report's.
        if (const auto& open = state->windowRequests().openOnboarding) {
            open(OnboardingModel::Via::statusMenu);
        }
    };
}

void AppWindows::wireOnboarding() {
    onboardingController_ = std::make_unique<OnboardingWindowController>(state_.windowLink());
    if (engine != nullptr) {
        onboardingController_->makeContent = [this](OnboardingWindow& window,
                                                    OnboardingModel& model) {
            makeView(*engine, *window.contentItem(), QStringLiteral("OnboardingView"),
                     {{QStringLiteral("model"), QVariant::fromValue(&model)},
                      {QStringLiteral("appState"), QVariant::fromValue(&state_)}});
        };
    }
    const QPointer<PanelController> panel = panel_;
    // Weak, because the guide's controller does not own the panel.
    onboardingController_->openPanel = [panel] {
        if (panel) panel->openPanel();
    };
}

// Opened from settings, the settings window closes first, without bringing the panel back.
void AppWindows::openOnboarding(OnboardingModel::Via via) {
    if (via == OnboardingModel::Via::settings && settingsController_ &&
        settingsController_->isVisible()) {
        // Raised only around this one close. Left on, it would also keep the panel from coming
        // back when the user later closes settings.
        settingsController_->closesWithoutReopeningPanel = true;
        settingsController_->window()->performClose();
        settingsController_->closesWithoutReopeningPanel = false;
    }
    onboardingController_->openOnboardingWindow(via);
}

void AppWindows::wireWhatsNew(const QString& appVersion) {
    whatsNewController_ = std::make_unique<WhatsNewWindowController>(state_.windowLink());
    if (engine != nullptr) {
        whatsNewController_->measure = [this](const WhatsNewWindowController::Releases& releases,
                                              bool showsSiteLinks) {
            // A bare item outside any window: the view is laid out in it only to be asked for its
            // implicit height, and is never shown.
            QQuickItem root;
            QQuickItem* view =
                makeView(*engine, root, QStringLiteral("WhatsNewMeasureView"),
                         {{QStringLiteral("notes"),
                           QVariant::fromValue(whatsNewNotes(releases, showsSiteLinks))}});
            // A view that failed measures 0.
            const qreal height = view != nullptr ? view->implicitHeight() : 0;
            // Deleted while its parent still lives, so `root` has no child left to destroy when it
            // goes out of scope.
            delete view;
            return height;
        };
        whatsNewController_->makeContent = [this, shown = QPointer<QQuickItem>()](
                                               WhatsNewWindow& window,
                                               const WhatsNewWindowController::Releases& releases,
                                               qreal height, bool showsSiteLinks) mutable {
            // The old view goes on a later turn of the loop, so it is not destroyed in the middle
            // of one of its own signals.
            if (shown) shown->deleteLater();
            shown = makeView(*engine, *window.contentItem(), QStringLiteral("WhatsNewView"),
                             {{QStringLiteral("notes"),
                               QVariant::fromValue(whatsNewNotes(releases, showsSiteLinks))},
                              {QStringLiteral("contentHeight"), height}});
            if (!shown) return;
            connectView(*shown, "confirm()", *whatsNewController_, "confirm()");
            connectView(*shown, "open(QUrl)", *whatsNewController_, "openLink(QUrl)");
        };
    }
    // While this is unset, releasesUpToRunning stays empty, and the request to open what's new
    // does nothing.
    runningVersion_ = AppVersionNumber::parse(appVersion);
}

void AppWindows::openWhatsNew() {
    const std::vector<ReleaseNotes::Release> releases = releasesUpToRunning();
    if (releases.empty()) return;
    whatsNewController_->openWhatsNewWindow(releases, true);
    // Centred at each opening, unlike the feedback forms, which keep their place while visible.
    presentWindow(*whatsNewController_->window(), true);
}

std::vector<ReleaseNotes::Release> AppWindows::releasesUpToRunning() const {
    // Either one missing gives an empty list, which hasReleaseNotes answers as false and
    // openWhatsNew takes as nothing to show.
    if (!runningVersion_ || !releaseNotes_) return {};
    return releaseNotes_->releasesToShow(std::nullopt, *runningVersion_);
}

// Goes straight to the controller: openOnboarding's extra step concerns only a guide opened from
// settings.
void AppWindows::openOnboardingOnLaunch() {
    if (onboardingController_) {
        onboardingController_->openOnboardingWindow(OnboardingModel::Via::firstRun);
    }
}

// The caller chooses the releases here, whereas openWhatsNew collects its own. With an empty list
// no window appears.
void AppWindows::openWhatsNewOnLaunch(const std::vector<ReleaseNotes::Release>& releases) {
    if (!whatsNewController_ || releases.empty()) return;
    whatsNewController_->openWhatsNewWindow(releases, false);
    presentWindow(*whatsNewController_->window(), true);
}

void AppWindows::applicationWillTerminate() {
    if (!onboardingController_) return;
    OnboardingModel& guide = onboardingController_->model();
    // Only an open guide is closed, so one the user has already finished is not closed a second
    // time with the reason `quit`.
    if (guide.isOpen()) guide.close(OnboardingModel::CloseReason::quit, false);
}

}  // namespace velmoran
