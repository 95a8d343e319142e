// The root model of the app and the one object handed to QML. It owns every model (display,
// schedule, access, writer, detail card, month drag, external actions, the two input sessions,
// settings, update status, reminders, the current-event ticker) and the parts carved out of it,
// holds the store, the preferences, the services and the windows' requests, and keeps the
// launch order: the models first, the closures between them last, each holding the state weakly.
// The panel, the status item, the month models, each family of views and the windows reach it
// through the links it owns. Main thread only.
#pragma once

#include <QFuture>
#include <QString>
#include <memory>

#include "app/AppServices.h"
#include "app/CalendarAccessFlow.h"
#include "app/CardFlow.h"
#include "app/ClipboardLine.h"
#include "app/ClockStyleSource.h"
#include "app/CurrentEventTicker.h"
#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "app/MonthLink.h"
#include "app/PanelKeys.h"
#include "app/PanelLink.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/PanelViewLink.h"
#include "app/PanelVisits.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "app/WindowLink.h"
#include "app/WindowRequests.h"
#include "calendar/AccessState.h"
#include "detail/DetailModel.h"
#include "foundation/Journal.h"
#include "foundation/Scheduler.h"
#include "foundation/TimeStyle.h"
#include "input/InputSession.h"
#include "views/AppStateObject.h"
#include "writing/EventWriter.h"

namespace velmoran {

class ContinuousMonthEdgeClock;
class DetailViewLink;
class InputViewLink;
class QuickFormViewLink;
class SettingsViewLink;
class DragCursorSink;
class DragHaptics;
class ExternalActions;
class LineSaving;
class MonthDragModel;
class ReminderModel;
class SettingsModel;
class UpdateStatusModel;
struct ParsedEvent;
struct ReminderTap;

class AppState final : public AppStateObject {
    Q_OBJECT
    /// The panel is pinned open; never stored.
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY isPinnedChanged)
    /// The clock style of every text.
    Q_PROPERTY(bool uses24Hour READ uses24Hour NOTIFY uses24HourChanged)
    /// The one-time line of the first visit after calendar access was decided.
    Q_PROPERTY(bool showsFirstRunLine READ showsFirstRunLine NOTIFY showsFirstRunLineChanged)

public:
    using Services = AppServices;
    explicit AppState(Services services, QObject* parent = nullptr);
    ~AppState() override;

    // ---- the models ----
    [[nodiscard]] AppClock clock() const { return clock_; }
    [[nodiscard]] DisplayState& display() const { return *display_; }
    [[nodiscard]] ScheduleModel& schedule() const { return *schedule_; }
    [[nodiscard]] AccessState& access() const { return *access_; }
    [[nodiscard]] EventWriter& writer() const { return *writer_; }
    [[nodiscard]] DetailModel& detail() const { return *detail_; }
    [[nodiscard]] MonthDragModel& monthDrag() const { return *monthDrag_; }
    [[nodiscard]] ExternalActions& actions() const { return *actions_; }
    [[nodiscard]] InputSession& panelInput() const { return *panelInput_; }
    [[nodiscard]] InputSession& spotlightInput() const { return *spotlightInput_; }
    [[nodiscard]] SettingsModel& settings() { return *settings_; }
    [[nodiscard]] UpdateStatusModel& updates() const { return *updates_; }
    [[nodiscard]] ReminderModel& reminders() const { return *reminders_; }
    [[nodiscard]] CurrentEventTicker& currentEvent() const { return *currentEvent_; }
    [[nodiscard]] CalendarStore& store() const { return store_; }
    [[nodiscard]] Preferences& preferences() const { return preferences_; }
    [[nodiscard]] NotificationCenterProviding& notificationCenter() const {
        return *notificationCenter_;
    }
    [[nodiscard]] Announcer& announcer() const { return announcer_; }
    [[nodiscard]] Scheduler& viewScheduler() const { return scheduler_; }

    // ---- the parts ----
    // The clipboard line under the panel's input, with the clipboard reader it owns.
    [[nodiscard]] ClipboardLine& clipboardLine() const { return *clipboardLine_; }
    // The quick adds of the month and week grids, with their form model.
    [[nodiscard]] QuickAddFlow& quickAdd() const { return *quickAdd_; }
    // The panel's month picker and legend.
    [[nodiscard]] PanelPopovers& popovers() const { return *popovers_; }
    // The panel's month and week navigation, view mode, selection, keys and wheel.
    [[nodiscard]] PanelNavigation& navigation() const { return *navigation_; }
    // The month grid's own move of an event.
    [[nodiscard]] MonthGridMove& gridMove() const { return *gridMove_; }
    // The detail card, the day list, the search answers' cards and the Escape order.
    [[nodiscard]] CardFlow& cards() const { return *cards_; }
    // The keys of the panel, its cards and the floating input's card.
    [[nodiscard]] PanelKeys& keys() const { return *keys_; }
    // The schedule's loads, the reloads of store changes and the landing of month moves.
    [[nodiscard]] ScheduleReloads& reloads() const { return *reloads_; }
    // The panel's visits and the floating input's openings, with the pin and first-run line.
    [[nodiscard]] PanelVisits& visits() const { return *visits_; }
    // The one pending calendar-access request.
    [[nodiscard]] CalendarAccessFlow& calendarAccess() const { return *accessFlow_; }
    // What the panel controller, the month models, the panel views and the windows are handed.
    [[nodiscard]] PanelLink& panelLink() const { return *panelLink_; }
    [[nodiscard]] MonthLink& monthLink() const { return *monthLink_; }
    [[nodiscard]] PanelViewLink& panelViewLink() const { return *panelViewLink_; }
    [[nodiscard]] WindowLink& windowLink() const { return *windowLink_; }

    // The display calendar and the clock's now.
    [[nodiscard]] CurrentEventTicker::Context context() const;

    // ---- plain state ----
    bool shortcutShownForTesting = false;
    // Installed by the window wiring in one call; all empty until then.
    void installWindowRequests(WindowRequests requests) { windowRequests_ = std::move(requests); }
    [[nodiscard]] const WindowRequests& windowRequests() const { return windowRequests_; }
    // The build's switches, read once at construction.
    bool feedbackEnabled = false;
    bool gitHubLinkEnabled = false;
    // Receives every journal line the child models forward; nothing fills it, so they drop.
    void setJournal(Journal journal) { journal_ = std::move(journal); }
    // The journal closure the windows write to; empty when the state has none.
    [[nodiscard]] Journal journal() const;
    void journal(const JournalLine& line) const;
    [[nodiscard]] bool uses24Hour() const { return timeStyle_.uses24Hour; }
    // The clock style and its change, for the parts that write times.
    [[nodiscard]] ClockStyleSource clockStyle() const;

    // ---- the panel's requests, installed by the panel controller ----
    void installPanelRequests(PanelRequests requests) { panelRequests_ = std::move(requests); }
    [[nodiscard]] const PanelRequests& panelRequests() const { return panelRequests_; }
    void requestClosePanel(const QString& reason) const;
    void requestShowPanel() const;
    // False also while no panel controller installed the requests.
    [[nodiscard]] bool isPanelVisible() const;
    void setAwaitingPermission(bool awaiting) const;

    // ---- handlers ----
    // Today moved on (why "dayChanged") or the machine woke ("wake").
    void dayChanged(const QString& why);
    // After the C library's zone was re-read.
    void timeZoneChanged();
    // Closes the panel with "about", then shows the About window.
    void openAbout();
    // A change of locale: the 12/24-hour decision is read again.
    void timeStyleChanged();
    // The calendars changed underneath.
    void storeChanged();
    // Loads the shown range again; `why` names the cause in the log.
    void reloadSchedule(const QString& why) { reloads_->reloadSchedule(why); }
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] int moonDay() const;

    // ---- what the parts do, under the names the rest of the app calls ----
    [[nodiscard]] bool isPinned() const { return visits_->isPinned(); }
    void setPinned(bool on, const QString& via) { visits_->setPinned(on, via); }
    void panelDidOpen() { visits_->panelDidOpen(); }
    void panelDidClose(const QString& reason) { visits_->panelDidClose(reason); }
    void spotlightDidOpen() { visits_->spotlightDidOpen(); }
    [[nodiscard]] bool showsFirstRunLine() const { return visits_->showsFirstRunLine(); }
    QFuture<void> saveInput(const ParsedEvent& event, InputSession& session);
    void requestCalendarAccess(bool reopenPanel) { accessFlow_->request(reopenPanel); }
    QFuture<CalendarAuthorization> requestCalendarAccessAndWait();
    void checkCalendarAccess(bool reopenPanel, const QString& reloadReason);
    CalendarAuthorization refreshCalendarAuthorization();
    QFuture<void> openReminder(const ReminderTap& tap) { return cards_->openReminder(tap); }

    // ---- what the input views and other parts call ----
    // Closes the day list and the detail card; false when the card asks first.
    bool dismissDayListAndDetail();
    void openCalendarAppOnDay(const QDateTime& day, const QString& source);
    void openSettings(const QString& via) { navigation_->openSettings(via); }
    // Closes the floating window and the panel, then shows the calendar privacy settings.
    // False when the desktop has no program or page to show it.
    bool openCalendarPrivacySettings();
    void closeSpotlight(const QString& reason) const;
    // Shows the day of `date` in the calendar program; `via` is the source text it logs.
    void openCalendarApp(const QDateTime& date, const QString& via);

    // The links each family of views reaches the state through.
    [[nodiscard]] const ViewHooks& viewHooks() const override { return viewHooks_; }

Q_SIGNALS:
    void showsFirstRunLineChanged();
    void isPinnedChanged();
    void uses24HourChanged();

private:
    // The launch's steps, in this order: the models, the parts over them, the links over both.
    void makeModels(Services& services);
    void makeParts(std::unique_ptr<ClipboardReading> clipboard);
    void makeLinks();
    // The closures between the models, in the order they are installed; the launch's last step.
    void installClosures();

    CalendarStore& store_;
    Preferences& preferences_;
    AppClock clock_;
    Scheduler& scheduler_;
    Announcer& announcer_;
    std::unique_ptr<LoginItemService> loginItem_;
    std::unique_ptr<NotificationCenterProviding> inertCenter_;
    NotificationCenterProviding* notificationCenter_;
    std::unique_ptr<SettingsModel> settings_;
    std::unique_ptr<UpdateStatusModel> updates_;
    std::unique_ptr<DisplayState> display_;
    std::unique_ptr<ScheduleModel> schedule_;
    std::unique_ptr<ReminderModel> reminders_;
    std::unique_ptr<CurrentEventTicker> currentEvent_;
    std::unique_ptr<AccessState> access_;
    std::unique_ptr<DragHaptics> haptics_;
    std::unique_ptr<EventWriter> writer_;
    std::unique_ptr<DetailModel> detail_;
    std::unique_ptr<ContinuousMonthEdgeClock> edgeClock_;
    std::unique_ptr<DragCursorSink> cursors_;
    std::unique_ptr<MonthDragModel> monthDrag_;
    std::unique_ptr<ExternalActions> actions_;
    std::unique_ptr<InputSession> panelInput_;
    std::unique_ptr<InputSession> spotlightInput_;
    std::unique_ptr<ClipboardLine> clipboardLine_;
    std::unique_ptr<QuickAddFlow> quickAdd_;
    std::unique_ptr<PanelPopovers> popovers_;
    std::unique_ptr<PanelNavigation> navigation_;
    std::unique_ptr<MonthGridMove> gridMove_;
    std::unique_ptr<CardFlow> cards_;
    std::unique_ptr<PanelKeys> keys_;
    std::unique_ptr<ScheduleReloads> reloads_;
    std::unique_ptr<PanelVisits> visits_;
    std::unique_ptr<CalendarAccessFlow> accessFlow_;
    std::unique_ptr<LineSaving> saving_;
    std::unique_ptr<PanelLink> panelLink_;
    std::unique_ptr<MonthLink> monthLink_;
    std::unique_ptr<PanelViewLink> panelViewLink_;
    std::unique_ptr<WindowLink> windowLink_;
    std::unique_ptr<InputViewLink> inputViewLink_;
    std::unique_ptr<DetailViewLink> detailViewLink_;
    std::unique_ptr<QuickFormViewLink> quickFormViewLink_;
    std::unique_ptr<SettingsViewLink> settingsViewLink_;
    ViewHooks viewHooks_;

    Journal journal_;
    PanelRequests panelRequests_;
    WindowRequests windowRequests_;
    TimeStyle timeStyle_;
};

}  // namespace velmoran
