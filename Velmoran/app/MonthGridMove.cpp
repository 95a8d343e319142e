#include "app/MonthGridMove.h"

#include "calendar/ScheduleModel.h"
#include "writing/EventWriter.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

// The drag model checks the block before it grabs, so the grab hands the writer no reason of
// its own.

int MonthGridMove::moveBlockReason(const CalendarEvent& event) const {
    return velmoran::moveBlockReason(event, context_.schedule.calendars(),
                                     context_.writer.savingIDs());
}

bool MonthGridMove::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                                  const Calendar& calendar) {
    return context_.writer.beginMonthMove(event, day, 0, calendar);
}

void MonthGridMove::retargetMonthMove(const std::optional<QDateTime>& day,
                                      const Calendar& calendar) {
    context_.writer.updateMonthMove(day, calendar);
}

void MonthGridMove::cancelMove(const QString& eventID) { context_.writer.cancelMove(eventID); }

}  // namespace velmoran
