// The week grid's quick-add form as its home keeps it: the create draft of the event writer's
// `editing` phase. The writer lives above this folder, so the form model reaches the draft
// only through here; writing/WeekDraftHome implements it over the real writer.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "calendar/WriteResult.h"
#include "quickadd/QuickDisplay.h"
#include "quickadd/QuickFormState.h"
#include "quickadd/QuickValues.h"

namespace velmoran {

class QuickWeekHome {
public:
    // What the form reads of the draft.
    struct Draft {
        EventTimes times;                      // the dragged block, timed
        std::vector<QDateTime> weekDays;       // the starts of the days of the draft's week
        QString title;                         // the typed line
        std::optional<CalendarInfo> calendar;  // the draft's calendar: the form's fallback
        std::optional<WriteResult> failure;
        bool isSaving = false;
        std::optional<QuickDisplay> display;
        QuickFormState form;
    };

    virtual ~QuickWeekHome() = default;

    // The draft while the writer's phase is `editing`, its block placed in `calendar`; none
    // in any other phase.
    [[nodiscard]] virtual std::optional<Draft> draft(const Calendar& calendar) const = 0;
    // Stores the form in the draft. Dropped unless the phase is `editing` with a draft that is
    // not saving; an equal draft is stored without a change notification.
    virtual void setForm(const QuickFormState& form) = 0;
    // Mirrors the form's values into the block the week grid draws (its range, or none when
    // the values cannot be drawn in the draft's week; its title and calendar). Same rule.
    virtual void show(const QuickValues& values) = 0;
    // Abandons the draft; one being saved is cancelled when its save ends.
    virtual void cancel() = 0;
};

}  // namespace velmoran
