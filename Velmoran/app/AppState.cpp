#include "app/AppState.h"

#include <QCoreApplication>
#include <algorithm>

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
#include "input/InputParser.h"
#include "input/InputSession.h"
#include "input/SearchRunner.h"
#include "layout/DayKey.h"
#include "layout/DragCursor.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "services/ExternalActions.h"
#include "services/ExternalLinks.h"
#include "services/NotificationCenter.h"
#include "services/ReminderModel.h"
#include "services/UpdateDriver.h"
#include "services/UpdateStatusModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

AppState::AppState(Services services, QObject* parent)
    : QObject(parent),
      store_(services.store),
      preferences_(services.preferences),
      clock_(services.clock),
      scheduler_(services.scheduler),
      announcer_(services.announcer),
      timeStyle_{uses24HourClock()} {
    feedbackEnabled = isFeedbackEnabled();
    gitHubLinkEnabled = isGitHubLinkEnabled();
    std::shared_ptr<HotKeyService> hotKey =
        services.hotKeyService ? services.hotKeyService : std::make_shared<InertHotKeyService>();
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
    if (!services.notificationCenter) inertCenter_ = std::make_unique<InertNotificationCenter>();
    notificationCenter_ =
        services.notificationCenter ? services.notificationCenter : inertCenter_.get();
    const auto fetch = [&store = store_](const DateInterval& interval) {
        return store.events(interval.start, interval.end);
    };
    reminders_ = std::make_unique<ReminderModel>(
        *notificationCenter_, preferences_, fetch,
        [settings = settings_.get()] { return settings->hiddenCalendarIDs(); },
        [this] {
            const CurrentEventTicker::Context now = context();
            return ReminderContext{now.calendar, now.now};
        });
    currentEvent_ = std::make_unique<CurrentEventTicker>(
        CurrentEventTicker::Sources{
            fetch,
            [settings = settings_.get()] { return settings->showCurrentEvent(); },
            [settings = settings_.get()] { return settings->showCurrentTitle(); },
            [settings = settings_.get()] { return settings->hiddenCalendarIDs(); },
            [this] { return context(); },
            statusTextWidth,
        },
        std::make_unique<SystemWakeTimer>());
    access_ = std::make_unique<AccessState>(preferences_);
    haptics_ = std::make_unique<DragHaptics>(std::make_shared<platform::SystemHapticPerformer>(),
                                             DragHaptics::clockOf(scheduler_));
    writer_ = std::make_unique<EventWriter>(store_, *haptics_, scheduler_);
    detail_ = std::make_unique<DetailModel>(store_, scheduler_, CoreDateFieldReader::asReader(),
                                            announcer_);
    edgeClock_ = std::make_unique<ContinuousMonthEdgeClock>(scheduler_);
    cursors_ = std::make_unique<OverrideDragCursor>();
    monthDrag_ = std::make_unique<MonthDragModel>(*edgeClock_, *cursors_);
    actions_ =
        std::make_unique<ExternalActions>(services.opener, services.calendarSource, scheduler_);
    makeInputSessions(services);
    navigation_ = std::make_unique<PanelNavigation>(*this);
    cards_ = std::make_unique<CardFlow>(*this);
    keys_ = std::make_unique<PanelKeys>(*this);
    reloads_ = std::make_unique<ScheduleReloads>(*this);
    panelLink_ = std::make_unique<PanelLink>(*this);
    monthLink_ = std::make_unique<MonthLink>(*this);
    panelViewLink_ = std::make_unique<PanelViewLink>(*this);
    windowLink_ = std::make_unique<WindowLink>(*this);
    makeClipboardLine(services.clipboard ? std::move(services.clipboard)
                                         : std::make_unique<InertClipboardReader>());
    makeQuickAddFlow();
    installClosures();
}

AppState::~AppState() {
    // The month models hold the state without owning it.
    monthDrag_->setApp(nullptr);
}

void AppState::makeInputSessions(const Services& services) {
    const auto parser = std::make_shared<CoreInputParser>();
    const auto runner = std::make_shared<CoreSearchRunner>();
    const auto make = [&](InputKeys::Surface surface) {
        InputSession::Services s;
        s.parser = parser;
        s.searchRunner = runner;
        s.fetchEvents = [&store = store_](const DateInterval& interval) {
            return store.events(interval.start, interval.end);
        };
        s.model = services.segmentModel;
        s.summaryModel = services.summaryModel;
        s.previewDisabled = [settings = settings_.get()] { return !settings->previewEnabled(); };
        s.environment = [this] { return inputEnvironment(); };
        s.scheduler = &scheduler_;
        s.announcer = &announcer_;
        return std::make_unique<InputSession>(surface, std::move(s));
    };
    panelInput_ = make(InputKeys::Surface::panel);
    spotlightInput_ = make(InputKeys::Surface::spotlight);
}

void AppState::makeClipboardLine(std::unique_ptr<ClipboardReading> reader) {
    const QPointer<AppState> self(this);
    clipboardLine_ = std::make_unique<ClipboardLine>(
        std::move(reader), ClipboardLine::Context{
                               *settings_,
                               *panelInput_,
                               scheduler_,
                               [self] {
                                   return self && self->panelRequests_.isPanelVisible &&
                                          !self->panelRequests_.isPanelVisible();
                               },
                               [self] { return self && self->showsFirstRunLine_; },
                               forwardingJournal(),
                           });
}

void AppState::makeQuickAddFlow() {
    const QPointer<AppState> self(this);
    quickAdd_ = std::make_unique<QuickAddFlow>(QuickAddFlow::Context{
        *display_,
        *schedule_,
        *access_,
        *settings_,
        *writer_,
        *monthDrag_,
        *panelInput_,
        *clipboardLine_,
        clock_,
        [self](DetailModel::CloseReason reason, std::function<void()> then) {
            return self && self->cards_->dismissDayListAndDetail(reason, std::move(then));
        },
        [self] { return self && self->reloads_->accessCard().has_value(); },
        [self] { return self ? self->inputEnvironment() : InputSession::Environment(); },
        forwardingJournal(),
    });
}

InputSession::Environment AppState::inputEnvironment() const {
    const CurrentEventTicker::Context now = context();
    InputSession::Environment e;
    e.now = now.now;
    e.calendar = now.calendar;
    e.calendars = schedule_->calendars();
    e.authorization = access_->authorization();
    e.hiddenCalendarIDs = settings_->hiddenCalendarIDs();
    e.defaultDurationMinutes = settings_->defaultDurationMinutes();
    e.defaultFreeMinutes = settings_->defaultFreeMinutes();
    return e;
}

CurrentEventTicker::Context AppState::context() const {
    return {display_->calendar(), clock_.now()};
}

Journal AppState::forwardingJournal() {
    return [self = QPointer<AppState>(this)](const JournalLine& line) {
        if (self) self->journal(line);
    };
}

// The closures between the models, in the order they are installed; each holds the state
// weakly.
void AppState::installClosures() {
    const QPointer<AppState> self(this);
    actions_->setClosePanel([self](const QString& reason) {
        if (self) self->requestClosePanel(reason);
    });
    monthDrag_->setApp(monthLink_.get());
    panelInput_->onClose = [self] {
        if (self) self->requestClosePanel(QStringLiteral("esc"));
    };
    panelInput_->appEscape = [self] { return self && self->cards_->handleEscape(); };
    panelInput_->offerVisible = [self] {
        return self && self->clipboardLine_->visibleLine() == ClipboardOffer::Kind::enable;
    };
    panelInput_->journal = forwardingJournal();
    spotlightInput_->journal = forwardingJournal();
    detail_->journal = forwardingJournal();
    applyCalendarSettings();
    settings_->setOnCalendarSettingsChange([self] {
        if (self) self->calendarSettingsChanged();
    });
    settings_->setOnCurrentEventSettingsChange([self] {
        if (self) self->currentEvent_->reloadEvents();
    });
    schedule_->setOnPreferredDefaultMissing([settings = QPointer<SettingsModel>(settings_.get())] {
        if (settings) settings->checkDefaultCalendar();
    });
    settings_->setJournal(forwardingJournal());
    reminders_->setJournal(forwardingJournal());
    currentEvent_->journal = forwardingJournal();
    reminders_->setSetAwaiting([self](bool awaiting) {
        if (self) self->setAwaitingPermission(awaiting);
    });
    notificationCenter_->setOnDelivered([self] {
        if (!self) return;
        onNextTurn(self.data(), [self] {
            if (self) (void)self->reminders_->reschedule(QStringLiteral("delivered"));
        });
    });
    updates_->setJournal(forwardingJournal());
    installSessionClosures(*panelInput_);
    installSessionClosures(*spotlightInput_);
    cards_->install();
    reloads_->install();
    startUpWork();
}

void AppState::installSessionClosures(InputSession& session) {
    const QPointer<AppState> self(this);
    const QPointer<InputSession> weakSession(&session);
    session.onTextEdited = [self, weakSession] {
        if (self && weakSession) self->textEdited(*weakSession);
    };
    installSaving(session);
}

// Typing in the panel's line closes its picker and legend; the floating input's never does.
// Either line's typing takes the place of its search answer's card.
void AppState::textEdited(InputSession& session) {
    if (&session == panelInput_.get()) {
        navigation_->closeMonthPicker(PanelNavigation::PickerCloseReason::type);
        navigation_->closeLegend(PanelNavigation::LegendCloseReason::type);
        if (!session.text().isEmpty()) (void)clipboardLine_->dismiss();
    }
    if (cards_->showsSearchDetail(session.surface()))
        detail_->closeDetail(DetailModel::CloseReason::other);
}

void AppState::applyCalendarSettings() {
    schedule_->setHiddenCalendarIDs(settings_->hiddenCalendarIDs());
    schedule_->setPreferredDefaultID(settings_->defaultCalendarID());
    schedule_->applyFilters();
}

// Both lines are read again before the reminders are planned anew, so nothing plans with
// the old set of calendars.
void AppState::calendarSettingsChanged() {
    applyCalendarSettings();
    panelInput_->refreshAnalysis();
    spotlightInput_->refreshAnalysis();
    currentEvent_->refreshStatus();
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("calendarSettings"));
    });
}

void AppState::startUpWork() {
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (!self) return;
        self->refreshCalendarAuthorization();
        self->store_.observeChanges([self] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self) self->storeChanged();
                },
                Qt::QueuedConnection);
        });
    });
}

CalendarAuthorization AppState::refreshCalendarAuthorization() {
    const CalendarAuthorization status = store_.currentAuthorization();
    if (access_->authorization() != status) access_->setAuthorization(status);
    return status;
}

int AppState::moonDay() const {
    const double age = moonAge(display_->today(), display_->calendar().timeZone);
    return std::clamp(static_cast<int>(age), 0, 29);
}

void AppState::journal(const JournalLine& line) const {
    if (journal_) journal_(line);
}

Journal AppState::journal() const {
    if (!journal_) return {};
    return [self = QPointer<const AppState>(this)](const JournalLine& line) {
        if (self && self->journal_) self->journal_(line);
    };
}

// ---- day, zone and clock style ----

void AppState::dayChanged(const QString& why) {
    const CurrentEventTicker::Context now = context();
    display_->setToday(now.calendar.startOfDay(now.now));
    const QPointer<AppState> self(this);
    onNextTurn(this, [self, why] {
        if (self) (void)self->reminders_->reschedule(why);
    });
    currentEvent_->reloadEvents();
    Log::calendar().log(
        QStringLiteral("today=%1").arg(dayKeyString(display_->today(), display_->calendar())));
}

void AppState::timeZoneChanged() {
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
    TimeStyle::resetCache();
    const bool uses24 = uses24HourClock();
    if (uses24 == timeStyle_.uses24Hour) return;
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

bool AppState::dismissDayListAndDetail() {
    return cards_->dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

void AppState::storeChanged() {
    reloads_->scheduleReload(QStringLiteral("storeChanged"));
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) (void)self->reminders_->reschedule(QStringLiteral("storeChanged"));
    });
    currentEvent_->reloadEvents();
    panelInput_->refreshSearch();
    spotlightInput_->refreshSearch();
}

}  // namespace velmoran
