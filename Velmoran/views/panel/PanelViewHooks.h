// What the panel's own views (root, header, footer, legend) read of the application state
// and the handlers they call: the application state implements it, the panel views' state
// wraps it. The month content reads the state through MonthSources instead.
#pragma once

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "foundation/Journal.h"
#include "foundation/Motion.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKey.h"
#include "layout/MonthKeyNav.h"
#include "layout/SpokenTitle.h"

namespace velmoran {

class MonthDragModel;

// A calendar's legend colour in the light and the dark appearance.
struct LegendColors {
    QColor light;
    QColor dark;
    bool operator==(const LegendColors&) const = default;
};

// One reading of everything the panel views show; equal readings show the same.
struct PanelViewFacts {
    DisplayMode mode = DisplayMode::month;
    HeaderTitleParts title;
    bool titleAnimated = false;      // a month slide is under way: the title cross-fades
    qint64 titleFocusToken = 0;      // each change asks the title button to take the focus
    MonthTransition lastMonthSlide;  // token 0 until the first slide
    bool uses24Hour = false;
    bool isPinned = false;
    bool legendOpen = false;
    bool writerBanner = false;
    bool automationNotice = false;
    bool calendarAppNotice = false;  // no calendar program was found
    bool monthQuickAddOpen = false;
    bool detailCardShown = false;  // a card the panel shows (not one inside a search answer)
    bool dayListShown = false;     // the day list, unless it shows a row's detail
    std::optional<MonthEdge> dragEdge;
    std::vector<CalendarInfo> calendars;
    QSet<QString> hiddenCalendarIDs;
    QHash<QString, LegendColors> legendColors;  // by calendar id; none without a palette
    bool showsFirstRunLine = false;
    QString inputText;
    std::optional<qsizetype> completionLocation;  // start of the hashtag being completed
    std::vector<CalendarInfo> completionCandidates;
    int completionSelected = 0;
    QString completionTyped;  // what follows the "#"

    bool operator==(const PanelViewFacts&) const = default;
};

class PanelViewHooks {
public:
    virtual ~PanelViewHooks() = default;

    [[nodiscard]] virtual PanelViewFacts panelViewFacts() const = 0;
    [[nodiscard]] virtual MonthDragModel& monthDrag() const = 0;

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
