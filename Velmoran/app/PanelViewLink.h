// The panel's own views' way into the application (root, header, footer, legend): one reading
// of what they show and the handlers they call, through PanelViewHooks. The panel view state
// holds it; the application state owns it and hands it over. What it hands on comes in its
// Context. Main thread only.
#pragma once

#include <functional>

#include "app/ClockStyleSource.h"
#include "views/panel/PanelViewHooks.h"
#include "windows/PanelAppHooks.h"

namespace velmoran {

class CardFlow;
class DetailModel;
class DisplayState;
class InputSession;
class PanelNavigation;
class PanelPopovers;
class PanelVisits;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;
class SettingsModel;

class PanelViewLink final : public PanelViewHooks {
public:
    // Every model and part outlives the object, and so do the panel's requests.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        DetailModel& detail;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        SettingsModel& settings;
        PanelNavigation& navigation;
        PanelPopovers& popovers;
        ScheduleReloads& reloads;
        QuickAddFlow& quickAdd;
        CardFlow& cards;
        PanelVisits& visits;
        ClockStyleSource clockStyle;
        const PanelRequests& panelRequests;
        std::function<void(const QDateTime& day, const QString& source)> openCalendarAppOnDay;
        Journal journal;
    };

    explicit PanelViewLink(Context context) : context_(std::move(context)) {}

    [[nodiscard]] PanelViewFacts panelViewFacts() const override;
    [[nodiscard]] MonthDragModel& monthDrag() const override;
    void setViewFrame(ViewFrame which, const QRectF& frame) override;
    void dismissOnBackgroundTap() override;
    void toggleMonthPicker(bool viaKeyboard) override;
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override;
    void setViewMode(DisplayMode mode) override;
    void setPinned(bool on, const QString& via) override;
    void openCalendarAppFromFooter() override;
    void openSettings(const QString& via) override;
    void toggleLegend() override;
    void closeLegend(const QString& why) override;
    void requestDefaultPanelSize() override;
    void acceptCompletion(int index) override;
    void monthChangeRendered() override;
    void journal(const JournalLine& line) override;

private:
    Context context_;
};

}  // namespace velmoran
