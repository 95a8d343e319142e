// The event writer's month move as the month drag model asks for it: whether an event may be
// lifted, the grab, the day under the pointer and the cancel. The drag model checks the block
// before it grabs, so the grab hands the writer no reason of its own.
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "writing/EventWriter.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

int AppState::moveBlockReason(const CalendarEvent& event) const {
    return velmoran::moveBlockReason(event, schedule_->calendars(), writer_->savingIDs());
}

bool AppState::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                             const Calendar& calendar) {
    return writer_->beginMonthMove(event, day, 0, calendar);
}

void AppState::retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) {
    writer_->updateMonthMove(day, calendar);
}

void AppState::cancelMove(const QString& eventID) { writer_->cancelMove(eventID); }

}  // namespace velmoran
