// The panel's own views' way into the application (root, header, footer, legend): what they
// ask of it as PanelActions, and the parts they read as its `sources()`. The panel views' state
// holds both; the application state owns it and hands it over. What it hands on comes in its
// Context. Main thread only.
#pragma once

#include <functional>

#include "app/PanelSourceLinks.h"
#include "views/panel/PanelActions.h"
#include "windows/PanelAppHooks.h"

namespace velmoran {

// The models and parts the panel reads are declared with their links.
class InputSession;
class MonthDragModel;

class PanelViewLink final : public PanelActions {
public:
    // Every model and part outlives the object, and so do the panel's requests.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        AccessState& access;
        EventWriter& writer;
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

    explicit PanelViewLink(Context context);

    // What the panel views read, over the same parts; it lives as long as the object.
    [[nodiscard]] const PanelSources& sources() const { return sources_; }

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
    PanelHeaderLink header_;
    PanelSurroundingsLink open_;
    PanelCalendarsLink calendars_;
    PanelSources sources_;
};

}  // namespace velmoran
