// The root model of the app. It owns every model (display, schedule, access, writer, detail
// card, month drag, external actions, the two input sessions, settings, update status, reminders
// and the current-event ticker) and the flows carved out of it (the clipboard line, the quick
// adds), holds the store, the preferences, the services and the windows' requests behind narrow
// interfaces, and carries the state that belongs to no single model. Views read it and call
// its handlers; the panel, the status item, the month models and the windows reach it through
// their app-state interfaces.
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
#include "app/PanelNavigation.h"
#include "app/QuickAddFlow.h"
#include "app/WindowRequests.h"
#include "calendar/AccessState.h"
#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "detail/DetailModel.h"
#include "foundation/AppShortcut.h"
#include "foundation/Journal.h"
#include "foundation/LoginItemService.h"
#include "foundation/Motion.h"
#include "foundation/Scheduler.h"
#include "foundation/TimeStyle.h"
#include "input/ClipboardOffer.h"
#include "input/InputKeys.h"
#include "input/InputParser.h"
#include "input/InputSave.h"
#include "input/InputSession.h"
#include "layout/MonthAppHooks.h"
#include "layout/MonthEdgeTimer.h"
#include "services/FeedbackTransport.h"
#include "services/UpdateDriver.h"
#include "views/panel/MenuBarInputHooks.h"
#include "views/panel/PanelViewHooks.h"
#include "views/windows/SpotlightViewHooks.h"
#include "windows/OnboardingModel.h"
#include "windows/PanelAppHooks.h"
#include "windows/SpotlightAppHooks.h"
#include "windows/WindowAppHooks.h"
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

class AppState final : public QObject,
                       public PanelAppHooks,
                       public MonthAppHooks,
                       public SpotlightAppHooks,
                       public SettingsWindowHooks,
                       public WhatsNewWindowHooks,
                       public FeedbackWindowHooks,
                       public OnboardingWindowHooks,
                       public PanelViewHooks,
                       public MenuBarInputHooks,
                       public SpotlightViewHooks {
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
    [[nodiscard]] AccessState& access() const override { return *access_; }
    [[nodiscard]] EventWriter& writer() const { return *writer_; }
    [[nodiscard]] DetailModel& detail() const { return *detail_; }
    [[nodiscard]] MonthDragModel& monthDrag() const override { return *monthDrag_; }
    [[nodiscard]] ExternalActions& actions() const { return *actions_; }
    [[nodiscard]] ExternalActions& actions() override { return *actions_; }
    [[nodiscard]] InputSession& panelInput() const override { return *panelInput_; }
    [[nodiscard]] InputSession& spotlightInput() const override { return *spotlightInput_; }
    [[nodiscard]] SettingsModel& settings() const { return *settings_; }
    [[nodiscard]] SettingsModel& settings() override { return *settings_; }
    [[nodiscard]] UpdateStatusModel& updates() const { return *updates_; }
    [[nodiscard]] ReminderModel& reminders() const { return *reminders_; }
    [[nodiscard]] CurrentEventTicker& currentEvent() const { return *currentEvent_; }
    [[nodiscard]] CalendarStore& store() const { return store_; }
    [[nodiscard]] Preferences& preferences() const { return preferences_; }
    [[nodiscard]] NotificationCenterProviding& notificationCenter() const {
        return *notificationCenter_;
    }
    // The clipboard line under the panel's input, with the clipboard reader it owns.
    [[nodiscard]] ClipboardLine& clipboardLine() const override { return *clipboardLine_; }
    [[nodiscard]] Announcer& announcer() const { return announcer_; }
    // The quick adds of the month and week grids, with their form model.
    [[nodiscard]] QuickAddFlow& quickAdd() const { return *quickAdd_; }
    // The panel's navigation, month picker and legend.
    [[nodiscard]] PanelNavigation& navigation() const { return *navigation_; }
    // The detail card, the day list, the search answers' cards and the Escape order.
    [[nodiscard]] CardFlow& cards() const { return *cards_; }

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
    // The https feedback endpoint.
    [[nodiscard]] std::optional<QUrl> feedbackURL() const override { return feedbackURL_; }
    // The build flag, or the test hook that overrides it.
    [[nodiscard]] bool updatesEnabled() const override { return updatesEnabled_; }
    // Inert until the window wiring gives it the system transport.
    [[nodiscard]] FeedbackTransport& feedbackTransport() override { return *feedbackTransport_; }
    void setFeedbackTransport(std::unique_ptr<FeedbackTransport> transport);
    // Receives every journal line the child models forward; nothing fills it, so they drop.
    void setJournal(Journal journal) { journal_ = std::move(journal); }
    [[nodiscard]] bool uses24Hour() const { return timeStyle_.uses24Hour; }

    // ---- the panel's requests, installed by the panel controller ----
    void installPanelRequests(PanelRequests requests) override;
    void requestClosePanel(const QString& reason) const;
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
    void reloadSchedule(const QString& why) override;
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] int moonDay() const;

    // ---- PanelAppHooks ----
    [[nodiscard]] bool isPinned() const override { return isPinned_; }
    void setPinned(bool on, const QString& via) override;
    bool handleEscape() override { return cards_->handleEscape(); }
    void openSettings(const QString& via) override { navigation_->openSettings(via); }
    void panelDidOpen() override;
    void panelDidClose(const QString& reason) override;
    bool handlePanelKey(quint16 keyCode, const QString& characters, Qt::KeyboardModifiers modifiers,
                        bool focusNeutral) override;
    bool openInCalendarApp() override {
        return cards_->openInCalendarApp(InputKeys::Surface::panel);
    }
    void setStatusCallbacks(std::function<void(const StatusText&)> onChange,
                            std::function<void()> onStateChange) override;
    [[nodiscard]] bool isStatusOccluded() const override;
    void setStatusOccluded(bool occluded) override;
    void refreshStatus() override;

    // ---- MonthAppHooks ----
    [[nodiscard]] DisplayMode displayMode() const override;
    [[nodiscard]] const MonthLayout& shownMonth() const override;
    [[nodiscard]] Calendar calendar() const override;
    [[nodiscard]] std::optional<QDateTime> selectedDate() const override;
    [[nodiscard]] QDateTime selectDay() const override;
    [[nodiscard]] MonthKey visibleMonthKey() const override;
    [[nodiscard]] MonthStyle monthStyle() const override;
    [[nodiscard]] MonthKeyMode monthKeyMode() const override;
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override {
        return navigation_->moveBlockReason(event);
    }
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                       const Calendar& calendar) override {
        return navigation_->grabMonthMove(event, day, calendar);
    }
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) override {
        navigation_->retargetMonthMove(day, calendar);
    }
    void cancelMove(const QString& eventID) override { navigation_->cancelMove(eventID); }
    void cancelWriterFlow() override;
    [[nodiscard]] std::optional<MonthWriterMove> writerMove() const override;
    [[nodiscard]] bool writerEditing() const override;
    [[nodiscard]] bool savingMonthQuickAdd() const override {
        return quickAdd_->savingMonthQuickAdd();
    }
    [[nodiscard]] SharedEvents shownEvents() const override;
    [[nodiscard]] bool pickerOpen() const override { return navigation_->picker().has_value(); }
    [[nodiscard]] bool detailCardOpen() const override;
    [[nodiscard]] bool dayListOpen() const override { return cards_->dayList().has_value(); }
    [[nodiscard]] bool searchDetailShown() const override {
        return cards_->searchDetail().has_value();
    }
    [[nodiscard]] bool monthQuickAddOpen() const override {
        return quickAdd_->monthQuickAdd().has_value();
    }
    [[nodiscard]] std::optional<QRectF> monthQuickAddCell() const override {
        return quickAdd_->monthQuickAddCell();
    }
    [[nodiscard]] bool legendOpen() const override { return navigation_->legendOpen(); }
    [[nodiscard]] bool quickAddHasInput() const override { return quickAdd_->quickAddHasInput(); }
    bool dismissDayListAndDetail() override {
        return cards_->dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
    }
    void closeMonthQuickAdd() override { quickAdd_->closeMonthQuickAdd(); }
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell) override {
        quickAdd_->beginMonthQuickAdd(day, endDay, cell);
    }
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override {
        return navigation_->handleNavigationKey(target, reason, quiet, force);
    }
    void finishMoveDrag() override;
    void selectDate(const QDateTime& day) override { navigation_->selectDate(day); }
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) override {
        cards_->openMonthDayList(day, anchor);
    }
    void openEventDetail(const CalendarEvent& event) override { cards_->openEventDetail(event); }
    [[nodiscard]] bool monthKeyFocus() const override { return navigation_->monthKeyFocus(); }
    void setMonthKeyFocus(bool focused) override { navigation_->setMonthKeyFocus(focused); }
    [[nodiscard]] std::optional<int> monthListRow() const override {
        return navigation_->monthListRow();
    }
    void setMonthListRow(std::optional<int> row) override { navigation_->setMonthListRow(row); }
    void journal(const JournalLine& line) override;
    void announceNavigation(const QString& text) override;

    // ---- SpotlightAppHooks (openSettings is shared with the panel) ----
    void setSpotlightOnClose(std::function<void()> onClose) override;
    void clearSpotlightInput() override;
    void replaceSpotlightText(const QString& text) override;
    void focusSpotlightInput() override;
    void spotlightEscapePressed() override;
    void prepareSpotlight() override;
    [[nodiscard]] bool isAccessRequestRunning() const override;
    bool openSpotlightInCalendarApp() override;
    [[nodiscard]] bool showsSpotlightSearchDetail() const override {
        return cards_->showsSearchDetail(InputKeys::Surface::spotlight);
    }
    bool handleDetailKey(quint16 keyCode, const QString& characters,
                         Qt::KeyboardModifiers modifiers) override;

    // ---- the windows' hooks (settings, actions, updatesEnabled, feedback above) ----
    [[nodiscard]] Journal journal() const override;
    [[nodiscard]] bool isPanelVisible() const override;
    void requestShowPanel() override;
    void returnToSettingsMonth() override { navigation_->returnToSettingsMonth(); }
    void clearSettingsReturnMonth() override { navigation_->settingsReturnMonth.reset(); }
    void refreshReminderAuthorization() override;
    [[nodiscard]] CalendarAuthorization calendarAuthorization() const override;
    QFuture<CalendarAuthorization> readCalendarAuthorization() override;
    QFuture<CalendarAuthorization> requestCalendarAccessAndWait() override;
    void openCalendarPrivacySettings() override;

    // ---- reloads, system changes, the view mode and navigation ----
    // (AppStateReload.cpp; the navigation itself is PanelNavigation)
    // A saved month-grid move whose landing is told once a later load is applied.
    struct MovedCheck {
        CalendarEvent event;  // as it was before the move
        MonthWriterMove::Target target;
        qint64 afterLoad = 0;  // the schedule's startedLoads when the move was saved
    };
    // The debounced, drag-aware reload of a store change.
    void scheduleReload(const QString& why);
    void checkMovedEvent();
    [[nodiscard]] std::optional<AccessState::Card> accessCard() const;
    [[nodiscard]] bool showsWriterBanner() const;
    [[nodiscard]] bool showsAutomationNotice() const;
    [[nodiscard]] const std::optional<QString>& reloadDeferredByDrag() const {
        return reloadDeferredByDrag_;
    }
    [[nodiscard]] const std::optional<MovedCheck>& movedCheck() const { return movedCheck_; }
    // The move confirmation card's answer, and what it asks (month hooks).
    void answerMoveConfirm(MoveConfirm::Choice choice);
    void answerMoveConfirm(int choice) override;
    [[nodiscard]] std::optional<MonthMoveAsk> moveAsk() const override;
    void setViewMode(DisplayMode mode) override { navigation_->setViewMode(mode); }
    void monthChangeRendered() override { navigation_->monthChangeRendered(); }
    [[nodiscard]] bool writerDragging() const;
    // The panel's navigation keys, wheel, picker and legend, as their hooks ask for them.
    bool handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                  Qt::KeyboardModifiers modifiers) override {
        return navigation_->handleNavigationKeyEvent(keyCode, characters, modifiers);
    }
    bool handlePanelWheel(const QWheelEvent& event, const QPointF& point) override {
        return navigation_->handlePanelWheel(event, point);
    }
    void toggleLegend() override { navigation_->toggleLegend(); }
    void toggleMonthPicker(bool viaKeyboard) override {
        navigation_->toggleMonthPicker(viaKeyboard);
    }
    void stepMonthPicker(int pages) override { navigation_->stepMonthPicker(pages); }
    void pickMonth(int year, int month) override { navigation_->pickMonth(year, month); }
    [[nodiscard]] std::optional<MonthPickerState> monthPicker() const override {
        return navigation_->picker();
    }
    void setPicker(const MonthPickerState& picker) override { navigation_->setPicker(picker); }
    void closeMonthPicker(const QString& why) override { navigation_->closeMonthPicker(why); }
    [[nodiscard]] QDateTime displayToday() const override;
    [[nodiscard]] bool isInMonthRange(const QDateTime& day) const override;

    // ---- saving a typed line, calendar access and the panel's visits ----
    // Writes a confirmed add line of `session` and reports the outcome in that session.
    QFuture<void> saveInput(const ParsedEvent& event, InputSession& session);
    // The failure line of a refused or failed add; none for `saved`.
    [[nodiscard]] static std::optional<QString> saveFailureText(const WriteResult& result);
    // Starts the system prompt unless one is up; `reopenPanel` when the panel asked.
    void requestCalendarAccess(bool reopenPanel);
    // Publishes the system's status, then asks for access or reloads for `reloadReason`.
    void checkCalendarAccess(bool reopenPanel, const QString& reloadReason);
    [[nodiscard]] bool userClosedDuringRequest() const { return userClosedDuringRequest_; }
    [[nodiscard]] bool showsFirstRunLine() const { return showsFirstRunLine_; }
    // Decided at each panel opening.
    void decideFirstRunLine();

    // ---- MenuBarInputHooks: what the panel's input views read beyond the members above ----
    [[nodiscard]] bool showsShortcutHintForTesting() const override {
        return shortcutShownForTesting;
    }
    void setResultLineFrame(const QRectF& frame) override { navigation_->resultLineFrame = frame; }
    [[nodiscard]] Scheduler& viewScheduler() const override { return scheduler_; }
    void openCalendarAppOnDay(const QDateTime& day, const QString& source) override;

    // ---- SpotlightViewHooks: the floating input's view (its session is above) ----
    void closeSpotlight(const QString& reason) override {
        if (windowRequests_.closeSpotlight) windowRequests_.closeSpotlight(reason);
    }

    // ---- the calendar program and the panel's keys (AppStateCards.cpp, AppStateKeys.cpp) ----
    // Shows the day of `date` in the calendar program; `via` is the source text it logs.
    void openCalendarApp(const QDateTime& date, const QString& via) override;
    void openCalendarAppFromFooter() override;
    // The keys of a card shown inside a search answer, of the open day list and of the open
    // card; each answers whether it used the key. Key codes as AppShortcut reads them.
    bool handleSearchDetailKey(quint16 keyCode, const QString& characters,
                               Qt::KeyboardModifiers modifiers);
    bool handleDayListKey(quint16 keyCode, const QString& characters,
                          Qt::KeyboardModifiers modifiers);
    bool handleDetailCardKey(quint16 keyCode, const QString& characters,
                             Qt::KeyboardModifiers modifiers, bool fromSearch);
    // Does what the card's keyboard stop stands for; always true.
    bool activateViewStop(const DetailViewStop& stop);

    // ---- reminder clicks and the openings (AppStateReminders.cpp, AppStateOpenings.cpp) ----
    // A click on a reminder: the panel comes up on the event's day with its card.
    QFuture<void> openReminder(const ReminderTap& tap);
    // Every opening of the floating input: its greeting, model and calendar access.
    void spotlightDidOpen();
    // The placeholder sentence for the hour of `date` in `calendar`.
    [[nodiscard]] static QString greetingText(const QDateTime& date, const Calendar& calendar);

    // A single click on the panel's empty background.
    void dismissOnBackgroundTap() override { quickAdd_->dismissOnBackgroundTap(); }

    // ---- the panel views (AppStatePanelViews.cpp) ----
    [[nodiscard]] PanelViewFacts panelViewFacts() const override;
    void setViewFrame(ViewFrame which, const QRectF& frame) override {
        navigation_->setViewFrame(which, frame);
    }
    void closeLegend(const QString& why) override { navigation_->closeLegend(why); }
    void requestDefaultPanelSize() override;
    void acceptCompletion(int index) override;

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

    std::optional<QUrl> feedbackURL_;
    bool updatesEnabled_ = false;
    std::unique_ptr<FeedbackTransport> feedbackTransport_;
    Journal journal_;
    PanelRequests panelRequests_;
    WindowRequests windowRequests_;
    bool isPinned_ = false;
    TimeStyle timeStyle_;
    // Saving, access and the panel's visits.
    std::optional<QFuture<CalendarAuthorization>> accessRequest_;  // the pending access request
    bool userClosedDuringRequest_ = false;
    bool showsFirstRunLine_ = false;
    void setShowsFirstRunLine(bool shown);
    void installSaving(InputSession& session);
    [[nodiscard]] InputSave::ResultLine savedLine(const NewEventRequest& request) const;

    // ---- reloads, the view mode and navigation ----
    void installReloadClosures();
    void scheduleLoaded(const EventReader::Result& result);
    void moveOutcome(const EventWriter::MoveDraft& draft, EventWriter::MoveOutcome outcome);
    void dragEnded();
    ScheduledAction reloadTask_;
    std::optional<QString> reloadDeferredByDrag_;
    std::optional<MovedCheck> movedCheck_;

    // ---- day lists and the panel's keys ----
    // Whether the day list's selected event is one the user may delete.
    [[nodiscard]] bool maySelectedDayListEventBeDeleted() const;

    // ---- search cards, reminder clicks and Escape ----
    QFuture<void> openRemindedEvent(const CalendarEvent& event);

    // What every reading of a line is made against, read afresh.
    [[nodiscard]] InputSession::Environment inputEnvironment() const;
};

}  // namespace velmoran
