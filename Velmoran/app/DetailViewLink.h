// The detail card's views' way into the application: the card's model, the calendars, the
// reminders, the clock and the card's own handlers, through DetailViewHooks. What it hands on
// comes in its Context; the application state owns it and hands it to the views through
// `AppStateObject`. Main thread only.
#pragma once

#include "app/ClockStyleSource.h"
#include "calendar/AppClock.h"
#include "views/detail/DetailViewHooks.h"

namespace velmoran {

class CardFlow;
class DisplayState;
class ExternalActions;

class DetailViewLink final : public DetailViewHooks {
public:
    // Every model and part outlives the object.
    struct Context {
        DetailModel& detail;
        ScheduleModel& schedule;
        ReminderModel& reminders;
        AccessState& access;
        DisplayState& display;
        AppClock clock;
        ExternalActions& actions;
        CardFlow& cards;
        ClockStyleSource clockStyle;
    };

    explicit DetailViewLink(Context context) : context_(std::move(context)) {}

    [[nodiscard]] DetailModel& detail() const override;
    [[nodiscard]] ScheduleModel& schedule() const override;
    [[nodiscard]] ReminderModel& reminders() const override;
    [[nodiscard]] AccessState& access() const override;
    [[nodiscard]] Calendar detailCalendar() const override;
    [[nodiscard]] QDateTime detailNow() const override;
    [[nodiscard]] bool uses24Hour() const override;
    bool handleDetailEscape() override;
    bool openDetailInCalendarApp() override;
    [[nodiscard]] bool calendarAppFound() const override;
    void openExternal(const ExternalTarget& target) override;

private:
    Context context_;
};

}  // namespace velmoran
