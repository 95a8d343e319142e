// The month grid's own move of an event: whether it may move, its grab, its new target day and
// its cancel, all through the writer. The schedule and the writer come in its Context; the
// application state owns it. Main thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"

namespace velmoran {

class EventWriter;
class ScheduleModel;

class MonthGridMove final {
public:
    // Both models outlive the object.
    struct Context {
        ScheduleModel& schedule;
        EventWriter& writer;
    };

    explicit MonthGridMove(Context context) : context_(context) {}

    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const;
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day, const Calendar& calendar);
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar);
    void cancelMove(const QString& eventID);

private:
    Context context_;
};

}  // namespace velmoran
