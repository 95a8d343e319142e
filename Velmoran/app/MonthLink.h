// The month models' way into the application: the display state, the writer's month moves, the
// quick adds, the cards and the navigation, read and called through MonthAppHooks. The month
// drag model, the month view state and the month keys hold it; the application state owns it
// and hands it over, so they see the parts they work with and not the whole state. What it
// hands on comes in its Context. Main thread only.
#pragma once

#include <functional>

#include "layout/MonthAppHooks.h"

namespace velmoran {

class Announcer;
class CardFlow;
class DetailModel;
class DisplayState;
class EventWriter;
class MonthGridMove;
class PanelNavigation;
class PanelPopovers;
class QuickAddFlow;
class ScheduleReloads;
class SettingsModel;

class MonthLink final : public MonthAppHooks {
public:
    // Every model and part outlives the object.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        AccessState& access;
        EventWriter& writer;
        DetailModel& detail;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        SettingsModel& settings;
        QuickAddFlow& quickAdd;
        PanelNavigation& navigation;
        PanelPopovers& popovers;
        MonthGridMove& gridMove;
        CardFlow& cards;
        ScheduleReloads& reloads;
        Announcer& announcer;
        std::function<void(const QDateTime& date, const QString& via)> openCalendarApp;
        std::function<void()> openCalendarPrivacySettings;
        Journal journal;
    };

    explicit MonthLink(Context context) : context_(std::move(context)) {}

    // ---- the display state ----
    [[nodiscard]] DisplayMode displayMode() const override;
    [[nodiscard]] const MonthLayout& shownMonth() const override;
    [[nodiscard]] Calendar calendar() const override;
    [[nodiscard]] std::optional<QDateTime> selectedDate() const override;
    [[nodiscard]] QDateTime selectDay() const override;
    [[nodiscard]] MonthKey visibleMonthKey() const override;
    [[nodiscard]] QDateTime displayToday() const override;
    [[nodiscard]] bool isInMonthRange(const QDateTime& day) const override;

    // ---- models and settings ----
    [[nodiscard]] ScheduleModel& schedule() const override;
    [[nodiscard]] AccessState& access() const override;
    [[nodiscard]] InputSession& panelInput() const override;
    [[nodiscard]] MonthDragModel& monthDrag() const override;
    [[nodiscard]] MonthStyle monthStyle() const override;
    [[nodiscard]] MonthKeyMode monthKeyMode() const override;

    // ---- the event writer ----
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override;
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                       const Calendar& calendar) override;
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) override;
    void cancelMove(const QString& eventID) override;
    void cancelWriterFlow() override;
    [[nodiscard]] std::optional<MonthWriterMove> writerMove() const override;
    [[nodiscard]] bool writerEditing() const override;
    [[nodiscard]] bool savingMonthQuickAdd() const override;
    [[nodiscard]] SharedEvents shownEvents() const override;

    // ---- what else is open ----
    [[nodiscard]] bool pickerOpen() const override;
    [[nodiscard]] bool detailCardOpen() const override;
    [[nodiscard]] bool dayListOpen() const override;
    [[nodiscard]] bool searchDetailShown() const override;
    [[nodiscard]] bool monthQuickAddOpen() const override;
    [[nodiscard]] std::optional<QRectF> monthQuickAddCell() const override;
    [[nodiscard]] bool legendOpen() const override;
    [[nodiscard]] bool quickAddHasInput() const override;

    // ---- operations ----
    bool dismissDayListAndDetail() override;
    void closeMonthQuickAdd() override;
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell) override;
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override;
    void finishMoveDrag() override;
    [[nodiscard]] std::optional<MonthMoveAsk> moveAsk() const override;
    void answerMoveConfirm(int choice) override;
    void openCalendarApp(const QDateTime& date, const QString& via) override;
    void selectDate(const QDateTime& day) override;
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) override;
    [[nodiscard]] std::optional<MonthPickerState> monthPicker() const override;
    void setPicker(const MonthPickerState& picker) override;
    void stepMonthPicker(int by) override;
    void pickMonth(int year, int month) override;
    void closeMonthPicker(const QString& why) override;
    void openCalendarPrivacySettings() override;
    void reloadSchedule(const QString& reason) override;
    void openEventDetail(const CalendarEvent& event) override;

    // ---- keyboard focus of the grid ----
    [[nodiscard]] bool monthKeyFocus() const override;
    void setMonthKeyFocus(bool focused) override;
    [[nodiscard]] std::optional<int> monthListRow() const override;
    void setMonthListRow(std::optional<int> row) override;

    void journal(const JournalLine& line) override;
    void announceNavigation(const QString& text) override;

private:
    Context context_;
};

}  // namespace velmoran
