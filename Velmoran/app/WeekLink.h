// The week views' way into the application: what they ask of it (the cards, the move
// confirmation, the writer's drags) as WeekActions, and the parts they read (the display
// state, the clock, the shown events and the writer's phase) as its `sources()`. The panel
// views' models own it and hand both to the week views' state. What it hands on comes in its
// Context. Main thread only.
#pragma once

#include <functional>

#include "app/ClockStyleSource.h"
#include "app/WeekSourceLinks.h"
#include "calendar/AppClock.h"
#include "views/week/WeekActions.h"

namespace velmoran {

class AccessState;
class CardFlow;
class DisplayState;
class EventWriter;
class InputSession;
class MonthActions;
class MonthGridMove;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;

class WeekLink final : public WeekActions {
public:
    // Every model and part outlives the object.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        AccessState& access;
        EventWriter& writer;
        InputSession& panelInput;
        AppClock clock;
        Scheduler& scheduler;
        ClockStyleSource clockStyle;
        MonthGridMove& gridMove;
        CardFlow& cards;
        QuickAddFlow& quickAdd;
        ScheduleReloads& reloads;
        // The week answers a move's confirmation and drops a move the month's way.
        MonthActions& month;
        std::function<void(const QDateTime& day, const QString& via)> openCalendarApp;
    };

    explicit WeekLink(Context context);

    // What the week reads, over the same parts; it lives as long as the object.
    [[nodiscard]] const WeekSources& sources() const { return sources_; }

    void openEventDetail(const CalendarEvent& event) override;
    void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                       const std::optional<QRectF>& anchor) override;
    void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                        const std::optional<QRectF>& anchor) override;
    void answerMoveConfirm(int choice) override;
    void openCalendarApp(const QDateTime& day, const QString& via) override;
    void createDragStep(int dayIndex, bool silent, double startY, double currentY) override;
    void finishCreateDrag() override;
    void beginWeekQuickAdd(int dayIndex, double y) override;
    bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) override;
    void weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) override;
    void finishMoveDrag() override;
    void cancelMove(const QString& eventID) override;

private:
    Context context_;
    WeekDisplayLink display_;
    WeekScheduleLink schedule_;
    WeekWritingLink writing_;
    WeekSources sources_;
};

}  // namespace velmoran
