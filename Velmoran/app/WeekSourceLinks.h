// The parts the week reads, over the application's models: each reads its models and passes
// their change signals on as its own, so that what the week reads and what tells it of a
// change sit side by side. WeekLink owns them and hands them to the week as one WeekSources.
// Main thread only.
#pragma once

#include "app/ClockStyleSource.h"
#include "calendar/AppClock.h"
#include "views/week/WeekSources.h"

namespace velmoran {

class DisplayState;
class EventWriter;
class MonthGridMove;
class ScheduleModel;

// The display state, the clock and the clock style. Every part outlives the object.
class WeekDisplayLink final : public WeekDisplay {
public:
    struct Parts {
        DisplayState& display;
        EventWriter& writer;  // its drafts and confirmations lock the timeline
        AppClock clock;
        Scheduler& scheduler;
        ClockStyleSource clockStyle;
    };

    explicit WeekDisplayLink(Parts parts);

    [[nodiscard]] WeekViewFacts weekViewFacts() const override;
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] Scheduler& viewScheduler() const override;

private:
    Parts parts_;
};

// The schedule with the writer's settled moves in place. Every part outlives the object.
class WeekScheduleLink final : public WeekSchedule {
public:
    WeekScheduleLink(ScheduleModel& schedule, EventWriter& writer, MonthGridMove& gridMove);

    [[nodiscard]] SharedEvents shownEvents() const override;
    [[nodiscard]] std::map<QString, CalendarPalette> calendarPalettes() const override;
    [[nodiscard]] QString calendarTitle(const QString& calendarID) const override;
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override;

private:
    ScheduleModel& schedule_;
    EventWriter& writer_;
    MonthGridMove& gridMove_;
};

// The writer's moves, drafts and confirmations. The writer outlives the object.
class WeekWritingLink final : public WeekWriting {
public:
    explicit WeekWritingLink(EventWriter& writer);

    [[nodiscard]] std::optional<QString> movingEventID() const override;
    [[nodiscard]] std::optional<WeekActiveMove> activeMove() const override;
    [[nodiscard]] std::optional<WeekPlaceholder> placeholder() const override;
    [[nodiscard]] std::optional<WeekMoveConfirm> weekConfirm() const override;
    [[nodiscard]] std::optional<WeekQuickAddDraft> editedDraft() const override;

private:
    EventWriter& writer_;
};

}  // namespace velmoran
