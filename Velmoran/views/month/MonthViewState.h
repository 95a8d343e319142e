// The month views' window on the application state: the shown weeks, each day's events and
// marks, and the operations and registry reports the views make, all through MonthAppHooks so
// that the views run over any implementation of it. QML reads `revision` beside each
// question it asks, so every binding is re-asked when the state changes.
//
//     MonthViewState month(app);          // app: the MonthAppHooks of the application state
//     month.refresh();                    // after a change the state made itself
//     month.dayEvents(day)                // the cell's events, all-day first
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "layout/MonthAppHooks.h"
#include "layout/MonthLayout.h"

namespace velmoran {

class MonthViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application state makes the month views' state")
    /// Grows on every change of what the views show.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    /// Grows when only the target of the writer's move changed: the cells' drop marks are
    /// asked again, nothing else.
    Q_PROPERTY(int dropRevision READ dropRevision NOTIFY dropTargetChanged)
    /// The shown weeks: lists of seven days, each {date, day, month, weekday, isInMonth, key}.
    Q_PROPERTY(QVariantList weeks READ weeks NOTIFY monthChanged)
    /// The weekday number (1 Sunday … 7 Saturday) of each column.
    Q_PROPERTY(QList<int> weekdayOrder READ weekdayOrder NOTIFY monthChanged)
    /// The id of the event being moved; empty when none is.
    Q_PROPERTY(QString originEventID READ originEventID NOTIFY changed)
    /// The permission card over the calendar content: {title, body, button, buttonID}; empty
    /// while calendar access and the schedule's load are fine.
    Q_PROPERTY(QVariantMap accessCard READ accessCard NOTIFY changed)
    /// The month style setting: "grid", "dotsList" or "density".
    Q_PROPERTY(QString monthStyle READ monthStyle NOTIFY changed)
    /// The day the list styles show: the selected day, else today or the month's first day.
    Q_PROPERTY(QDateTime focusDay READ focusDay NOTIFY changed)
    /// The day list's row the keyboard is on; −1 for none.
    Q_PROPERTY(int listRow READ listRow NOTIFY changed)
    /// Clock times on the 24-hour clock.
    Q_PROPERTY(bool uses24Hour READ uses24Hour CONSTANT)
    /// The open month picker: {year, focus, showsFocus, showsYears, pageYears, yearText,
    /// canPrevious, canNext}; empty while it is closed.
    Q_PROPERTY(QVariantMap picker READ picker NOTIFY changed)
    /// The keyboard focus ring of the month may show.
    Q_PROPERTY(bool showsFocusRing READ showsFocusRing NOTIFY changed)
    /// The writer's confirmation of a month move while the month is shown: {kind
    /// ("recurring" or "attendees"), body, choices (the MoveConfirm::Choice values in display
    /// order), futureBlocked, futurePending, estimate (the card's height before layout)};
    /// empty otherwise.
    Q_PROPERTY(QVariantMap confirm READ confirm NOTIFY changed)
    /// The floating copy of a lifted row: {title, calendarID, isAllDay, x, y, width, height,
    /// returning}, its top-left at (x, y) in the panel's content space; empty while none floats.
    Q_PROPERTY(QVariantMap floating READ floating NOTIFY dragLayerChanged)
    /// The strip over the area above the grid: {rect, label, pill (its centre), shown}.
    Q_PROPERTY(QVariantMap previousStrip READ previousStrip NOTIFY dragLayerChanged)
    /// The strip over the area below the grid, the same.
    Q_PROPERTY(QVariantMap nextStrip READ nextStrip NOTIFY dragLayerChanged)
    /// The open month quick add as its layer reads it: {cell}, the day cell it began on in
    /// the panel content's coordinates; empty while none is open.
    Q_PROPERTY(QVariantMap quickAdd READ quickAdd NOTIFY changed)

public:
    // `app` outlives the object.
    explicit MonthViewState(MonthAppHooks& app, QObject* parent = nullptr);

    [[nodiscard]] int revision() const { return revision_; }
    [[nodiscard]] int dropRevision() const { return dropRevision_; }
    [[nodiscard]] QVariantList weeks() const { return weeks_; }
    [[nodiscard]] QList<int> weekdayOrder() const;
    [[nodiscard]] QString originEventID() const;
    [[nodiscard]] bool showsFocusRing() const;
    [[nodiscard]] QVariantMap accessCard() const;
    [[nodiscard]] QString monthStyle() const;
    [[nodiscard]] QDateTime focusDay() const { return app_.selectDay(); }
    [[nodiscard]] int listRow() const { return app_.monthListRow().value_or(-1); }
    [[nodiscard]] bool uses24Hour() const;
    [[nodiscard]] QVariantMap picker() const;
    [[nodiscard]] QVariantMap confirm() const;
    [[nodiscard]] QVariantMap floating() const;
    [[nodiscard]] QVariantMap previousStrip() const { return strip(MonthEdge::previous); }
    [[nodiscard]] QVariantMap nextStrip() const { return strip(MonthEdge::next); }

    // ---- the grid's drag gesture ----
    // Every change of a drag, the press included; points in the panel's content space. The
    // views are asked again when the writer's move changed with it, so that the drop target
    // follows the pointer.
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
    [[nodiscard]] QVariantMap quickAdd() const;
    // The card's top-left beside `cell` for a card of `size` (see monthQuickAddOrigin).
    Q_INVOKABLE QPointF quickAddOrigin(const QRectF& cell, const QRectF& grid, const QRectF& inner,
                                       const QSizeF& size) const;

    // Re-reads the state; the month's signals fire only when the shown layout changed.
    Q_INVOKABLE void refresh();
    // The same once control returns to the event loop, however often it is asked for.
    void refreshSoon();

    // ---- one day ----
    // The day's events in display order, each {id, title, isAllDay, calendarID, label,
    // blockReason}: `title` is the shown title, `label` the grid row's spoken text. At most
    // `limit` of them when it is not negative.
    Q_INVOKABLE QVariantList dayEvents(const QDateTime& day, int limit = -1);
    // The same for the day list, each with the row's `time`, `tooltip` and `listLabel` too.
    Q_INVOKABLE QVariantList dayListEvents(const QDateTime& day);
    Q_INVOKABLE int dayEventCount(const QDateTime& day);
    Q_INVOKABLE bool isToday(const QDateTime& day) const;
    Q_INVOKABLE bool isSelected(const QDateTime& day) const;
    Q_INVOKABLE bool isInRange(const QDateTime& day) const;
    Q_INVOKABLE bool isDropTarget(const QDateTime& day) const;
    Q_INVOKABLE QString dayKey(const QDateTime& day) const;
    // The calendar's colours for the appearance: {dot, fill, text, legend}; empty without a
    // palette.
    Q_INVOKABLE QVariantMap palette(const QString& calendarID, bool dark) const;

    // Everything a grid cell shows of its day, asked at once: {count, events (at most
    // `slotCount`, as dayEvents), isSelected, label, value, isToday, inRange}. The drop mark is
    // asked apart (isDropTarget), since a drag step changes it alone.
    Q_INVOKABLE QVariantMap dayCell(const QVariantMap& day, int slotCount);

    // ---- texts ----
    Q_INVOKABLE QString dayNumberText(const QVariantMap& day) const;
    Q_INVOKABLE QString dayCellLabel(const QVariantMap& day, int count) const;
    Q_INVOKABLE QString dayCellValue(const QVariantMap& day) const;
    Q_INVOKABLE QString moreText(int hidden, int slotCount) const;
    Q_INVOKABLE QString moreLabel(const QString& text) const;
    Q_INVOKABLE QString weekdayName(int weekday) const;
    Q_INVOKABLE QString weekdayLabel(int weekday) const;
    Q_INVOKABLE QString eventTooltip(int blockReason) const;
    Q_INVOKABLE int eventSlots(double height) const;

    // ---- the list styles ----
    // Whether the list area of `height` points uses compact rows.
    Q_INVOKABLE bool listIsCompact(const QString& style, double height) const;
    Q_INVOKABLE double listCalendarHeight(const QString& style, bool compact) const;
    // {rowHeight, rowSpacing, daySpacing} of the mini calendar.
    Q_INVOKABLE QVariantMap miniRows(const QString& style, bool compact) const;
    Q_INVOKABLE int densityLevel(const QVariantMap& day, int count) const;
    Q_INVOKABLE double densityOpacity(int level, bool dark, bool increasedContrast) const;
    Q_INVOKABLE bool isFocusDay(const QDateTime& day) const { return day == focusDay(); }
    Q_INVOKABLE QString miniDayLabel(const QVariantMap& day, int count) const;
    Q_INVOKABLE QString dayListHeader(const QDateTime& day) const;

    // ---- what the views do ----
    Q_INVOKABLE void setVisibleSlots(int slotCount);
    // A click on a day: with `doubleClick` a quick add over the cell's frame, else a
    // selection.
    Q_INVOKABLE void dayClicked(const QDateTime& day, const QRectF& frame, bool doubleClick);
    Q_INVOKABLE void selectDate(const QDateTime& day);
    // The day list of the day, anchored at `anchor` unless it has no area.
    Q_INVOKABLE void openDayList(const QDateTime& day, const QRectF& anchor);
    Q_INVOKABLE void openEvent(const QString& eventID);
    // The permission card's steps.
    Q_INVOKABLE void openPrivacySettings();
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE double permissionCardWidth(double available) const;

    // ---- the month picker ----
    Q_INVOKABLE void stepPicker(int by);
    Q_INVOKABLE void toggleYears();
    Q_INVOKABLE void chooseYear(int year);
    Q_INVOKABLE void pickMonth(int month);
    Q_INVOKABLE void closePicker(const QString& why);
    // A month cell: {current, thisMonth, focused, label, value}.
    Q_INVOKABLE QVariantMap pickerCell(int month) const;

    // ---- the month drag registry ----
    Q_INVOKABLE QString newToken() const;
    Q_INVOKABLE void reportCellFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void reportCell(const QString& token, const QDateTime& day);
    Q_INVOKABLE void removeCell(const QString& token);
    Q_INVOKABLE void reportRowFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void reportRow(const QString& token, const QString& eventID, const QDateTime& day);
    Q_INVOKABLE void removeRow(const QString& token);
    Q_INVOKABLE void reportMoreFrame(const QString& token, const QRectF& frame);
    Q_INVOKABLE void removeMore(const QString& token);

Q_SIGNALS:
    void changed();
    void monthChanged();
    void dragLayerChanged();
    void dropTargetChanged();

private:
    [[nodiscard]] const std::vector<CalendarEvent>& eventsOn(const QDateTime& day);
    [[nodiscard]] const CalendarEvent* findEvent(const QString& eventID);
    [[nodiscard]] QVariantList eventMaps(const QDateTime& day, int limit, bool listTexts);
    // Reads the shown events and their spans once per revision.
    void readShown();
    [[nodiscard]] MonthKey shownKey() const;
    [[nodiscard]] QVariantMap strip(MonthEdge edge) const;
    // Asks the views again when the writer's move is no longer the one they drew.
    void followWriterMove();

    MonthAppHooks& app_;
    int revision_ = 0;
    int dropRevision_ = 0;
    MonthLayout layout_;
    QVariantList weeks_;
    // The shown events and each asked day's part of them, for the current revision.
    std::vector<CalendarEvent> shown_;
    std::vector<EventSpan> spans_;  // of shown_, index for index
    bool shownRead_ = false;
    QHash<qint64, std::vector<CalendarEvent>> days_;
    QHash<QString, std::size_t> byID_;    // index into shown_ by event id
    std::optional<EventDayOrder> order_;  // of the calendar at the last refresh
    bool refreshPending_ = false;
    std::optional<MonthWriterMove> drawnMove_;  // the writer's move at the last refresh
};

}  // namespace velmoran
