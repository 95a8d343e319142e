// The detail card views' window on the open card: what its header, body and footer show, the
// keyboard stop drawn, the tokens that move focus and open the calendar menu, and every call
// the views make on the detail model. Each property has its own signal, fired only when its
// value changed.
//
//     DetailViewState { id: view; appState: root.appState }   // in QML
//     view.body.title                                         // "주간 회의"
//     view.editKey("tab", false)                              // true: the focus moved on
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include "views/AppViewState.h"
#include "views/detail/DetailRecords.h"
#include "views/detail/DetailViewHooks.h"

namespace velmoran {

class DetailViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// A card is open that the panel shows (not one inside a search answer).
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    /// The open card's anchor; undefined for none.
    Q_PROPERTY(QVariant anchor READ anchor NOTIFY anchorChanged)
    /// "일정 상세, " and the event's title.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    /// The draft differs from the event.
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    /// The event can be edited.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY canEditChanged)
    /// The event is gone from the store.
    Q_PROPERTY(bool removed READ removed NOTIFY removedChanged)
    /// The delete confirmation is asked.
    Q_PROPERTY(bool confirmsDelete READ confirmsDelete NOTIFY confirmsDeleteChanged)
    /// The delete confirmation's texts, while it is asked.
    Q_PROPERTY(velmoran::DetailDeleteFacts deletion READ deletion NOTIFY deletionChanged)
    /// The save confirmation's inputs, while one is asked.
    Q_PROPERTY(
        velmoran::DetailEditConfirmFacts editConfirm READ editConfirm NOTIFY editConfirmChanged)
    /// The header's notices and calendar.
    Q_PROPERTY(velmoran::DetailHeaderFacts header READ header NOTIFY headerChanged)
    /// The body's rows.
    Q_PROPERTY(velmoran::DetailBodyFacts body READ body NOTIFY bodyChanged)
    /// The footer's result line and buttons.
    Q_PROPERTY(velmoran::DetailFooterFacts footer READ footer NOTIFY footerChanged)
    /// The calendar menu's calendars, each a detailCalendarEntry; a change rebuilds the menu.
    Q_PROPERTY(QVariantList calendarEntries READ calendarEntries NOTIFY calendarEntriesChanged)
    /// The keyboard stop that draws its ring: its name, or "" outside keyboard mode.
    Q_PROPERTY(QString currentStop READ currentStop NOTIFY currentStopChanged)
    /// Each change asks the card to take the focus again.
    Q_PROPERTY(qint64 focusToken READ focusToken NOTIFY focusTokenChanged)
    /// Each change opens the calendar menu once.
    Q_PROPERTY(qint64 calendarMenuToken READ calendarMenuToken NOTIFY calendarMenuTokenChanged)

public:
    explicit DetailViewState(QObject* parent = nullptr);
    ~DetailViewState() override;

    [[nodiscard]] bool shown() const { return shown_; }
    [[nodiscard]] QVariant anchor() const { return anchor_; }
    [[nodiscard]] QString label() const { return label_; }
    [[nodiscard]] bool hasChanges() const { return hasChanges_; }
    [[nodiscard]] bool canEdit() const { return canEdit_; }
    [[nodiscard]] bool removed() const { return removed_; }
    [[nodiscard]] bool confirmsDelete() const { return confirmsDelete_; }
    [[nodiscard]] DetailDeleteFacts deletion() const { return deletion_; }
    [[nodiscard]] DetailEditConfirmFacts editConfirm() const { return editConfirm_; }
    [[nodiscard]] DetailHeaderFacts header() const { return header_; }
    [[nodiscard]] DetailBodyFacts body() const { return body_; }
    [[nodiscard]] DetailFooterFacts footer() const { return footer_; }
    [[nodiscard]] QVariantList calendarEntries() const { return calendarEntries_; }
    [[nodiscard]] QString currentStop() const { return currentStop_; }
    [[nodiscard]] qint64 focusToken() const { return focusToken_; }
    [[nodiscard]] qint64 calendarMenuToken() const { return calendarMenuToken_; }

    // ---- what the views read besides the properties ----
    // The calendar's dot colour in the appearance; undefined without a palette for it.
    Q_INVOKABLE QVariant dotColor(const QString& calendarID, bool dark) const;
    // The first focus, a DetailKinds.InitialFocus.
    Q_INVOKABLE int initialFocus() const;

    // ---- the views' calls ----
    // A click or default action on a row of `field` ("title", "date", "time", …).
    Q_INVOKABLE void beginFieldEdit(const QString& field);
    // A key of a one-line editor; whether it was used.
    Q_INVOKABLE bool editKey(const QString& name, bool command);
    Q_INVOKABLE void setTitle(const QString& text);
    Q_INVOKABLE void setDateText(const QString& text);
    Q_INVOKABLE void setLocation(const QString& text);
    Q_INVOKABLE void setURL(const QString& text);
    Q_INVOKABLE void setNotes(const QString& text);
    // An add item's click: leaves keyboard mode and opens the field's editor.
    Q_INVOKABLE void addField(const QString& field);
    // Opens or closes the attendee list.
    Q_INVOKABLE void toggleAttendees();
    // Shows the notes in full, for as long as the card stays open.
    Q_INVOKABLE void expandNotes();
    // Opens the event's link in the browser; links other than http or https stay shut.
    Q_INVOKABLE void openLink();
    // The app's reminder for this event alone: on or off, and its lead.
    Q_INVOKABLE void setReminder(bool on);
    Q_INVOKABLE void setReminderLead(int minutes);
    Q_INVOKABLE void openNotificationSettings();
    // A click at `x` on the time row's text.
    Q_INVOKABLE void tapTime(double x);
    Q_INVOKABLE void activateTimeRow();
    // The time pieces' actions: a click on a piece, typed text, a step, a key.
    Q_INVOKABLE void selectTimePiece(const QString& part, const QString& piece);
    Q_INVOKABLE void insertTimeText(const QString& text);
    Q_INVOKABLE void stepTimePiece(int steps);
    Q_INVOKABLE bool timeKey(const QString& name);
    Q_INVOKABLE void setAllDay(bool on);
    Q_INVOKABLE void endTimeEntry();
    Q_INVOKABLE void pickCalendar(const QString& id);
    Q_INVOKABLE void clickCalendarName();
    Q_INVOKABLE void cardClicked();
    Q_INVOKABLE void openInCalendarApp();
    Q_INVOKABLE void requestDelete();
    // A confirmation's button: its kind ("delete", "recurring", …) and the answer.
    Q_INVOKABLE void answerConfirm(const QString& kind, const QString& answer);
    // The edit footer's buttons: leave edit mode without asking; save as the model decides.
    Q_INVOKABLE void cancelEdit();
    Q_INVOKABLE void save();
    Q_INVOKABLE void close();
    // The search card's way back to the answer it was opened from.
    Q_INVOKABLE void leaveSearch();

Q_SIGNALS:
    void shownChanged();
    void anchorChanged();
    void labelChanged();
    void hasChangesChanged();
    void canEditChanged();
    void removedChanged();
    void confirmsDeleteChanged();
    void deletionChanged();
    void editConfirmChanged();
    void headerChanged();
    void bodyChanged();
    void footerChanged();
    void calendarEntriesChanged();
    void currentStopChanged();
    void focusTokenChanged();
    void calendarMenuTokenChanged();

private Q_SLOTS:
    void refresh() override;

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    [[nodiscard]] DetailHeaderFacts readHeader(const DetailModel::Card& card) const;
    [[nodiscard]] DetailBodyFacts readBody(const DetailModel::Card& card) const;
    void readRecurrence(const DetailModel::Card& card, const Calendar& calendar,
                        const QDateTime& now, DetailBodyFacts& body) const;
    void readFieldRows(const DetailModel::Card& card, const std::set<DetailRow>& changed,
                       DetailBodyFacts& body) const;
    void readInfoRows(const DetailModel::Card& card, const Calendar& calendar,
                      DetailBodyFacts& body) const;
    [[nodiscard]] DetailReminderFacts readReminder(const CalendarEvent& event) const;
    [[nodiscard]] DetailFooterFacts readFooter(const DetailModel::Card& card) const;
    [[nodiscard]] DetailDeleteFacts readDeletion(const DetailModel::Card& card) const;
    [[nodiscard]] DetailEditConfirmFacts readEditConfirm(const DetailModel::Card& card) const;
    [[nodiscard]] QVariantList readCalendarEntries() const;
    [[nodiscard]] DetailModel* model() const;
    // Clicks end keyboard mode before they change the edit focus.
    void focusByPointer(DetailRow field, DetailTimePart part, TimePiece piece);

    DetailViewHooks* hooks_ = nullptr;
    // The event whose card's button asked for the calendar program, while its card is open:
    // a program found missing is said there.
    std::optional<QString> askedCalendarApp_;
    bool shown_ = false;
    QVariant anchor_;
    QString label_;
    bool hasChanges_ = false;
    bool canEdit_ = false;
    bool removed_ = false;
    bool confirmsDelete_ = false;
    DetailDeleteFacts deletion_;
    DetailEditConfirmFacts editConfirm_;
    DetailHeaderFacts header_;
    DetailBodyFacts body_;
    DetailFooterFacts footer_;
    QVariantList calendarEntries_;
    QString currentStop_;
    qint64 focusToken_ = 0;
    qint64 calendarMenuToken_ = 0;
};

}  // namespace velmoran
