// What the panel's own views (root, header, footer, legend) read of the application, in small
// parts that each tell of their own changes: the header, what is open over the panel and the
// legend's calendars, beside the models the panel reads directly (the panel's line and the month
// drag). The panel views' state connects to each part's signal where it reads it; what the panel
// asks of the application is PanelActions'. The month content reads MonthSources instead.
//
//     PanelSources reads{header, open, calendars, input, drag};
//     connect(&reads.open, &PanelSurroundings::openChanged, …);  // a banner or a layer came or
//     went
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "foundation/Motion.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthKey.h"
#include "layout/MonthKeyNav.h"
#include "layout/SpokenTitle.h"

namespace velmoran {

class InputSession;
class MonthDragModel;

// One reading of the header: equal readings show the same.
struct PanelHeading {
    DisplayMode mode = DisplayMode::month;
    HeaderTitleParts title;
    bool titleAnimated = false;      // a month slide is under way: the title cross-fades
    qint64 titleFocusToken = 0;      // each change asks the title button to take the focus
    MonthTransition lastMonthSlide;  // token 0 until the first slide
    bool uses24Hour = false;

    bool operator==(const PanelHeading&) const = default;
};

// The display, the navigation's slide, the title's focus and the clock style.
class PanelHeader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual PanelHeading heading() const = 0;

Q_SIGNALS:
    // The mode, the shown month or week, the slide, the title's focus or the clock style changed.
    void headingChanged();
};

// One reading of what is open over the panel: the pin, the banners and the layers.
struct PanelLayers {
    bool isPinned = false;
    bool legendOpen = false;
    bool writerBanner = false;
    bool automationNotice = false;
    bool calendarAppNotice = false;  // no calendar program was found
    bool monthQuickAddOpen = false;
    bool detailCardShown = false;  // a card the panel shows (not one inside a search answer)
    bool dayListShown = false;     // the day list, unless it shows a row's detail
    bool showsFirstRunLine = false;

    bool operator==(const PanelLayers&) const = default;
};

// The visits, the popovers, the notices, the cards and the month quick add.
class PanelSurroundings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual PanelLayers layers() const = 0;

Q_SIGNALS:
    // A banner, a card, the legend, the month quick add, the pin or the first-run line came or
    // went.
    void openChanged();
};

// A calendar's legend colour in the light and the dark appearance.
struct LegendColors {
    QColor light;
    QColor dark;
    bool operator==(const LegendColors&) const = default;
};

// One reading of the legend's calendars.
struct PanelCalendarList {
    std::vector<CalendarInfo> calendars;
    QSet<QString> hiddenCalendarIDs;
    QHash<QString, LegendColors> legendColors;  // by calendar id; none without a palette

    bool operator==(const PanelCalendarList&) const = default;
};

// The schedule's calendars and the hidden ones.
class PanelCalendars : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual PanelCalendarList calendarList() const = 0;

Q_SIGNALS:
    // The loaded calendars or the hidden ones changed.
    void calendarsChanged();
};

// Every part the panel views read; each outlives the panel views' state.
struct PanelSources {
    PanelHeader& header;
    PanelSurroundings& open;
    PanelCalendars& calendars;
    InputSession& input;  // the panel's line: its text and hashtag completion
    MonthDragModel& drag;
};

}  // namespace velmoran
