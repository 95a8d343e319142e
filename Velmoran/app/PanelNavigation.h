// What the panel's calendar shows and how the user moves it: month and week navigation with
// its slide, the view mode, the selected day, the month-change measurement, the way to the
// settings window and back, the navigation keys and wheel paging, the month picker, the
// legend and the month grid's own move of an event.
//
// It owns the picker, the legend's open state, the month key focus and list row, the title
// focus token, the month transition and last slide, the month change in flight, the frames the
// views report, the scroll decider and the month to return to after the settings. Each state
// the views read has a change signal. It reaches the other models through the application
// state, which owns it. Main thread only.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/AppShortcut.h"
#include "foundation/Motion.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKeyNav.h"
#include "views/panel/PanelViewHooks.h"

class QWheelEvent;

namespace velmoran {

class AppState;

class PanelNavigation final : public QObject {
    Q_OBJECT
    /// The legend's popover is open.
    Q_PROPERTY(bool legendOpen READ legendOpen NOTIFY legendOpenChanged)
    /// The month grid holds the keyboard focus.
    Q_PROPERTY(bool monthKeyFocus READ monthKeyFocus NOTIFY monthKeyFocusChanged)
    /// Raised when the title button takes the focus back from a closed picker.
    Q_PROPERTY(qint64 titleFocusToken READ titleFocusToken NOTIFY titleFocusTokenChanged)

public:
    enum class PickerCloseReason { pick, esc, outside, type, today, other };
    enum class LegendCloseReason { outside, esc, button, type, other };
    // One month-change measurement in flight.
    struct MonthChange {
        std::chrono::milliseconds start{0};  // the scheduler's monotonic now
        QString reason;
    };
    struct NavigationBlockers {
        bool pickerOpen = false;
        bool dragging = false;
        bool confirmingMove = false;
        bool detailConfirming = false;
        bool editingQuickAdd = false;
    };

    // `app` owns the object and outlives it.
    explicit PanelNavigation(AppState& app, QObject* parent = nullptr);

    // ---- month and week navigation, the view mode and the selected day ----
    bool handleNavigationKey(const NavigationTarget& target, const QString& via, bool fromDrag,
                             bool force);
    void setViewMode(DisplayMode mode);
    void selectDate(const QDateTime& day);
    // Closes the panel and the floating input, then opens the settings window.
    void openSettings(const QString& via);
    // The settings window closed: a panel that showed a month shows it again.
    void returnToSettingsMonth();
    std::optional<MonthKey> settingsReturnMonth;

    // ---- the month grid's keyboard focus and list row ----
    [[nodiscard]] bool monthKeyFocus() const { return monthKeyFocus_; }
    void setMonthKeyFocus(bool focused);
    [[nodiscard]] std::optional<int> monthListRow() const { return monthListRow_; }
    void setMonthListRow(std::optional<int> row);
    // Drops the list row unless the grid holds the focus.
    void clearMonthListRow();

    // ---- the month-change measurement and the slide ----
    void beginMonthChange(const QString& reason);
    // Every finished layout pass of the panel.
    void monthChangeRendered();
    [[nodiscard]] const std::optional<MonthChange>& monthChange() const { return monthChange_; }
    [[nodiscard]] const std::optional<MonthTransition>& monthTransition() const {
        return monthTransition_;
    }
    [[nodiscard]] const MonthTransition& lastMonthSlide() const { return lastMonthSlide_; }
    [[nodiscard]] qint64 monthTransitionCount() const { return monthTransitionCount_; }
    [[nodiscard]] qint64 titleFocusToken() const { return titleFocusToken_; }

    // ---- the panel's navigation keys and wheel ----
    [[nodiscard]] bool isDragActive() const;
    [[nodiscard]] bool hasOpenOverlay() const;
    [[nodiscard]] NavigationBlockers navigationBlockers() const;
    bool handleNavigationShortcut(AppShortcut shortcut);
    // A scroll sample at a point of the panel; whether it paged.
    bool handleScroll(const ScrollSample& sample, const QPointF& point);
    // The panel's key handler after its own shortcuts: previous, next and today.
    bool handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                  Qt::KeyboardModifiers modifiers);
    bool handlePanelWheel(const QWheelEvent& event, const QPointF& point);
    // Reported by the views, in panel coordinates.
    void setViewFrame(PanelViewHooks::ViewFrame which, const QRectF& frame);
    QRectF monthScrollArea;
    QRectF titleButtonFrame;
    QRectF legendButtonFrame;
    QRectF resultLineFrame;
    MonthScrollDecider scrollDecider;

    // ---- the month picker and the legend ----
    [[nodiscard]] const std::optional<MonthPickerState>& picker() const { return picker_; }
    // Replaces an open picker's state; none opens here.
    void setPicker(const MonthPickerState& picker);
    void toggleMonthPicker(bool viaKeyboard);
    void stepMonthPicker(int pages);
    void pickMonth(int year, int month);
    void closeMonthPicker(PickerCloseReason why);
    // By the reason's journal text; an unknown one is `other`.
    void closeMonthPicker(const QString& why);
    // `keyCode` by position, as monthKeyPress reads it.
    bool handlePickerKey(quint16 keyCode, Qt::KeyboardModifiers modifiers);
    [[nodiscard]] bool legendOpen() const { return legendOpen_; }
    void toggleLegend();
    void closeLegend(LegendCloseReason why);
    void closeLegend(const QString& why);
    // The panel closed: the picker and the legend do not outlive its visit.
    void panelClosed();

    // ---- the month grid's move of an event, through the writer ----
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const;
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day, const Calendar& calendar);
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar);
    void cancelMove(const QString& eventID);

Q_SIGNALS:
    void legendOpenChanged();
    void pickerChanged();
    void monthKeyFocusChanged();
    void monthListRowChanged();
    void titleFocusTokenChanged();
    void monthTransitionChanged();

private:
    void setLegendOpen(bool open);
    void setPickerValue(std::optional<MonthPickerState> picker);
    void setMonthTransition(std::optional<MonthTransition> transition);
    void slideIfMoved(bool changes, bool fromDrag, const MonthKey& before);
    // Closes what navigation closes; false when it has to wait for an answer first.
    bool clearForNavigation(const NavigationTarget& target, const QString& via, bool force);
    void journalNavigation(const NavigationTarget& target, const QString& via);

    AppState& app_;
    bool legendOpen_ = false;
    bool monthKeyFocus_ = false;
    std::optional<int> monthListRow_;
    std::optional<MonthChange> monthChange_;
    std::optional<MonthTransition> monthTransition_;
    MonthTransition lastMonthSlide_;
    qint64 monthTransitionCount_ = 0;
    std::optional<MonthPickerState> picker_;
    qint64 titleFocusToken_ = 0;
};

}  // namespace velmoran
