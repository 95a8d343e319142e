// The panel's own views' way into the application (root, header, footer, legend): one reading
// of what they show and the handlers they call, through PanelViewHooks. The panel view state
// holds it; the application state owns it and hands it over. Main thread only.
#pragma once

#include "views/panel/PanelViewHooks.h"

namespace velmoran {

class AppState;

class PanelViewLink final : public PanelViewHooks {
public:
    // `app` owns the object and outlives it.
    explicit PanelViewLink(AppState& app) : app_(app) {}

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
    AppState& app_;
};

}  // namespace velmoran
