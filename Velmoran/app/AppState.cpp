/*
 * Builds the app's root object and passes outside changes on to its models. Construction makes the
 * models, then the parts, then the links, and installs the closures last, because each step
 * dereferences what the steps before it made. Later changes of day, zone, clock style, store or
 * settings come in through handlers, which update the display, the schedule and the input lines at
 * once and leave the replanning of the reminders to the next turn of the loop. Requests to the
 * panel and the windows go through sets of functions that may still be empty, and such a request
 * is dropped.
 */
#include "app/AppState.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "app/AppStateWiring.h"
#include "app/DetailViewLink.h"
#include "app/InputViewLink.h"
#include "app/LineSaving.h"
#include "app/QuickFormViewLink.h"
#include "app/SettingsViewLink.h"
#include "calendar/AccessState.h"
#include "calendar/CalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Announcer.h"
#include "foundation/BuildFlags.h"
#include "foundation/HotKeyService.h"
#include "foundation/Log.h"
#include "foundation/LoginItemService.h"
#include "foundation/MoonPhase.h"
#include "foundation/NextTurn.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/SettingsModel.h"
#include "input/ClipboardOffer.h"
#include "input/CoreDateFieldReader.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DragCursor.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "services/ExternalActions.h"
#include "services/ExternalLinks.h"
#include "services/ExternalOpener.h"
#include "services/NotificationCenter.h"
#include "services/ReminderModel.h"
#include "services/UpdateDriver.h"
#include "services/UpdateStatusModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Typing in the panel's line closes its picker and legend; the floating input's never does.
// Either line's typing takes the place of its search answer's card.
void textEdited(AppState& app, InputSession& session) {
    // The line is told apart by address, so the floating input skips this whole block.
    if (&session == &app.panelInput()) {
        app.popovers().closeMonthPicker(PanelPopovers::PickerCloseReason::type);
        app.popovers().closeLegend(PanelPopovers::LegendCloseReason::type);
        // Text that has just become empty leaves the clipboard line alone, so clearing the input
        // does not dismiss it.
        if (!session.text().isEmpty()) (void)app.clipboardLine().dismiss();
    }
    // The surface names the line the card must belong to, so typing in one line leaves a card
    // answering the other line's search open.
    if (app.cards().showsSearchDetail(session.surface()))
        app.detail().closeDetail(DetailModel::CloseReason::other);
}

// The closure is stored in the very session it names, so both objects are held weakly, and an edit
// that arrives after either is gone does nothing.
void installSessionClosures(AppState& app, InputSession& session) {
    const QPointer<AppState> self(&app);
    const QPointer<InputSession> weakSession(&session);
    session.onTextEdited = [self, weakSession] {
        if (self && weakSession) textEdited(*self, *weakSession);
    };
}

// Both values are set before the filters run, so one pass works with the new hidden set and the
// new default together. Used at launch and again on each change of the calendar settings.
void applyCalendarSettings(AppState& app) {
    ScheduleModel& schedule = app.schedule();
    schedule.setHiddenCalendarIDs(app.settings().hiddenCalendarIDs());
    schedule.setPreferredDefaultID(app.settings().defaultCalendarID());
    schedule.applyFilters();
}

// Both lines are read again before the reminders are planned anew, so nothing plans with
// the old set of calendars.
void calendarSettingsChanged(AppState& app) {
    applyCalendarSettings(app);
    app.panelInput().refreshAnalysis();
    app.spotlightInput().refreshAnalysis();
    app.currentEvent().refreshStatus();
    const QPointer<AppState> self(&app);
    // Queued rather than called, so the refreshes above have finished by then. The state may be
    // destroyed before that turn comes, hence the check inside.
    onNextTurn(&app, [self] {
        if (self) (void)self->reminders().reschedule(QStringLiteral("calendarSettings"));
    });
}

// The first read of the access status and the store's change watch wait for the loop.
void startUpWork(AppState& app) {
    const QPointer<AppState> self(&app);
    onNextTurn(&app, [self] {
        if (!self) return;
        // The access status is read before the watch starts, so the first store change already
        // finds it refreshed.
        self->refreshCalendarAuthorization();
        self->store().observeChanges([self] {
            // The queued call runs on the thread of the application object, whichever thread the
            // store reports from, and never inside the store's own callback.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    // The pointer is tested here and not in the outer callback, because the state
                    // lives on this thread and could go away while the call waits in the queue.
                    if (self) self->storeChanged();
                },
                Qt::QueuedConnection);
        });
    });
}

}  // namespace

// The store, preferences, scheduler and announcer are kept as references, so they must outlive the
// state. The services come by value because the steps below move the owned ones out of them.
AppState::AppState(Services services, QObject* parent)
    : AppStateObject(parent),
      store_(services.store),
      preferences_(services.preferences),
      clock_(services.clock),
      scheduler_(services.scheduler),
      announcer_(services.announcer),
      timeStyle_{uses24HourClock()} {
    feedbackEnabled = isFeedbackEnabled();
    gitHubLinkEnabled = isGitHubLinkEnabled();
    makeModels(services);
    // A missing reader becomes an inert one, so the clipboard line is always given an object.
    makeParts(services.clipboard ? std::move(services.clipboard)
                                 : std::make_unique<InertClipboardReader>());
    makeLinks();
    // The pin and the first-run line live in the visits, while the properties QML binds to are
    // declared on the state. Forwarding the two signals is what makes those bindings update.
    connect(visits_.get(), &PanelVisits::isPinnedChanged, this, &AppState::isPinnedChanged);
    connect(visits_.get(), &PanelVisits::showsFirstRunLineChanged, this,
            &AppState::showsFirstRunLineChanged);
    installClosures();
}

// The models, each over the services and the models made before it.
void AppState::makeModels(Services& services) {
    // An absent service is replaced by an inert implementation here and below, so the models can
    // take references without testing for null.
    std::shared_ptr<HotKeyService> hotKey =
        services.hotKeyService ? services.hotKeyService : std::make_shared<InertHotKeyService>();
    // Made before the settings model, which takes it by reference. It is also declared earlier in
    // the class, so it is destroyed later.
    loginItem_ = services.loginItemService ? std::move(services.loginItemService)
                                           : std::make_unique<InertLoginItemService>();
    settings_ = std::make_unique<SettingsModel>(preferences_, hotKey, *loginItem_,
                                                services.appHotKeyService);
    std::unique_ptr<UpdateDriver> driver =
        services.updateDriver ? std::move(services.updateDriver)
                              : std::make_unique<InertUpdateDriver>(QStringLiteral("none"));
    updates_ = std::make_unique<UpdateStatusModel>(
        std::move(driver), [clock = clock_] { return clock.now(); }, announcer_);
    display_ = std::make_unique<DisplayState>(clock_.now(), services.calendarSource,
                                              preferences_.viewMode());
    schedule_ = std::make_unique<ScheduleModel>(store_);
    // The state owns just the inert center. A center from the services stays a plain pointer, so
    // it has to outlive the state; either way the pointer is not null after this.
    if (!services.notificationCenter) inertCenter_ = std::make_unique<InertNotificationCenter>();
    notificationCenter_ =
        services.notificationCenter ? services.notificationCenter : inertCenter_.get();
    // The capture binds to the store itself and not to the state's member, so copies of this
    // closure depend on the store's lifetime alone.
    const auto fetch = [&store = store_](const DateInterval& interval) {
        return store.events(interval.start, interval.end);
    };
    reminders_ = std::make_unique<ReminderModel>(
        *notificationCenter_, preferences_, fetch,
        [settings = settings_.get()] { return settings->hiddenCalendarIDs(); },
        [this] {
            // Asked for anew at each call, so a rebuilt calendar is picked up without making the
            // model again. The plain capture of the state holds because the state owns the
            // reminders and destroys them before the display that context() reads.
            const CurrentEventTicker::Context now = context();
            return ReminderContext{now.calendar, now.now};
        });
    // The plain settings pointers are valid for the ticker's whole life, since the settings are
    // declared before it and so destroyed after it.
    currentEvent_ = std::make_unique<CurrentEventTicker>(
        CurrentEventTicker::Sources{
            .fetch = fetch,
            .isEnabled = [settings = settings_.get()] { return settings->showCurrentEvent(); },
            .showsTitle = [settings = settings_.get()] { return settings->showCurrentTitle(); },
            .hiddenCalendarIDs = [settings =
                                      settings_.get()] { return settings->hiddenCalendarIDs(); },
            .context = [this] { return context(); },
            .measure = statusTextWidth,
        },
        std::make_unique<SystemWakeTimer>());
    access_ = std::make_unique<AccessState>(preferences_);
    haptics_ = std::make_unique<DragHaptics>(std::make_shared<platform::SystemHapticPerformer>(),
                                             DragHaptics::clockOf(scheduler_));
    writer_ = std::make_unique<EventWriter>(store_, *haptics_, scheduler_);
    detail_ = std::make_unique<DetailModel>(store_, scheduler_, CoreDateFieldReader::asReader(),
                                            announcer_);
    // The drag model keeps to the same order: its edge clock and cursors are made first, passed by
    // reference and destroyed after it.
    edgeClock_ = std::make_unique<ContinuousMonthEdgeClock>(scheduler_);
    cursors_ = std::make_unique<OverrideDragCursor>();
    monthDrag_ = std::make_unique<MonthDragModel>(*edgeClock_, *cursors_);
    actions_ =
        std::make_unique<ExternalActions>(services.opener, services.calendarSource, scheduler_);
    // The first session is the panel's, the second the floating input's. Both members are still
    // null during this call, so the factory can use the models made above but not panelInput() or
    // spotlightInput().
    std::array<std::unique_ptr<InputSession>, 2> sessions = makeInputSessions(*this, services);
    panelInput_ = std::move(sessions[0]);
    spotlightInput_ = std::move(sessions[1]);
}

// The parts carved out of the state, each over the models and parts it names in its Context.
void AppState::makeParts(std::unique_ptr<ClipboardReading> clipboard) {
    // Each factory receives the whole state while the parts further down are still null. A part
    // may call a later one once the launch is done, but not while it is being made.
    clipboardLine_ = makeClipboardLine(*this, std::move(clipboard));
    quickAdd_ = makeQuickAddFlow(*this);
    reloads_ = makeScheduleReloads(*this);
    popovers_ = makePanelPopovers(*this);
    navigation_ = makePanelNavigation(*this);
    gridMove_ = makeMonthGridMove(*this);
    cards_ = makeCardFlow(*this);
    keys_ = makePanelKeys(*this);
    accessFlow_ = makeCalendarAccessFlow(*this);
    visits_ = makePanelVisits(*this);
    saving_ = makeLineSaving(*this);
}

// What the panel controller, the month models, the windows and each family of views reach.
void AppState::makeLinks() {
    panelLink_ = makePanelLink(*this);
    monthLink_ = makeMonthLink(*this);
    panelViewLink_ = makePanelViewLink(*this);
    windowLink_ = makeWindowLink(*this);
    inputViewLink_ = makeInputViewLink(*this);
    detailViewLink_ = makeDetailViewLink(*this);
    quickFormViewLink_ = makeQuickFormViewLink(*this);
    settingsViewLink_ = makeSettingsViewLink(*this);
    // The hooks are filled by position, so this list must follow the field order of ViewHooks. The
    // input link serves the first four slots; all the pointers are borrowed from links the state
    // owns.
    InputViewLink* input = inputViewLink_.get();
    viewHooks_ = {input,
                  input,
                  input,
                  input,
                  detailViewLink_.get(),
                  quickFormViewLink_.get(),
                  &settingsViewLink_->sources(),
                  settingsViewLink_.get()};
}

// Detaching has to happen in the body, while all members still exist. Members are then destroyed
// in reverse order of declaration, so the month link goes before the drag model that was attached
// to it.
AppState::~AppState() {
    // The month models hold the state without owning it.
    monthDrag_->detach();
}

CurrentEventTicker::Context AppState::context() const {
    return {.calendar = display_->calendar(), .now = clock_.now()};
}

// Each closure holds the state weakly.
void AppState::installClosures() {
    const QPointer<AppState> self(this);
    actions_->setClosePanel([self](const QString& reason) {
        if (self) self->requestClosePanel(reason);
    });
    monthDrag_->attach(monthLink_->sources(), *monthLink_);
    panelInput_->onClose = [self] {
        if (self) self->requestClosePanel(QStringLiteral("esc"));
    };
    // The answer tells the session whether the card flow took the Escape; once the state is gone
    // it is false.
    panelInput_->appEscape = [self] { return self && self->cards_->handleEscape(); };
    panelInput_->onFocusFromBehind = [self] {
        if (!self) return;
        MonthLink& month = self->monthLink();
        (void)MonthKeyNav(month.sources(), month).takeKeysFromBehind();
    };
    // Just the line of kind enable counts as an offer here; a clipboard line of another kind
    // answers false.
    panelInput_->offerVisible = [self] {
        return self && self->clipboardLine_->visibleLine() == ClipboardOffer::Kind::enable;
    };
    panelInput_->journal = forwardingJournal(*this);
    spotlightInput_->journal = forwardingJournal(*this);
    detail_->journal = forwardingJournal(*this);
    // Runs before the callbacks below are set, so whatever the schedule reports during this first
    // pass does not reach the settings through them.
    applyCalendarSettings(*this);
    settings_->setOnCalendarSettingsChange([self] {
        if (self) calendarSettingsChanged(*self);
    });
    settings_->setOnCurrentEventSettingsChange([self] {
        if (self) self->currentEvent_->reloadEvents();
    });
    // This closure needs the settings alone, so it watches them and not the state.
    schedule_->setOnPreferredDefaultMissing([settings = QPointer<SettingsModel>(settings_.get())] {
        if (settings) settings->checkDefaultCalendar();
    });
    settings_->setJournal(forwardingJournal(*this));
    reminders_->setJournal(forwardingJournal(*this));
    currentEvent_->journal = forwardingJournal(*this);
    reminders_->setSetAwaiting([self](bool awaiting) {
        if (self) self->setAwaitingPermission(awaiting);
    });
    notificationCenter_->setOnDelivered([self] {
        if (!self) return;
        // Replanning waits a turn, so the notification center's callback returns before its
        // reminders are touched again.
        onNextTurn(self.data(), [self] {
            if (self) (void)self->reminders_->reschedule(QStringLiteral("delivered"));
        });
    });
    updates_->setJournal(forwardingJournal(*this));
    installSessionClosures(*this, *panelInput_);
    installSessionClosures(*this, *spotlightInput_);
    saving_->install(*panelInput_);
    saving_->install(*spotlightInput_);
    cards_->install();
    reloads_->install();
    // This only queues work, so the first access read and the store watch begin after the
    // constructor has returned.
    startUpWork(*this);
}

int AppState::moonDay() const {
    // The cast drops the fraction, so an age of 14.8 gives 14 and 29.5 gives 29. The clamp keeps
    // an age outside the range at 0 or 29.
    const double age = moonAge(display_->today(), display_->calendar().timeZone);
    return std::clamp(static_cast<int>(age), 0, 29);
}

// Gives a reader and a subscriber that may outlive the state. After that the reader answers false,
// which means the 12-hour style, and subscribing does nothing.
ClockStyleSource AppState::clockStyle() const {
    const QPointer<const AppState> self(this);
    return {
        [self] { return self && self->uses24Hour(); },
        [self](QObject* receiver, std::function<void()> changed) {
            // The receiver is the connection's context, so the connection ends when the receiver
            // is destroyed.
            if (self)
                connect(self.data(), &AppState::uses24HourChanged, receiver, std::move(changed));
        },
    };
}

void AppState::journal(const JournalLine& line) const {
    if (journal_) journal_(line);
}

// The closure looks the journal up at each line, so a journal replaced later also reaches holders
// of an older closure. One asked for before any journal was set is empty and stays empty.
Journal AppState::journal() const {
    if (!journal_) return {};
    return [self = QPointer<const AppState>(this)](const JournalLine& line) {
        if (self && self->journal_) self->journal_(line);
    };
}

// ---- day, zone and clock style ----

void AppState::dayChanged(const QString& why) {
    // The time is read once, so the calendar and the instant that give the new today belong
    // together.
    const CurrentEventTicker::Context now = context();
    display_->setToday(now.calendar.startOfDay(now.now));
    const QPointer<AppState> self(this);
    // The reason is copied into the closure, because the caller's string may be gone by the next
    // turn.
    onNextTurn(this, [self, why] {
        if (self) (void)self->reminders_->reschedule(why);
    });
    currentEvent_->reloadEvents();
    Log::calendar().log(
        QStringLiteral("today=%1").arg(dayKeyString(display_->today(), display_->calendar())));
}

void AppState::timeZoneChanged() {
    // The writer is cancelled and an idle quick add closed before the rebuild changes the
    // calendar. What follows, from the log line to the reload and both input lines, runs when the
    // display already has the new zone.
    writer_->cancel();
    // A quick add being saved stays, so its result line still has a form to land in.
    if (!quickAdd_->savingMonthQuickAdd()) quickAdd_->closeMonthQuickAdd();
    display_->rebuild(clock_.now());
    Log::calendar().log(QStringLiteral("time zone changed today=%1")
                            .arg(dayKeyString(display_->today(), display_->calendar())));
    reloadSchedule(QStringLiteral("timeZone"));
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("timeZone"));
    });
    currentEvent_->reloadEvents();
    panelInput_->refreshAnalysis();
    spotlightInput_->refreshAnalysis();
}

void AppState::timeStyleChanged() {
    // The cached style is dropped before the system's choice is read again.
    TimeStyle::resetCache();
    const bool uses24 = uses24HourClock();
    // A locale change that keeps the hour style ends here, with no signal, no new reading of the
    // lines and no replanning.
    if (uses24 == timeStyle_.uses24Hour) return;
    // Set before the signal, so a slot that calls uses24Hour() gets the new value.
    timeStyle_.uses24Hour = uses24;
    Q_EMIT uses24HourChanged();
    Log::app().log(QStringLiteral("time style changed uses24Hour=%1")
                       .arg(QLatin1String(uses24 ? "true" : "false")));
    panelInput_->refreshAnalysis();
    spotlightInput_->refreshAnalysis();
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("timeStyle"));
    });
}

// ---- the panel and the windows ----

void AppState::requestClosePanel(const QString& reason) const {
    // Until the panel controller installs its functions, the request is dropped without a trace;
    // the other panel and window requests behave alike.
    if (panelRequests_.closePanel) panelRequests_.closePanel(reason);
}

bool AppState::isPanelVisible() const {
    return panelRequests_.isPanelVisible && panelRequests_.isPanelVisible();
}

void AppState::requestShowPanel() const {
    if (panelRequests_.showPanel) panelRequests_.showPanel();
}

void AppState::setAwaitingPermission(bool awaiting) const {
    if (panelRequests_.setAwaitingPermission) panelRequests_.setAwaitingPermission(awaiting);
}

void AppState::openAbout() {
    requestClosePanel(QStringLiteral("about"));
    if (windowRequests_.openAbout) windowRequests_.openAbout();
}

bool AppState::openCalendarPrivacySettings() {
    const QString reason = QStringLiteral("openSettings");
    closeSpotlight(reason);
    // This is the closer installClosures() gave to the actions, so the call ends in
    // requestClosePanel() with the same reason the floating window got.
    if (actions_->closePanel()) actions_->closePanel()(reason);
    return SystemExternalOpener::openPrivacySettings(PrivacyPane::calendars);
}

QFuture<CalendarAuthorization> AppState::requestCalendarAccessAndWait() {
    return accessFlow_->requestAndWait();
}

void AppState::checkCalendarAccess(bool reopenPanel, const QString& reloadReason) {
    accessFlow_->check(reopenPanel, reloadReason);
}

CalendarAuthorization AppState::refreshCalendarAuthorization() {
    return accessFlow_->refreshAuthorization();
}

void AppState::closeSpotlight(const QString& reason) const {
    if (windowRequests_.closeSpotlight) windowRequests_.closeSpotlight(reason);
}

QFuture<void> AppState::saveInput(const ParsedEvent& event, InputSession& session) {
    return saving_->save(event, session);
}

bool AppState::dismissDayListAndDetail() {
    return cards_->dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

void AppState::storeChanged() {
    // The reload is handed to the reloads to schedule, unlike a zone change, which reloads
    // directly.
    reloads_->scheduleReload(QStringLiteral("storeChanged"));
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("storeChanged"));
    });
    currentEvent_->reloadEvents();
    // A store change refreshes the lines' search and not their analysis, which the zone,
    // clock-style and calendar-settings handlers refresh instead.
    panelInput_->refreshSearch();
    spotlightInput_->refreshSearch();
}

}  // namespace velmoran
