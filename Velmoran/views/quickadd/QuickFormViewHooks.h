// What the quick-add form's views read of the application state and the handlers they call:
// the application state implements it, the form's view state finds it there.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

#include "calendar/CalendarSource.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {

class ScheduleModel;

class QuickFormViewHooks {
public:
    virtual ~QuickFormViewHooks() = default;

    [[nodiscard]] virtual QuickFormModel& quickForm() const = 0;
    // The calendars and their palettes.
    [[nodiscard]] virtual ScheduleModel& schedule() const = 0;
    // The display's calendar and the clock's now.
    [[nodiscard]] virtual Calendar quickCalendar() const = 0;
    [[nodiscard]] virtual QDateTime quickNow() const = 0;
    [[nodiscard]] virtual bool uses24Hour() const = 0;
    // Runs `changed` while `receiver` lives whenever a form, the calendars, the access or the
    // clock style may have changed.
    virtual void followQuickForms(QObject* receiver, const std::function<void()>& changed) = 0;

    // The typed line of the surface's form changed.
    virtual void setQuickText(QuickSurface surface, const QString& text) = 0;
    // The cancel button: the week draft is abandoned; the month form closes unless it saves.
    virtual void cancelQuickForm(QuickSurface surface) = 0;
    // A click on the form that no control took: an open time piece is committed and the
    // typed line takes the keys again.
    virtual void quickFormTapped(QuickSurface surface) = 0;
};

}  // namespace velmoran
