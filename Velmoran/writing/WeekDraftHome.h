// The week create draft of the event writer as the home of the week grid's quick-add form:
// the form model reads the draft of the writer's `editing` phase and writes its form and the
// block it shows back through the writer's phase.
#pragma once

#include "quickadd/QuickWeekHome.h"

namespace velmoran {

class EventWriter;

class WeekDraftHome final : public QuickWeekHome {
public:
    // `writer` outlives the home.
    explicit WeekDraftHome(EventWriter& writer) : writer_(writer) {}

    [[nodiscard]] std::optional<Draft> draft(const Calendar& calendar) const override;
    void setForm(const QuickFormState& form) override;
    void show(const QuickValues& values) override;
    void cancel() override;

private:
    EventWriter& writer_;
};

}  // namespace velmoran
