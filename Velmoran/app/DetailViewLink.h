// The detail card's views' way into the application: the card's model, the calendars, the
// reminders, the clock and the card's own handlers, through DetailViewHooks. The application
// state owns it and hands it to the views through `AppStateObject`. Main thread only.
#pragma once

#include "views/detail/DetailViewHooks.h"

namespace velmoran {

class AppState;

class DetailViewLink final : public DetailViewHooks {
public:
    // `app` owns the object and outlives it.
    explicit DetailViewLink(AppState& app) : app_(app) {}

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
    AppState& app_;
};

}  // namespace velmoran
