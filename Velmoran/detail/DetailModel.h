// The event detail card: opening an occurrence, editing it through one draft, saving it for
// this or the following events, deleting it, the confirmations in between and the card's
// keyboard stops. Main thread only; store calls run on the store's thread and come back to
// the main thread, where a generation counter turns results for a superseded card stale. The
// writes (saves, deletes and the answers that lead to them) run in its DetailWrites.
//
//     DetailModel detail(store, scheduler, CoreDateFieldReader::asReader(), announcer);
//     detail.open(event, DetailModel::Via::month, frame);   // card once the detail is read
//     detail.beginEdit(DetailRow::title);
//     detail.setTitle("주간 회의");
//     detail.save(std::nullopt, false);                      // QFuture<bool>
//
// The application state installs the functions (journal, defaults, context, calendars and the
// on… callbacks) right after making the model; an absent one is skipped.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QRectF>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventDetail.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/UpdateEventRequest.h"
#include "calendar/WriteResult.h"
#include "detail/DateFieldReader.h"
#include "detail/DetailDraft.h"
#include "detail/DetailViewStop.h"
#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"
#include "foundation/Scheduler.h"

namespace velmoran {

class Announcer;
class CalendarStore;
class DetailWrites;

class DetailModel : public QObject {
    Q_OBJECT

public:
    // Where a card was opened from.
    enum class Via { month, week, more, search, notification };
    enum class CloseReason { esc, outside, other, navigate, panelClosed, removed, button, deleted };
    enum class Confirm { discard, attendees, recurring, recurringRule, removeRecurrence, deletion };
    // The control the card views may focus first.
    enum class InitialFocus { edit, openCalendar };

    // The result line of the card; the views hold the texts of all but `saved`.
    struct Banner {
        enum class Kind {
            saved,
            failed,
            changedElsewhere,
            removedElsewhere,
            deleteChangedElsewhere
        };
        Kind kind = Kind::failed;
        // `saved`: the whole text; `failed`: the store's reason, when trying again would not
        // change it (WriteResult::refusalReason).
        QString text;

        static Banner saved(QString text) { return {Kind::saved, std::move(text)}; }
        bool operator==(const Banner&) const = default;
    };

    struct Card {
        CalendarEvent event;  // as of the latest detail read
        EventDetail detail;
        Via via = Via::month;
        std::optional<QRectF> anchor;  // the on-screen frame of the event's row
        bool attendeesExpanded = false;
        bool notesExpanded = false;
        std::optional<DetailDraft> edit;  // present exactly while editing
        std::optional<Banner> banner;
        std::optional<Confirm> confirm;
        bool removed = false;  // the event is gone from the store; no more edits

        bool operator==(const Card&) const = default;
    };

    // The calendar and "now" for drafts, texts and saves.
    struct Context {
        Calendar calendar;
        QDateTime now;
    };

private:
    /// The open card; none when no card is shown.
    Q_PROPERTY(std::optional<Card> card READ card WRITE setCard NOTIFY cardChanged)
    /// The keyboard stop highlighted while the card is driven by keys.
    Q_PROPERTY(std::optional<DetailViewStop> viewStop READ viewStop WRITE setViewStop NOTIFY
                   viewStopChanged)
    /// Advanced to ask the card's calendar pop-up to open.
    Q_PROPERTY(qint64 calendarMenuToken READ calendarMenuToken NOTIFY calendarMenuTokenChanged)
    /// The card is being driven by the keyboard.
    Q_PROPERTY(bool keyboardMode READ keyboardMode WRITE setKeyboardMode NOTIFY keyboardModeChanged)
    /// The id of the event whose detail a pending open is fetching.
    Q_PROPERTY(
        std::optional<QString> openingEventID READ openingEventID NOTIFY openingEventIDChanged)
    /// Advanced to ask the card view to take keyboard focus again.
    Q_PROPERTY(qint64 focusToken READ focusToken NOTIFY focusTokenChanged)
    /// The event whose row gets keyboard focus back after a close.
    Q_PROPERTY(std::optional<QString> returnFocusEventID READ returnFocusEventID NOTIFY
                   returnFocusEventIDChanged)
    /// Advanced whenever the return focus is set for a close.
    Q_PROPERTY(qint64 returnFocusToken READ returnFocusToken NOTIFY returnFocusTokenChanged)

public:
    // `store`, `scheduler` and `announcer` outlive the model.
    DetailModel(CalendarStore& store, Scheduler& scheduler, DateFieldReader dateReader,
                Announcer& announcer, QObject* parent = nullptr);
    ~DetailModel() override;

    // ---- installed functions ----
    Journal journal;
    std::function<int()> defaultDurationMinutes = [] { return 60; };
    std::function<Context()> context;  // the system calendar and the current time
    std::function<std::vector<CalendarInfo>()> calendars = [] {
        return std::vector<CalendarInfo>{};
    };
    std::function<void(const QString&)> announce;  // high priority, through the announcer
    std::function<bool()> uses24Hour;              // the app's clock style
    std::function<void(const Card&, CloseReason)> onClose;
    std::function<void()> onSaved;
    std::function<void(const QDateTime&)> onRemovedClose;
    std::function<void(const CalendarEvent&, const QString&)> onDeleted;
    std::function<void(const WriteResult&, const QString&)> onDeleteFailed;
    std::chrono::milliseconds resultLineDuration{4000};  // how long a saved banner stays

    // ---- observable state ----
    [[nodiscard]] const std::optional<Card>& card() const { return card_; }
    void setCard(const std::optional<Card>& card);
    // Changes the open card in place (the expansion flags); always notifies.
    void changeCard(const std::function<void(Card&)>& change);
    [[nodiscard]] const std::optional<DetailViewStop>& viewStop() const { return viewStop_; }
    void setViewStop(const std::optional<DetailViewStop>& stop);
    [[nodiscard]] qint64 calendarMenuToken() const { return calendarMenuToken_; }
    void advanceCalendarMenuToken();
    [[nodiscard]] bool keyboardMode() const { return keyboardMode_; }
    void setKeyboardMode(bool on);
    [[nodiscard]] const std::optional<QString>& openingEventID() const { return openingEventID_; }
    [[nodiscard]] qint64 focusToken() const { return focusToken_; }
    [[nodiscard]] const std::optional<QString>& returnFocusEventID() const {
        return returnFocusEventID_;
    }
    // Sets the event whose row gets the focus back and advances the token.
    void returnFocusTo(const QString& eventID);
    [[nodiscard]] qint64 returnFocusToken() const { return returnFocusToken_; }
    [[nodiscard]] qint64 generation() const { return generation_; }
    [[nodiscard]] qint64 bannerToken() const { return bannerToken_; }

    // ---- the card ----
    QFuture<void> open(const CalendarEvent& event, Via via, std::optional<QRectF> anchor);
    void closeDetail(CloseReason reason);
    // True when the card is closed now; false when a confirmation stands in the way.
    bool leaveDetail(CloseReason reason, std::function<void()> then = {});
    // True when the key was used inside the card.
    bool handleEscape();
    [[nodiscard]] bool isActive() const;
    QFuture<void> refreshAfterReload(const std::vector<CalendarEvent>& events);
    void refocusCard();
    [[nodiscard]] std::optional<QString> anchorEventID() const;
    void updateAnchor(const QString& eventID, const QRectF& frame);
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] std::vector<CalendarInfo> calendarChoices() const;
    void beginEdit(std::optional<DetailRow> focus);
    void focusEditField(DetailRow field, DetailTimePart part, TimePiece piece);
    void moveEditFocus(bool forward);
    void cancelEdit();
    bool requestDelete();
    void answerConfirm(Confirm confirm, const QString& answer);

    // ---- editing ----
    // Every change of the draft: the change runs on a copy with the calendar, then the card
    // stays in edit mode only while something is focused, unreadable or changed.
    void mutateDraft(const std::function<void(DetailDraft&, const Calendar&)>& change);
    void setTitle(const QString& text);
    void setDateText(const QString& text);
    void setLocation(const QString& text);
    void setURL(const QString& text);
    void setNotes(const QString& text);
    void setCalendar(const QString& id);
    void setPanelText(RecurrencePanelField field, const QString& digits, const QString& text);
    void openPanelField(RecurrencePanelField field);
    void setEditFocus(std::optional<DetailRow> field, DetailTimePart part, TimePiece piece);
    void ensureEditing();
    void setAllDay(bool on);
    [[nodiscard]] std::set<DetailRow> changedFields() const;
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] bool needsAttendeeConfirmation() const;
    void commitEdit();
    void commitTimeRow();
    void requestDiscard(std::function<void()> then);
    // The Tab order of the edit form: (field, side) pairs.
    [[nodiscard]] std::vector<std::pair<DetailRow, DetailTimePart>> editStops(
        const DetailDraft& draft) const;

    // ---- time pieces ----
    void insertTimeDigits(const QString& text);
    void finishPieceEntry();
    bool stepTimePiece(int steps);
    bool moveTimePiece(bool forward);

    // ---- typed dates ----
    void readTypedTexts();
    void commitUntilText();
    bool stepFocusedField(int steps);

    // ---- saving, confirmations, deleting (the writes run in DetailWrites) ----
    QFuture<bool> save(std::optional<MoveSpan> span, bool confirmed);
    QFuture<std::optional<EventDetail>> refindAfterSave(const UpdateEventRequest& request,
                                                        const CalendarEvent& event);
    [[nodiscard]] static QString recurringEditConfirmText(const QString& title, bool hasAttendees);
    // Whether the answer was taken, and the pending leave it took out.
    std::pair<bool, std::function<void()>> settleConfirm(Confirm confirm, const QString& answer);
    QFuture<bool> runConfirmAnswer(Confirm confirm, const QString& answer);
    QFuture<bool> deleteEvent(bool future);
    void closeRemovedElsewhere(const QDateTime& start);
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool deleteNotifiesAttendees() const;

    // ---- the recurrence panel ----
    void editRecurrence(const DetailDraft::RecurrenceChange& change);
    void setRecurrenceChoice(RecurrenceEditor::Choice choice);
    void setRecurrenceUnit(RecurrenceEditor::Unit unit);
    void setRecurrenceMonthlyMode(RecurrenceEditor::MonthlyMode mode);
    void toggleRecurrenceWeekday(int weekday);
    void setRecurrenceEndKind(RecurrenceEditor::EndKind kind);
    void typeRecurrenceText(const QString& text, RecurrencePanelField field);
    [[nodiscard]] QString recurrenceSummary() const;
    // The rule before and after, for the rule-change confirmation.
    [[nodiscard]] std::pair<QString, QString> ruleChangeTexts() const;

    // ---- keyboard stops ----
    [[nodiscard]] std::vector<DetailViewStop> visibleViewStops() const;
    bool moveViewStop(bool forward);

Q_SIGNALS:
    void cardChanged();
    void viewStopChanged();
    void calendarMenuTokenChanged();
    void keyboardModeChanged();
    void openingEventIDChanged();
    void focusTokenChanged();
    void returnFocusEventIDChanged();
    void returnFocusTokenChanged();

private:
    void setOpeningEventID(const std::optional<QString>& id);
    void record(const JournalLine& line) const;
    void startBannerTimer();
    [[nodiscard]] Context now() const;
    [[nodiscard]] bool isStale(qint64 generation, const QString& eventID) const;
    [[nodiscard]] bool clockIs24Hour() const;
    // Logs a reader failure and gives the reading, none when there is none.
    [[nodiscard]] std::optional<DateFieldReading> readText(const QString& text,
                                                           const Context& at) const;

    CalendarStore& store_;
    Scheduler& scheduler_;
    DateFieldReader dateReader_;
    std::optional<Card> card_;
    std::optional<DetailViewStop> viewStop_;
    qint64 calendarMenuToken_ = 0;
    bool keyboardMode_ = false;
    std::optional<QString> openingEventID_;
    qint64 generation_ = 0;
    qint64 focusToken_ = 0;
    std::optional<QString> returnFocusEventID_;
    qint64 returnFocusToken_ = 0;
    std::function<void()> pendingLeave_;
    qint64 bannerToken_ = 0;
    ScheduledAction bannerTimer_;
    std::unique_ptr<DetailWrites> writes_;  // saving and deleting, over this card
};

template <>
struct EnumCases<DetailModel::Via> {
    static constexpr std::array<std::pair<DetailModel::Via, const char*>, 5> cases{{
        {DetailModel::Via::month, "month"},
        {DetailModel::Via::week, "week"},
        {DetailModel::Via::more, "more"},
        {DetailModel::Via::search, "search"},
        {DetailModel::Via::notification, "notification"},
    }};
};

template <>
struct EnumCases<DetailModel::CloseReason> {
    static constexpr std::array<std::pair<DetailModel::CloseReason, const char*>, 8> cases{{
        {DetailModel::CloseReason::esc, "esc"},
        {DetailModel::CloseReason::outside, "outside"},
        {DetailModel::CloseReason::other, "other"},
        {DetailModel::CloseReason::navigate, "navigate"},
        {DetailModel::CloseReason::panelClosed, "panelClosed"},
        {DetailModel::CloseReason::removed, "removed"},
        {DetailModel::CloseReason::button, "button"},
        {DetailModel::CloseReason::deleted, "deleted"},
    }};
};

template <>
struct EnumCases<DetailModel::Confirm> {
    static constexpr std::array<std::pair<DetailModel::Confirm, const char*>, 6> cases{{
        {DetailModel::Confirm::discard, "discard"},
        {DetailModel::Confirm::attendees, "attendees"},
        {DetailModel::Confirm::recurring, "recurring"},
        {DetailModel::Confirm::recurringRule, "recurringRule"},
        {DetailModel::Confirm::removeRecurrence, "removeRecurrence"},
        {DetailModel::Confirm::deletion, "delete"},
    }};
};

}  // namespace velmoran
