// What the panel's own views (root, header, footer, legend) ask of the application: the frames
// they report and the handlers they call. The application implements it; what the views read is
// PanelSources'.
#pragma once

#include <QRectF>
#include <QString>

#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {

class PanelActions {
public:
    virtual ~PanelActions() = default;

    // Plain frames the views report in "panel-content"; writing them updates nothing.
    enum class ViewFrame { titleButton, legendButton, monthScrollArea };
    virtual void setViewFrame(ViewFrame which, const QRectF& frame) = 0;

    virtual void dismissOnBackgroundTap() = 0;
    virtual void toggleMonthPicker(bool viaKeyboard) = 0;
    virtual bool handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                     bool quiet, bool force) = 0;
    virtual void setViewMode(DisplayMode mode) = 0;
    virtual void setPinned(bool on, const QString& via) = 0;
    virtual void openCalendarAppFromFooter() = 0;
    virtual void openSettings(const QString& via) = 0;
    virtual void toggleLegend() = 0;
    // "outside", "esc", "button", "type" or "other".
    virtual void closeLegend(const QString& why) = 0;
    virtual void requestDefaultPanelSize() = 0;
    virtual void acceptCompletion(int index) = 0;
    // Every finished layout pass of the panel.
    virtual void monthChangeRendered() = 0;
    virtual void journal(const JournalLine& line) = 0;
};

}  // namespace velmoran
