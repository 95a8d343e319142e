// The week views' way into the application: the display state, the clock, the shown events
// and the writer's phase, read through WeekViewHooks. The panel views' models own it and hand
// it to the week views' state. What it hands on comes in its Context. Main thread only.
#pragma once

#include <functional>

#include "app/ClockStyleSource.h"
#include "calendar/AppClock.h"
#include "views/week/WeekViewHooks.h"

namespace velmoran {

class AccessState;
class CardFlow;
class DisplayState;
class EventWriter;
class InputSession;
class MonthLink;
class MonthGridMove;
class QuickAddFlow;
class ScheduleModel;
class ScheduleReloads;

class WeekLink final : public WeekViewHooks {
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
        MonthLink& month;
        std::function<void(const QDateTime& day, const QString& via)> openCalendarApp;
    };

    explicit WeekLink(Context context) : context_(std::move(context)) {}

    [[nodiscard]] WeekViewFacts weekViewFacts() const override;
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] SharedEvents shownEvents() const override;
    [[nodiscard]] Scheduler& viewScheduler() const override;
    [[nodiscard]] std::map<QString, CalendarPalette> calendarPalettes() const override;
    [[nodiscard]] QString calendarTitle(const QString& calendarID) const override;
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override;
    [[nodiscard]] std::optional<QString> movingEventID() const override;
    [[nodiscard]] std::optional<WeekActiveMove> activeMove() const override;
    void openEventDetail(const CalendarEvent& event) override;
    void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                       const std::optional<QRectF>& anchor) override;
    [[nodiscard]] std::optional<WeekPlaceholder> placeholder() const override;
    [[nodiscard]] std::optional<WeekMoveConfirm> weekConfirm() const override;
    void answerMoveConfirm(int choice) override;
    void openCalendarApp(const QDateTime& day, const QString& via) override;
    void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                        const std::optional<QRectF>& anchor) override;
    void createDragStep(int dayIndex, bool silent, double startY, double currentY) override;
    void finishCreateDrag() override;
    void beginWeekQuickAdd(int dayIndex, double y) override;
    [[nodiscard]] std::optional<WeekQuickAddDraft> editedDraft() const override;
    bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) override;
    void weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) override;
    void finishMoveDrag() override;
    void cancelMove(const QString& eventID) override;

private:
    Context context_;
};

}  // namespace velmoran
