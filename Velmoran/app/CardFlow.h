// The panel's cards: the detail card opened from any surface and what it reports back, the
// day-list card, cards shown inside a search answer, and the order in which Escape closes what
// is open.
//
// It owns the open day list, the search answer's card while it belongs to that answer, whether
// the next deletion is spoken (its card came from a search answer) and whether Escape is on its
// way back to a day list. The models and the quick adds it drives come in its Context, with
// closures for what it asks of the other parts; the application state owns it. Main thread only.
#pragma once

#include <QFuture>
#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "app/DayList.h"
#include "calendar/AppClock.h"
#include "calendar/CalendarEvent.h"
#include "detail/DetailModel.h"
#include "foundation/Journal.h"
#include "input/InputKeys.h"

namespace velmoran {

class CalendarStore;
class DisplayState;
class EventWriter;
class InputSession;
class MonthDragModel;
class NotificationCenterProviding;
class QuickAddFlow;
class ScheduleModel;
class SettingsModel;
struct PanelRequests;
struct ReminderTap;
struct WindowRequests;

class CardFlow final : public QObject {
    Q_OBJECT
    /// The open day-list card.
    Q_PROPERTY(std::optional<velmoran::DayList> dayList READ dayList NOTIFY dayListChanged)

public:
    // The card opened from a search answer, while it belongs to that answer.
    struct SearchDetailState {
        InputKeys::Surface surface = InputKeys::Surface::panel;
        QString rowID;
        bool changed = false;
        bool operator==(const SearchDetailState&) const = default;
    };

    // Every model and part outlives the object.
    struct Context {
        DetailModel& detail;
        DisplayState& display;
        ScheduleModel& schedule;
        SettingsModel& settings;
        EventWriter& writer;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        InputSession& spotlightInput;
        QuickAddFlow& quickAdd;
        CalendarStore& store;
        NotificationCenterProviding& notificationCenter;
        AppClock clock;
        std::function<bool()> uses24Hour;
        // Escape's steps in the clipboard line, the month picker or legend, and the month grid's
        // keys; each true when it closed something.
        std::function<bool()> escapeClipboardLine;
        std::function<bool()> escapePopover;
        std::function<bool()> escapeMonthKeys;
        // Loads the shown range again; `why` names the cause in the log.
        std::function<void(const QString& why)> reloadSchedule;
        // The panel controller's and the windows' operations, installed later; empty until then.
        const PanelRequests& panelRequests;
        const WindowRequests& windowRequests;
        // Shows the day of `date` in the calendar program; `via` is the source text it logs.
        std::function<void(const QDateTime& date, const QString& via)> openCalendarApp;
        Journal journal;
    };

    explicit CardFlow(Context context, QObject* parent = nullptr);

    // Ties the detail card's questions and reports, the input sessions' search answers and the
    // reminders' taps to the cards; once, after the models are made.
    void install();

    // ---- the detail card ----
    // Opens the card for `event` unless a card asking about its changes or typed quick-add text
    // stands in the way; a refused leave retries the open after the answer.
    QFuture<void> openDetail(const CalendarEvent& event, DetailModel::Via via);
    // Opens a month row's card once control returns to the event loop.
    void openEventDetail(const CalendarEvent& event);
    // The focus goes back to the open card, unless the panel's line holds text.
    void refocusOpenCard();
    // The open card's open-in-calendar action; false when no card is open.
    bool openDetailInCalendarApp();
    // The open-in-calendar shortcut of the panel or the floating input; whether it opened.
    bool openInCalendarApp(InputKeys::Surface surface);
    // Leaves the open card; when it asks first, `retry` runs in a task of its own after the
    // answer. True when no card stands in the way now.
    bool leaveCardThenRetry(std::function<void()> retry);
    // Closes the day list and the detail card for `reason`; false when the card asks first,
    // and `then` runs after the answer.
    bool dismissDayListAndDetail(DetailModel::CloseReason reason, std::function<void()> then);
    // The panel closed: its day list and card go with it, but a card of the floating input's
    // search answer belongs to that window's visit.
    void panelClosed();

    // ---- day lists ----
    [[nodiscard]] const std::optional<DayList>& dayList() const { return dayList_; }
    void setDayList(const std::optional<DayList>& list);
    // The list of a month day's events at `anchor`.
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor);
    // Shows a built list at `anchor` after closing what is open; the day is selected even
    // when the list has no rows and so does not open.
    void openDayList(const DayList& list, const std::optional<QRectF>& anchor);
    void closeDayList(DetailModel::CloseReason why);
    // By -1 or +1, stopping at the ends.
    void moveDayListSelection(int delta);
    // The row under the pointer.
    void selectDayListRow(qint64 index);
    // Opens the card of the row at `index`, or of the selection without one; a month list's
    // add row starts a quick add on its day instead.
    QFuture<void> chooseDayListRow(std::optional<qint64> index);

    // ---- cards of a search answer ----
    [[nodiscard]] const std::optional<SearchDetailState>& searchDetail() const {
        return searchDetail_;
    }
    void setSearchDetail(const std::optional<SearchDetailState>& state);
    // A card opened from this surface's search answer is shown inside the answer.
    [[nodiscard]] bool showsSearchDetail(InputKeys::Surface surface) const;
    // Shows `event`'s card inside the search answer of `session`, for the row `rowID`.
    QFuture<void> openSearchDetail(const CalendarEvent& event, const QString& rowID,
                                   InputSession& session);
    void leaveSearchDetail(DetailModel::CloseReason reason);
    // Shows the day of `event` in the calendar program; `via` names the search surface.
    void openEventInCalendar(const CalendarEvent& event, const QString& via);
    // The next deletion message is spoken: its card came from a search answer.
    [[nodiscard]] bool deletedFromSearch() const { return deletedFromSearch_; }

    // Escape closes the innermost thing open in the panel, in a fixed order; false when
    // nothing was closed, and closing the panel is left to the caller.
    bool handleEscape();

    // A click on a reminder: the panel comes up on the event's day with its card.
    QFuture<void> openReminder(const ReminderTap& tap);

Q_SIGNALS:
    void dayListChanged();
    void searchDetailChanged();

private:
    void installDetailClosures();
    void installSessionClosures();
    // What the detail card reports back: a save, a deletion and its message, a closed card.
    void detailSaved();
    void detailDeleted(const CalendarEvent& event, const QString& message);
    void detailClosed(const DetailModel::Card& card, DetailModel::CloseReason reason);
    void searchDetailClosed(DetailModel::CloseReason reason);
    void dayListRowOpened(const QString& eventID);
    void searchDetailOpened(const SearchDetailState& opening);
    bool escapeDetailCard();
    // The answer has done its job once its event is shown in the calendar program.
    void openFromSearch(const CalendarEvent& event, InputSession& session);
    [[nodiscard]] InputSession& session(InputKeys::Surface surface) const;
    QFuture<void> openRemindedEvent(const CalendarEvent& event);
    void journal(const JournalLine& line) const;
    // The panel controller's and the floating input's operations; nothing while not installed.
    [[nodiscard]] bool isPanelVisible() const;
    void showPanel() const;
    void closePanel(const QString& reason) const;
    void closeSpotlight(const QString& reason) const;

    Context context_;
    std::optional<DayList> dayList_;
    std::optional<SearchDetailState> searchDetail_;
    bool deletedFromSearch_ = false;
    // True only while Escape closes a card of the day list, which then shows its list again.
    bool returningToList_ = false;
};

}  // namespace velmoran
