// The month views' window on the application state: the shown days with their events and
// marks, the records the cards and layers draw, and the operations the views make, all
// through what the month reads (MonthSources) and asks (MonthActions), so that the views run
// over any implementation of them. It follows each part it reads on that part's own change
// signal. The rules that read no state are MonthRules'; where the cells and rows lie is its
// `frames`' to hold. The shown events are indexed by day once per change of them; each
// refresh compares what the views show and tells them only of what changed. Made by the
// application over its sources, the one exception AppViewState.h names.
//
//     MonthViewState month(reads, actions);   // the application's month parts
//     month.refresh();                        // after a change the state made itself
//     month.days()                            // the shown days, one row a day
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "layout/MonthActions.h"
#include "layout/MonthLayout.h"
#include "layout/MonthSources.h"
#include "views/AppViewState.h"
#include "views/month/MonthDayIndex.h"
#include "views/month/MonthDaysModel.h"
#include "views/month/MonthFrameRegistry.h"
#include "views/month/MonthRecords.h"

namespace velmoran {

class MonthViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application state makes the month views' state")
    /// The shown days, one row a day, top-left first.
    Q_PROPERTY(MonthDaysModel* days READ days CONSTANT)
    /// The number of shown weeks.
    Q_PROPERTY(int weekCount READ weekCount NOTIFY monthChanged)
    /// The weekday number (1 Sunday … 7 Saturday) of each column.
    Q_PROPERTY(QList<int> weekdayOrder READ weekdayOrder NOTIFY monthChanged)
    /// The id of the event being moved; empty when none is.
    Q_PROPERTY(QString originEventID READ originEventID NOTIFY originEventIDChanged)
    /// The permission card over the calendar content.
    Q_PROPERTY(MonthAccessCardRecord accessCard READ accessCard NOTIFY accessCardChanged)
    /// The month style setting, a MonthKinds.Style.
    Q_PROPERTY(int monthStyle READ monthStyle NOTIFY monthStyleChanged)
    /// The day the list styles show (the selected day, else today or the month's first day)
    /// with its events.
    Q_PROPERTY(MonthDayListRecord dayList READ dayList NOTIFY dayListChanged)
    /// The day list's row the keyboard is on; −1 for none.
    Q_PROPERTY(int listRow READ listRow NOTIFY listRowChanged)
    /// Clock times on the 24-hour clock.
    Q_PROPERTY(bool uses24Hour READ uses24Hour CONSTANT)
    /// The month picker; `shown` is false while it is closed.
    Q_PROPERTY(MonthPickerRecord picker READ picker NOTIFY pickerChanged)
    /// The keyboard focus ring of the month may show.
    Q_PROPERTY(bool showsFocusRing READ showsFocusRing NOTIFY showsFocusRingChanged)
    /// The writer's confirmation of a month move while the month is shown.
    Q_PROPERTY(MonthConfirmRecord confirm READ confirm NOTIFY confirmChanged)
    /// The floating copy of a lifted row.
    Q_PROPERTY(MonthFloatingRecord floating READ floating NOTIFY floatingChanged)
    /// The strip over the area above the grid.
    Q_PROPERTY(MonthEdgeStripRecord previousStrip READ previousStrip NOTIFY stripsChanged)
    /// The strip over the area below the grid.
    Q_PROPERTY(MonthEdgeStripRecord nextStrip READ nextStrip NOTIFY stripsChanged)
    /// The open month quick add as its layer reads it.
    Q_PROPERTY(MonthQuickAddRecord quickAdd READ quickAdd NOTIFY quickAddChanged)
    /// The calendars' colours.
    Q_PROPERTY(MonthCalendarColors palettes READ palettes NOTIFY palettesChanged)
    /// Where the views' cells and rows lie, for the drags.
    Q_PROPERTY(MonthFrameRegistry* frames READ frames CONSTANT)

public:
    // `reads` and `actions` outlive the object.
    MonthViewState(const MonthSources& reads, MonthActions& actions, QObject* parent = nullptr);

    [[nodiscard]] MonthDaysModel* days() { return &days_; }
    [[nodiscard]] int weekCount() const { return static_cast<int>(layout_.weeks.size()); }
    [[nodiscard]] QList<int> weekdayOrder() const;
    // The records are read afresh; the views hear of a change at the next refresh.
    [[nodiscard]] QString originEventID() const;
    [[nodiscard]] bool showsFocusRing() const;
    [[nodiscard]] MonthAccessCardRecord accessCard() const;
    // A MonthKinds.Style.
    [[nodiscard]] int monthStyle() const;
    // As of the last refresh in a list style.
    [[nodiscard]] MonthDayListRecord dayList() const { return dayList_; }
    [[nodiscard]] int listRow() const { return reads_.focus.monthListRow().value_or(-1); }
    [[nodiscard]] bool uses24Hour() const;
    [[nodiscard]] MonthPickerRecord picker() const;
    [[nodiscard]] MonthConfirmRecord confirm() const;
    [[nodiscard]] MonthFloatingRecord floating() const;
    [[nodiscard]] MonthEdgeStripRecord previousStrip() const { return strip(MonthEdge::previous); }
    [[nodiscard]] MonthEdgeStripRecord nextStrip() const { return strip(MonthEdge::next); }
    [[nodiscard]] MonthQuickAddRecord quickAdd() const;
    [[nodiscard]] MonthCalendarColors palettes() const { return palettes_; }
    [[nodiscard]] MonthFrameRegistry* frames() { return &frames_; }

    // ---- the grid's drag gesture ----
    // Every change of a drag, the press included; points in the panel's content space. The
    // views follow when the writer's move changed with it, so that the drop target follows
    // the pointer.
    void dragChanged(const QPointF& start, const QPointF& location);
    // The button went up.
    void dragEnded();
    // The gesture was cancelled, or the grid went away.
    void dragInterrupted();

    // ---- the move confirmation ----
    // The card's top-left in `container`: beside the target day's cell, else the ghost, else
    // the container's centre; `height` is its measured height, or ≤ 0 for the estimate.
    Q_INVOKABLE QPointF confirmOrigin(const QRectF& container, double height) const;
    Q_INVOKABLE void answerConfirm(int choice);
    // Opens the desktop's calendar at the day the moved event started on.
    Q_INVOKABLE void openConfirmCalendarApp();

    // ---- the month quick add ----
    // The card's top-left beside `cell` for a card of `size` (see monthQuickAddOrigin).
    Q_INVOKABLE QPointF quickAddOrigin(const QRectF& cell, const QRectF& grid, const QRectF& inner,
                                       const QSizeF& size) const;

    // Re-reads the state; the views hear only of what changed.
    Q_INVOKABLE void refresh() override;
    // The same once control returns to the event loop, however often it is asked for.
    void refreshSoon();
    // Re-reads whether the focus ring shows, and nothing else: the panel's line emptied or
    // filled, which changes no day.
    void readFocusRing();

    // ---- what the views do; days by their keys ----
    Q_INVOKABLE void setVisibleSlots(int slotCount);
    // A click on a day: with `doubleClick` a quick add over the cell's frame, else a
    // selection.
    Q_INVOKABLE void dayClicked(const QString& dayKey, const QRectF& frame, bool doubleClick);
    Q_INVOKABLE void selectDate(const QString& dayKey);
    // The day list of the day, anchored at `anchor` unless it has no area.
    Q_INVOKABLE void openDayList(const QString& dayKey, const QRectF& anchor);
    Q_INVOKABLE void openEvent(const QString& eventID);
    // The permission card's steps.
    Q_INVOKABLE void openPrivacySettings();
    Q_INVOKABLE void retryLoad();

    // ---- the month picker ----
    Q_INVOKABLE void stepPicker(int by);
    Q_INVOKABLE void toggleYears();
    Q_INVOKABLE void chooseYear(int year);
    Q_INVOKABLE void pickMonth(int month);
    Q_INVOKABLE void closePicker(const QString& why);

    // ---- for the frame registry ----
    // The shown day of `dayKey`, else the day the key names in the calendar.
    [[nodiscard]] QDateTime dateOf(const QString& dayKey) const;
    [[nodiscard]] MonthKey shownKey() const;
    // The shown event with the id listed on `day`; none when it is not shown there.
    [[nodiscard]] const CalendarEvent* shownEvent(const QString& eventID, const QDateTime& day);

Q_SIGNALS:
    void monthChanged();
    void originEventIDChanged();
    void accessCardChanged();
    void monthStyleChanged();
    void dayListChanged();
    void listRowChanged();
    void pickerChanged();
    void showsFocusRingChanged();
    void confirmChanged();
    void floatingChanged();
    void stripsChanged();
    void quickAddChanged();
    void palettesChanged();

private:
    // Its sources come with its constructor.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override;
    [[nodiscard]] MonthEventRow eventRow(const CalendarEvent& event, const QDateTime& day,
                                         const Calendar& calendar, bool listTexts) const;
    // Indexes the shown events again when they, or the shown days, changed.
    void readShown(bool monthMoved);
    [[nodiscard]] std::vector<MonthDaysModel::Day> shownDays();
    // The grid's row of the event at `index`, made once per index; `blockReason` as made.
    [[nodiscard]] const MonthEventRow& gridRow(std::uint32_t index, const QDateTime& day,
                                               const Calendar& calendar);
    // The day's spoken texts: `before`'s when they say the same.
    static void writeTexts(MonthDaysModel::Day& day, const MonthDaysModel::Day* before);
    [[nodiscard]] MonthDayListRecord readDayList();
    // Whether the shown events listed on `focus` are dayListEvents_.
    [[nodiscard]] bool listsSameEvents(const QDateTime& focus);
    // Tells the views of each record that changed since they last heard.
    void readRecords();
    void readPalettes();
    [[nodiscard]] MonthEdgeStripRecord strip(MonthEdge edge) const;
    // Follows the writer's move when it is no longer the one the views drew.
    void followWriterMove();

    MonthSources reads_;
    MonthActions& actions_;
    // Whether the panel's line was empty at its last change.
    bool inputEmpty_ = true;
    MonthLayout layout_;
    bool laidOut_ = false;
    MonthDaysModel days_;
    MonthDayIndex index_;
    // The rows of the shown days' first events, by event index, made once per index.
    QHash<std::uint32_t, MonthEventRow> rows_;
    // What the views last heard of each record.
    QString originEventID_;
    bool showsFocusRing_ = false;
    MonthAccessCardRecord accessCard_;
    int monthStyle_ = 0;
    MonthDayListRecord dayList_;
    QDateTime dayListDay_;      // the day dayList_ lists
    bool dayListDirty_ = true;  // its calendars changed since, or another style showed
    // The events dayList_ was made from: a reload that leaves the day's events as they were
    // keeps its rows.
    std::vector<CalendarEvent> dayListEvents_;
    int listRow_ = -1;
    MonthPickerRecord picker_;
    MonthConfirmRecord confirm_;
    MonthQuickAddRecord quickAdd_;
    MonthCalendarColors palettes_;
    bool refreshPending_ = false;
    std::optional<MonthWriterMove> drawnMove_;  // the writer's move at the last refresh
    MonthFrameRegistry frames_;
};

}  // namespace velmoran
