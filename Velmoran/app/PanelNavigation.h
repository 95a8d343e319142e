// What the panel's calendar shows and how the user moves it: month and week navigation with
// its slide, the view mode, the selected day, the month-change measurement, the way to the
// settings window and back, and the navigation keys and wheel paging. The month picker and the
// legend are PanelPopovers; the month grid's own move of an event is MonthGridMove.
//
// It owns the month key focus and list row, the month transition and last slide, the month
// change in flight, the frames the views report, the scroll decider and the month to return to
// after the settings. Each state the views read has a change signal. The models and parts it
// reaches come in its Context; the application state owns it. Main thread only.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "calendar/AppClock.h"
#include "detail/DetailModel.h"
#include "foundation/AppShortcut.h"
#include "foundation/Journal.h"
#include "foundation/Motion.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKeyNav.h"
#include "views/panel/PanelActions.h"

class QWheelEvent;

namespace velmoran {

class Announcer;
class DisplayState;
class EventWriter;
class InputSession;
class MonthDragModel;
class PanelPopovers;
class Preferences;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;
class Scheduler;
class SettingsModel;
struct PanelRequests;
struct WindowRequests;

class PanelNavigation final : public QObject {
    Q_OBJECT
    /// The month grid holds the keyboard focus.
    Q_PROPERTY(bool monthKeyFocus READ monthKeyFocus NOTIFY monthKeyFocusChanged)

public:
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

    // Every model and part outlives the object.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        DetailModel& detail;
        EventWriter& writer;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        SettingsModel& settings;
        Preferences& preferences;
        QuickAddFlow& quickAdd;
        ScheduleReloads& reloads;
        PanelPopovers& popovers;
        Scheduler& scheduler;
        AppClock clock;
        Announcer& announcer;
        // Closes the day list and the detail card; false when the card asks first, and `then`
        // runs after the answer.
        std::function<bool(DetailModel::CloseReason reason, std::function<void()> then)>
            dismissCards;
        std::function<bool()> dayListOpen;
        // The panel controller's and the windows' operations, installed later; empty until then.
        const PanelRequests& panelRequests;
        const WindowRequests& windowRequests;
        Journal journal;
    };

    explicit PanelNavigation(Context context, QObject* parent = nullptr);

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
    // Escape drops the list row, else the grid's focus; false with neither.
    bool handleEscape();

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
    void setViewFrame(PanelActions::ViewFrame which, const QRectF& frame);
    QRectF monthScrollArea;
    QRectF titleButtonFrame;
    QRectF legendButtonFrame;
    QRectF resultLineFrame;
    MonthScrollDecider scrollDecider;

Q_SIGNALS:
    void monthKeyFocusChanged();
    void monthListRowChanged();
    void monthTransitionChanged();

private:
    void setMonthTransition(std::optional<MonthTransition> transition);
    void slideIfMoved(bool changes, bool fromDrag, const MonthKey& before);
    // Closes what navigation closes; false when it has to wait for an answer first.
    bool clearForNavigation(const NavigationTarget& target, const QString& via, bool force);
    void journalNavigation(const NavigationTarget& target, const QString& via);
    void journal(const JournalLine& line) const;

    Context context_;
    bool monthKeyFocus_ = false;
    std::optional<int> monthListRow_;
    std::optional<MonthChange> monthChange_;
    std::optional<MonthTransition> monthTransition_;
    MonthTransition lastMonthSlide_;
    qint64 monthTransitionCount_ = 0;
};

}  // namespace velmoran
