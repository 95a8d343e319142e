// The quick-add form's views' way into the application: the form's model, the calendars, the
// clock and the form's handlers on both surfaces, through QuickFormViewHooks. The application
// state owns it and hands it to the views through `AppStateObject`. Main thread only.
#pragma once

#include "views/quickadd/QuickFormViewHooks.h"

namespace velmoran {

class AppState;

class QuickFormViewLink final : public QuickFormViewHooks {
public:
    // `app` owns the object and outlives it.
    explicit QuickFormViewLink(AppState& app) : app_(app) {}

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
    AppState& app_;
};

}  // namespace velmoran
