// The root model of the app. It owns every model (display, schedule, access, writer, detail
// card, month drag, external actions, the two input sessions, settings, update status, reminders
// and the current-event ticker) and the parts carved out of it (the clipboard line, the quick
// adds, the navigation, the cards, the keys, the reloads), holds the store, the preferences, the
// services and the windows' requests behind narrow interfaces, and carries the state that
// belongs to no single model. It is the one object handed to QML, where the input views reach
// it through their hooks; the panel, the status item, the month models, the panel views and the
// windows reach the application through the links it owns (PanelLink, MonthLink, PanelViewLink,
// WindowLink), each implementing their interface over the parts.
//
// Construction builds the models first and installs the closures between them last; every
// closure holds the state weakly and does nothing, or answers its fallback, once it is gone.
// Main thread only.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/CardFlow.h"
#include "app/ClipboardLine.h"
#include "app/CurrentEventTicker.h"
#include "app/DayList.h"
#include "app/DisplayState.h"
#include "app/MonthLink.h"
#include "app/PanelKeys.h"
#include "app/PanelLink.h"
#include "app/PanelNavigation.h"
#include "app/PanelViewLink.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "app/WindowLink.h"
#include "app/WindowRequests.h"
#include "calendar/AccessState.h"
#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "detail/DetailModel.h"
#include "foundation/Journal.h"
#include "foundation/LoginItemService.h"
#include "foundation/Scheduler.h"
#include "foundation/TimeStyle.h"
#include "input/InputSave.h"
#include "input/InputSession.h"
#include "services/UpdateDriver.h"
#include "views/panel/MenuBarInputHooks.h"
#include "views/windows/SpotlightViewHooks.h"
#include "windows/OnboardingModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

class AccessState;
class Announcer;
class CalendarStore;
class DragCursorSink;
class DragHaptics;
class EventWriter;
class ExternalActions;
class ExternalOpener;
class HotKeyService;
class InputSession;
class MonthDragModel;
class NotificationCenterProviding;
class Preferences;
class ReminderModel;
class Scheduler;
class ScheduleModel;
class SegmentModel;
class SettingsModel;
class SummaryModel;
class UpdateStatusModel;
struct ParsedEvent;
struct ReminderTap;

class ClipboardReading;
class ContinuousMonthEdgeClock;

class AppState final : public QObject, public MenuBarInputHooks, public SpotlightViewHooks {
    Q_OBJECT
    /// The panel is pinned open; never stored.
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY isPinnedChanged)
    /// The clock style of every text.
    Q_PROPERTY(bool uses24Hour READ uses24Hour NOTIFY uses24HourChanged)
    /// The one-time line of the first visit after calendar access was decided.
    Q_PROPERTY(bool showsFirstRunLine READ showsFirstRunLine NOTIFY showsFirstRunLineChanged)

public:
    // What the launch hands in. Optional services left empty get their inert variants.
    struct Services {
        CalendarStore& store;
        ExternalOpener& opener;
        Preferences& preferences;
        AppClock clock;
        CalendarSource calendarSource;
        std::function<SegmentModel*()> segmentModel;
        std::function<SummaryModel*()> summaryModel;
        std::shared_ptr<HotKeyService> hotKeyService;  // the floating input's key
        std::unique_ptr<LoginItemService> loginItemService;
        std::unique_ptr<UpdateDriver> updateDriver;
        std::unique_ptr<ClipboardReading> clipboard;
        NotificationCenterProviding* notificationCenter = nullptr;  // outlives the state
        std::shared_ptr<HotKeyService> appHotKeyService;            // the panel's key
        Scheduler& scheduler;
        Announcer& announcer;
    };

    explicit AppState(Services services, QObject* parent = nullptr);
    ~AppState() override;

    // ---- the models ----
    [[nodiscard]] AppClock clock() const { return clock_; }
    [[nodiscard]] DisplayState& display() const { return *display_; }
    [[nodiscard]] ScheduleModel& schedule() const override { return *schedule_; }
    [[nodiscard]] AccessState& access() const { return *access_; }
    [[nodiscard]] EventWriter& writer() const { return *writer_; }
    [[nodiscard]] DetailModel& detail() const { return *detail_; }
    [[nodiscard]] MonthDragModel& monthDrag() const { return *monthDrag_; }
    [[nodiscard]] ExternalActions& actions() const { return *actions_; }
    [[nodiscard]] InputSession& panelInput() const override { return *panelInput_; }
    [[nodiscard]] InputSession& spotlightInput() const override { return *spotlightInput_; }
    [[nodiscard]] SettingsModel& settings() override { return *settings_; }
    [[nodiscard]] UpdateStatusModel& updates() const { return *updates_; }
    [[nodiscard]] ReminderModel& reminders() const { return *reminders_; }
    [[nodiscard]] CurrentEventTicker& currentEvent() const { return *currentEvent_; }
    [[nodiscard]] CalendarStore& store() const { return store_; }
    [[nodiscard]] Preferences& preferences() const { return preferences_; }
    [[nodiscard]] NotificationCenterProviding& notificationCenter() const {
        return *notificationCenter_;
    }
    [[nodiscard]] Announcer& announcer() const { return announcer_; }
    [[nodiscard]] Scheduler& viewScheduler() const override { return scheduler_; }

    // ---- the parts ----
    // The clipboard line under the panel's input, with the clipboard reader it owns.
    [[nodiscard]] ClipboardLine& clipboardLine() const override { return *clipboardLine_; }
    // The quick adds of the month and week grids, with their form model.
    [[nodiscard]] QuickAddFlow& quickAdd() const { return *quickAdd_; }
    // The panel's navigation, month picker and legend.
    [[nodiscard]] PanelNavigation& navigation() const { return *navigation_; }
    // The detail card, the day list, the search answers' cards and the Escape order.
    [[nodiscard]] CardFlow& cards() const { return *cards_; }
    // The keys of the panel, its cards and the floating input's card.
    [[nodiscard]] PanelKeys& keys() const { return *keys_; }
    // The schedule's loads, the reloads of store changes and the landing of month moves.
    [[nodiscard]] ScheduleReloads& reloads() const { return *reloads_; }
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
    // The store's authorization now, kept in the access state when it changed.
    CalendarAuthorization refreshCalendarAuthorization();
    // The calendars changed underneath.
    void storeChanged();
    // Loads the shown range again; `why` names the cause in the log.
    void reloadSchedule(const QString& why) { reloads_->reloadSchedule(why); }
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] int moonDay() const;

    // ---- the panel's visits and pin (AppStateVisits.cpp, AppStateOpenings.cpp) ----
    [[nodiscard]] bool isPinned() const { return isPinned_; }
    // Journals "pin.toggle" when the value changes.
    void setPinned(bool on, const QString& via);
    void panelDidOpen();
    void panelDidClose(const QString& reason);
    [[nodiscard]] bool showsFirstRunLine() const override { return showsFirstRunLine_; }
    // Decided at each panel opening.
    void decideFirstRunLine();
    // Every opening of the floating input: its greeting, model and calendar access.
    void spotlightDidOpen();
    // The placeholder sentence for the hour of `date` in `calendar`.
    [[nodiscard]] static QString greetingText(const QDateTime& date, const Calendar& calendar);

    // ---- saving a typed line and calendar access (AppStateSaving.cpp, AppStateAccess.cpp) ----
    // Writes a confirmed add line of `session` and reports the outcome in that session.
    QFuture<void> saveInput(const ParsedEvent& event, InputSession& session);
    // The failure line of a refused or failed add; none for `saved`.
    [[nodiscard]] static std::optional<QString> saveFailureText(const WriteResult& result);
    // Starts the system prompt unless one is up; `reopenPanel` when the panel asked.
    void requestCalendarAccess(bool reopenPanel);
    // Starts an access request unless one runs, waits for it, gives the authorization.
    QFuture<CalendarAuthorization> requestCalendarAccessAndWait();
    // Publishes the system's status, then asks for access or reloads for `reloadReason`.
    void checkCalendarAccess(bool reopenPanel, const QString& reloadReason);
    [[nodiscard]] bool isAccessRequestRunning() const { return accessRequest_.has_value(); }
    [[nodiscard]] bool userClosedDuringRequest() const { return userClosedDuringRequest_; }

    // ---- the input views' hooks (the sessions, settings and schedule are above) ----
    // Closes the day list and the detail card; false when the card asks first.
    bool dismissDayListAndDetail() override;
    [[nodiscard]] bool showsShortcutHintForTesting() const override {
        return shortcutShownForTesting;
    }
    void setResultLineFrame(const QRectF& frame) override { navigation_->resultLineFrame = frame; }
    void openCalendarAppOnDay(const QDateTime& day, const QString& source) override;
    void openSettings(const QString& via) override { navigation_->openSettings(via); }
    // Closes the floating window and the panel, then shows the calendar privacy settings.
    void openCalendarPrivacySettings() override;
    void closeSpotlight(const QString& reason) override {
        if (windowRequests_.closeSpotlight) windowRequests_.closeSpotlight(reason);
    }

    // ---- the calendar program and reminder clicks (AppStateCards.cpp, AppStateReminders.cpp) ----
    // Shows the day of `date` in the calendar program; `via` is the source text it logs.
    void openCalendarApp(const QDateTime& date, const QString& via);
    // A click on a reminder: the panel comes up on the event's day with its card.
    QFuture<void> openReminder(const ReminderTap& tap);

Q_SIGNALS:
    void showsFirstRunLineChanged();
    void isPinnedChanged();
    void uses24HourChanged();

private:
    void makeInputSessions(const Services& services);
    void makeClipboardLine(std::unique_ptr<ClipboardReading> reader);
    void makeQuickAddFlow();
    void installClosures();
    void installSessionClosures(InputSession& session);
    void applyCalendarSettings();
    void calendarSettingsChanged();
    void textEdited(InputSession& session);
    void startUpWork();
    [[nodiscard]] Journal forwardingJournal();
    void setShowsFirstRunLine(bool shown);
    void installSaving(InputSession& session);
    [[nodiscard]] InputSave::ResultLine savedLine(const NewEventRequest& request) const;
    QFuture<void> openRemindedEvent(const CalendarEvent& event);
    // What every reading of a line is made against, read afresh.
    [[nodiscard]] InputSession::Environment inputEnvironment() const;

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
    std::unique_ptr<PanelNavigation> navigation_;
    std::unique_ptr<CardFlow> cards_;
    std::unique_ptr<PanelKeys> keys_;
    std::unique_ptr<ScheduleReloads> reloads_;
    std::unique_ptr<PanelLink> panelLink_;
    std::unique_ptr<MonthLink> monthLink_;
    std::unique_ptr<PanelViewLink> panelViewLink_;
    std::unique_ptr<WindowLink> windowLink_;

    Journal journal_;
    PanelRequests panelRequests_;
    WindowRequests windowRequests_;
    bool isPinned_ = false;
    TimeStyle timeStyle_;
    std::optional<QFuture<CalendarAuthorization>> accessRequest_;  // the pending access request
    bool userClosedDuringRequest_ = false;
    bool showsFirstRunLine_ = false;
};

}  // namespace velmoran
