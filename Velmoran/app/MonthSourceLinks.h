// The parts the month reads, over the application's models: each reads its models and
// passes their change signals on as its own, so that what the month reads and what tells it
// of a change sit side by side. MonthLink owns them and hands them to the month as one
// MonthSources. Main thread only.
#pragma once

#include "layout/MonthSources.h"

namespace velmoran {

class CardFlow;
class DetailModel;
class DisplayState;
class EventWriter;
class MonthGridMove;
class PanelNavigation;
class PanelPopovers;
class QuickAddFlow;
class SettingsModel;

// The display state and the month's settings. Both models outlive the object.
class MonthDisplayLink final : public MonthDisplay {
public:
    MonthDisplayLink(DisplayState& display, SettingsModel& settings);

    [[nodiscard]] DisplayMode displayMode() const override;
    [[nodiscard]] const MonthLayout& shownMonth() const override;
    [[nodiscard]] Calendar calendar() const override;
    [[nodiscard]] std::optional<QDateTime> selectedDate() const override;
    [[nodiscard]] QDateTime selectDay() const override;
    [[nodiscard]] MonthKey visibleMonthKey() const override;
    [[nodiscard]] QDateTime displayToday() const override;
    [[nodiscard]] MonthStyle monthStyle() const override;
    [[nodiscard]] MonthKeyMode monthKeyMode() const override;

private:
    DisplayState& display_;
    SettingsModel& settings_;
};

// The event writer and the quick adds it saves. Every part outlives the object.
class MonthWritingLink final : public MonthWriting {
public:
    MonthWritingLink(EventWriter& writer, ScheduleModel& schedule, MonthGridMove& gridMove,
                     QuickAddFlow& quickAdd);

    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override;
    [[nodiscard]] std::optional<MonthWriterMove> writerMove() const override;
    [[nodiscard]] std::optional<MonthMoveAsk> moveAsk() const override;
    [[nodiscard]] bool writerEditing() const override;
    [[nodiscard]] bool savingMonthQuickAdd() const override;
    [[nodiscard]] SharedEvents shownEvents() const override;

private:
    EventWriter& writer_;
    ScheduleModel& schedule_;
    MonthGridMove& gridMove_;
    QuickAddFlow& quickAdd_;
};

// The cards, the popovers and the month quick add. Every part outlives the object.
class MonthSurroundingsLink final : public MonthSurroundings {
public:
    struct Parts {
        DisplayState& display;  // the calendar a quick add's days are counted in
        DetailModel& detail;
        CardFlow& cards;
        PanelPopovers& popovers;
        QuickAddFlow& quickAdd;
    };

    explicit MonthSurroundingsLink(Parts parts);

    [[nodiscard]] bool detailCardOpen() const override;
    [[nodiscard]] bool dayListOpen() const override;
    [[nodiscard]] bool searchDetailShown() const override;
    [[nodiscard]] bool legendOpen() const override;
    [[nodiscard]] bool pickerOpen() const override;
    [[nodiscard]] std::optional<MonthPickerState> monthPicker() const override;
    [[nodiscard]] bool monthQuickAddOpen() const override;
    [[nodiscard]] std::optional<QRectF> monthQuickAddCell() const override;
    [[nodiscard]] std::optional<MonthRange> monthQuickAddSpan() const override;
    [[nodiscard]] bool quickAddHasInput() const override;

private:
    Parts parts_;
};

// The grid's keyboard focus, as the navigation keeps it, which outlives the object.
class MonthFocusLink final : public MonthFocus {
public:
    explicit MonthFocusLink(PanelNavigation& navigation);

    [[nodiscard]] bool monthKeyFocus() const override;
    [[nodiscard]] std::optional<int> monthListRow() const override;

private:
    PanelNavigation& navigation_;
};

}  // namespace velmoran
