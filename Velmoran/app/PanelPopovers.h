// The panel's two popovers: the month picker and the calendars' legend. Each opens over the
// month, closes with a reason it journals, and does not outlive the panel's visit.
//
// It owns the picker, the legend's open state and the title focus token raised when a picker
// opened by keyboard closes. The models it reads come in its Context, with closures for the
// cards' close and the navigation a pick ends in; the application state owns it. Main thread
// only.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "detail/DetailModel.h"
#include "foundation/Journal.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {

class DisplayState;
class EventWriter;
class InputSession;
class MonthDragModel;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;

class PanelPopovers final : public QObject {
    Q_OBJECT
    /// The legend's popover is open.
    Q_PROPERTY(bool legendOpen READ legendOpen NOTIFY legendOpenChanged)
    /// Raised when the title button takes the focus back from a closed picker.
    Q_PROPERTY(qint64 titleFocusToken READ titleFocusToken NOTIFY titleFocusTokenChanged)

public:
    enum class PickerCloseReason { pick, esc, outside, type, today, other };
    enum class LegendCloseReason { outside, esc, button, type, other };

    // Every model and part outlives the object.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        EventWriter& writer;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        QuickAddFlow& quickAdd;
        ScheduleReloads& reloads;
        // Closes the day list and the detail card; false when the card asks first, and `then`
        // runs after the answer.
        std::function<bool(DetailModel::CloseReason reason, std::function<void()> then)>
            dismissCards;
        // Shows the picked month, as the navigation does for the picker.
        std::function<void(const MonthKey& month)> showMonth;
        Journal journal;
    };

    explicit PanelPopovers(Context context, QObject* parent = nullptr);

    // ---- the month picker ----
    [[nodiscard]] const std::optional<MonthPickerState>& picker() const { return picker_; }
    // Replaces an open picker's state; none opens here.
    void setPicker(const MonthPickerState& picker);
    void toggleMonthPicker(bool viaKeyboard);
    void stepMonthPicker(int pages);
    // By whole years within the picker's range, as the previous and next shortcuts do.
    void shiftPickerYear(int years);
    void pickMonth(int year, int month);
    void closeMonthPicker(PickerCloseReason why);
    // By the reason's journal text; an unknown one is `other`.
    void closeMonthPicker(const QString& why);
    // `keyCode` by position, as monthKeyPress reads it.
    bool handlePickerKey(quint16 keyCode, Qt::KeyboardModifiers modifiers);
    [[nodiscard]] qint64 titleFocusToken() const { return titleFocusToken_; }

    // ---- the legend ----
    [[nodiscard]] bool legendOpen() const { return legendOpen_; }
    void toggleLegend();
    void closeLegend(LegendCloseReason why);
    void closeLegend(const QString& why);

    // Escape closes the legend, else the picker; false when neither is open.
    bool handleEscape();
    // The panel closed: the picker and the legend do not outlive its visit.
    void panelClosed();

Q_SIGNALS:
    void legendOpenChanged();
    void pickerChanged();
    void titleFocusTokenChanged();

private:
    void setLegendOpen(bool open);
    void setPickerValue(std::optional<MonthPickerState> picker);
    [[nodiscard]] bool isDragActive() const;
    void journal(const JournalLine& line) const;

    Context context_;
    bool legendOpen_ = false;
    std::optional<MonthPickerState> picker_;
    qint64 titleFocusToken_ = 0;
};

}  // namespace velmoran
