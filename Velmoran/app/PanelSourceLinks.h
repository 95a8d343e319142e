// The parts the panel's own views read, over the application's models: each reads its models
// and passes their change signals on as its own, so that what the panel reads and what tells it
// of a change sit side by side. PanelViewLink owns them and hands them to the panel views' state
// as one PanelSources. Main thread only.
#pragma once

#include "app/ClockStyleSource.h"
#include "views/panel/PanelSources.h"

namespace velmoran {

class AccessState;
class CardFlow;
class DetailModel;
class DisplayState;
class EventWriter;
class PanelNavigation;
class PanelPopovers;
class PanelVisits;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;
class SettingsModel;

// The display, the navigation's slide, the title's focus and the clock style. Every part outlives
// the object.
class PanelHeaderLink final : public PanelHeader {
public:
    struct Parts {
        DisplayState& display;
        PanelNavigation& navigation;
        PanelPopovers& popovers;
        ClockStyleSource clockStyle;
    };

    explicit PanelHeaderLink(Parts parts);

    [[nodiscard]] PanelHeading heading() const override;

private:
    Parts parts_;
};

// The visits, the popovers, the notices, the cards and the month quick add. Every part outlives
// the object.
class PanelSurroundingsLink final : public PanelSurroundings {
public:
    struct Parts {
        PanelVisits& visits;
        PanelPopovers& popovers;
        ScheduleReloads& reloads;  // which banner shows
        EventWriter& writer;
        AccessState& access;
        ScheduleModel& schedule;
        DetailModel& detail;
        CardFlow& cards;
        QuickAddFlow& quickAdd;
    };

    explicit PanelSurroundingsLink(Parts parts);

    [[nodiscard]] PanelLayers layers() const override;

private:
    Parts parts_;
};

// The schedule's calendars and the settings' hidden ones. Both models outlive the object.
class PanelCalendarsLink final : public PanelCalendars {
public:
    PanelCalendarsLink(ScheduleModel& schedule, SettingsModel& settings);

    [[nodiscard]] PanelCalendarList calendarList() const override;

private:
    ScheduleModel& schedule_;
    SettingsModel& settings_;
};

}  // namespace velmoran
