// The month models' way into the application: what they ask of it (the writer's month moves,
// the quick adds, the cards, the picker and the navigation) as MonthActions, and the parts they
// read as its `sources()`. The month drag model, the month view state and the month keys hold
// both; the application state owns it and hands it over, so they see the parts they work with
// and not the whole state. What it hands on comes in its Context. Main thread only.
#pragma once

#include <functional>

#include "app/MonthSourceLinks.h"
#include "foundation/Journal.h"
#include "layout/MonthActions.h"

namespace velmoran {

// The models and parts the month reads are declared with their links.
class Announcer;
class ScheduleReloads;

class MonthLink final : public MonthActions {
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

    explicit MonthLink(Context context);

    // What the month reads, over the same parts; it lives as long as the object.
    [[nodiscard]] const MonthSources& sources() const { return sources_; }

    // ---- the event writer ----
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                       const Calendar& calendar) override;
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) override;
    void cancelMove(const QString& eventID) override;
    void cancelWriterFlow() override;
    void finishMoveDrag() override;
    void answerMoveConfirm(int choice) override;

    // ---- cards, quick add and navigation ----
    bool dismissDayListAndDetail() override;
    void closeMonthQuickAdd() override;
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell) override;
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override;
    void selectDate(const QDateTime& day) override;
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) override;
    void openEventDetail(const CalendarEvent& event) override;
    void openCalendarApp(const QDateTime& date, const QString& via) override;
    void openCalendarPrivacySettings() override;
    void reloadSchedule(const QString& reason) override;

    // ---- the month picker ----
    void setPicker(const MonthPickerState& picker) override;
    void stepMonthPicker(int by) override;
    void pickMonth(int year, int month) override;
    void closeMonthPicker(const QString& why) override;

    // ---- keyboard focus of the grid ----
    void setMonthKeyFocus(bool focused) override;
    void setMonthListRow(std::optional<int> row) override;

    void journal(const JournalLine& line) override;
    void announceNavigation(const QString& text) override;

private:
    Context context_;
    MonthDisplayLink display_;
    MonthWritingLink writing_;
    MonthSurroundingsLink open_;
    MonthFocusLink focus_;
    MonthSources sources_;
};

}  // namespace velmoran
