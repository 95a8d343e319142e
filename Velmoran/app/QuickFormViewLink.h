// The quick-add form's views' way into the application: the form's model, the calendars, the
// clock and the form's handlers on both surfaces, through QuickFormViewHooks. What it hands on
// comes in its Context; the application state owns it and hands it to the views through
// `AppStateObject`. Main thread only.
#pragma once

#include "app/ClockStyleSource.h"
#include "calendar/AppClock.h"
#include "views/quickadd/QuickFormViewHooks.h"

namespace velmoran {

class AccessState;
class DisplayState;
class EventWriter;
class QuickAddFlow;

class QuickFormViewLink final : public QuickFormViewHooks {
public:
    // Every model and part outlives the object.
    struct Context {
        QuickAddFlow& quickAdd;
        ScheduleModel& schedule;
        DisplayState& display;
        AccessState& access;
        EventWriter& writer;
        AppClock clock;
        ClockStyleSource clockStyle;
    };

    explicit QuickFormViewLink(Context context) : context_(std::move(context)) {}

    [[nodiscard]] QuickFormModel& quickForm() const override;
    [[nodiscard]] ScheduleModel& schedule() const override;
    [[nodiscard]] Calendar quickCalendar() const override;
    [[nodiscard]] QDateTime quickNow() const override;
    [[nodiscard]] bool uses24Hour() const override;
    void followQuickForms(QObject* receiver, const std::function<void()>& changed) override;
    void setQuickText(QuickSurface surface, const QString& text) override;
    void cancelQuickForm(QuickSurface surface) override;
    void quickFormTapped(QuickSurface surface) override;

private:
    Context context_;
};

}  // namespace velmoran
