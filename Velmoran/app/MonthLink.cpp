/*
 * Carries the month's requests into the application: nearly every method hands its arguments to
 * one part held in the Context and returns that part's answer, if it has one. Two do more. The end
 * of a drag is put off before the writer drops the event, and the number of a confirmation answer
 * is checked before it becomes a Choice. The constructor also builds the four links the month
 * reads from, so requests go in and state comes out over the same set of models.
 */
#include "app/MonthLink.h"

#include <QPointer>

#include "app/Announcement.h"
#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/ScheduleModel.h"
#include "foundation/NextTurn.h"
#include "foundation/SettingsModel.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

// Members are built in the order the header declares them, so context_ has to stay first: the
// parameter has been moved from by then, and the links take their references out of context_.
// sources_ has to stay last, because it is put together from the four links.
MonthLink::MonthLink(Context context)
    : context_(std::move(context)),
      display_(context_.display, context_.settings),
      writing_(context_.writer, context_.schedule, context_.gridMove, context_.quickAdd),
      open_({context_.display, context_.detail, context_.cards, context_.popovers,
             context_.quickAdd}),
      focus_(context_.navigation),
      sources_{display_,
               writing_,
               open_,
               focus_,
               context_.schedule,
               context_.access,
               context_.panelInput,
               context_.monthDrag} {}

// ---- the event writer ----

bool MonthLink::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                              const Calendar& calendar) {
    // The grab does not ask for a block reason. A caller has to ask moveBlockReason through the
    // writing link first, since the writer is told 0 from here.
    return context_.gridMove.grabMonthMove(event, day, calendar);
}

// An empty day is passed on as it is, so the writer is the one to decide what a move without a
// target means.
void MonthLink::retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) {
    context_.gridMove.retargetMonthMove(day, calendar);
}

void MonthLink::cancelMove(const QString& eventID) { context_.gridMove.cancelMove(eventID); }

// Unlike cancelMove this names no event; it goes to the writer directly and not through the grid
// move.
void MonthLink::cancelWriterFlow() { context_.writer.cancel(); }

// ---- cards, quick add, navigation and the picker ----

bool MonthLink::dismissDayListAndDetail() {
    // The close counts as CloseReason::outside, where the card's own close stop reports
    // CloseReason::button.
    return context_.cards.dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

void MonthLink::closeMonthQuickAdd() { context_.quickAdd.closeMonthQuickAdd(); }

void MonthLink::beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                   const QRectF& cell) {
    context_.quickAdd.beginMonthQuickAdd(day, endDay, cell);
}

bool MonthLink::handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                    bool quiet, bool force) {
    return context_.navigation.handleNavigationKey(target, reason, quiet, force);
}

// The lambda holds no pointer to this object, only the writer through a QPointer and the schedule
// by address. If the writer is gone when the turn comes, the QPointer is null and nothing is
// dropped; the schedule has to live on until then.
void MonthLink::finishMoveDrag() {
    EventWriter* writer = &context_.writer;
    const QPointer<EventWriter> weakWriter(writer);
    onNextTurn(writer, [weakWriter, schedule = &context_.schedule] {
        if (weakWriter) (void)weakWriter->drop(*schedule);
    });
}

// The range test needs thisEvent to stay the lowest and cancel the highest Choice, with no gaps
// between them. An answer added below or above that pair would be dropped here.
void MonthLink::answerMoveConfirm(int choice) {
    // The views hand the choice over as a number; one that names no answer is dropped.
    if (choice < static_cast<int>(MoveConfirm::Choice::thisEvent) ||
        choice > static_cast<int>(MoveConfirm::Choice::cancel)) {
        return;
    }
    (void)context_.writer.answerConfirm(static_cast<MoveConfirm::Choice>(choice),
                                        context_.schedule);
}

// The Context has to come with this function filled in, as with the privacy settings one: calling
// an empty std::function throws.
void MonthLink::openCalendarApp(const QDateTime& date, const QString& via) {
    context_.openCalendarApp(date, via);
}

void MonthLink::selectDate(const QDateTime& day) { context_.navigation.selectDate(day); }

void MonthLink::openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) {
    context_.cards.openMonthDayList(day, anchor);
}

void MonthLink::setPicker(const MonthPickerState& picker) { context_.popovers.setPicker(picker); }

void MonthLink::stepMonthPicker(int by) { context_.popovers.stepMonthPicker(by); }

void MonthLink::pickMonth(int year, int month) { context_.popovers.pickMonth(year, month); }

void MonthLink::closeMonthPicker(const QString& why) { context_.popovers.closeMonthPicker(why); }

void MonthLink::openCalendarPrivacySettings() { context_.openCalendarPrivacySettings(); }

void MonthLink::reloadSchedule(const QString& reason) { context_.reloads.reloadSchedule(reason); }

void MonthLink::openEventDetail(const CalendarEvent& event) {
    context_.cards.openEventDetail(event);
}

// ---- keyboard focus of the grid ----

void MonthLink::setMonthKeyFocus(bool focused) { context_.navigation.setMonthKeyFocus(focused); }

void MonthLink::setMonthListRow(std::optional<int> row) {
    context_.navigation.setMonthListRow(row);
}

void MonthLink::journal(const JournalLine& line) { context_.journal(line); }

void MonthLink::announceNavigation(const QString& text) {
    postAccessibilityAnnouncement(context_.announcer, text);
}

}  // namespace velmoran
