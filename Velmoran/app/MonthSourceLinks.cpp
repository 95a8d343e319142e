/*
 * Answers the month's questions out of the live models, and keeps no copies, so an answer is as
 * fresh as the model behind it. Control runs the other way through passOn: the constructors tie
 * the models' change signals to one signal per link, and a reader told of a change asks the
 * getters again. Most getters only forward; the shown events and the span of a quick add are
 * worked out on each call. A getter that comes to depend on a further model value needs that
 * value's signal added in its constructor.
 */
#include "app/MonthSourceLinks.h"

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/PassOn.h"
#include "app/QuickAddFlow.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/SettingsModel.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran {

// ---- the display ----

MonthDisplayLink::MonthDisplayLink(DisplayState& display, SettingsModel& settings)
    : display_(display), settings_(settings) {
    // Five signals end in one displayChanged, so a listener cannot tell which value moved and has
    // to read again whatever it uses.
    passOn<MonthDisplay>(this, &MonthDisplay::displayChanged, &display_, &DisplayState::modeChanged,
                         &DisplayState::monthChanged, &DisplayState::weekChanged,
                         &DisplayState::todayChanged, &DisplayState::selectedDateChanged);
    // No getter here returns the hidden calendars, yet a change of them is still told to the
    // month. The key mode has no signal in this list, so ask monthKeyMode() at the moment of use
    // and do not keep the answer.
    passOn<MonthDisplay>(this, &MonthDisplay::displayChanged, &settings_,
                         &SettingsModel::hiddenCalendarIDsChanged,
                         &SettingsModel::monthStyleChanged);
}

DisplayMode MonthDisplayLink::displayMode() const { return display_.mode(); }

// This is a reference to the layout, not a copy, so take it anew after displayChanged and do not
// hold it across a change.
const MonthLayout& MonthDisplayLink::shownMonth() const { return display_.month(); }

Calendar MonthDisplayLink::calendar() const { return display_.calendar(); }

std::optional<QDateTime> MonthDisplayLink::selectedDate() const { return display_.selectedDate(); }

QDateTime MonthDisplayLink::selectDay() const { return display_.selectDay(); }

MonthKey MonthDisplayLink::visibleMonthKey() const { return display_.visibleMonthKey(); }

QDateTime MonthDisplayLink::displayToday() const { return display_.today(); }

MonthStyle MonthDisplayLink::monthStyle() const { return settings_.monthStyle(); }

MonthKeyMode MonthDisplayLink::monthKeyMode() const { return settings_.monthKeyMode(); }

// ---- the writer ----

MonthWritingLink::MonthWritingLink(EventWriter& writer, ScheduleModel& schedule,
                                   MonthGridMove& gridMove, QuickAddFlow& quickAdd)
    : writer_(writer), schedule_(schedule), gridMove_(gridMove), quickAdd_(quickAdd) {
    // phaseChanged stands behind writerMove, moveAsk and writerEditing, and settledChanged behind
    // shownEvents. Changes of the schedule itself are not passed on here; MonthLink gives the
    // schedule to the month beside this link.
    passOn<MonthWriting>(this, &MonthWriting::writingChanged, &writer_, &EventWriter::phaseChanged,
                         &EventWriter::settledChanged);
}

int MonthWritingLink::moveBlockReason(const CalendarEvent& event) const {
    return gridMove_.moveBlockReason(event);
}

// This and moveAsk translate the same writer phase, so the two agree when they are read together
// with no phase change between.
std::optional<MonthWriterMove> MonthWritingLink::writerMove() const {
    return monthWriterMove(writer_.phase());
}

std::optional<MonthMoveAsk> MonthWritingLink::moveAsk() const {
    return monthMoveAsk(writer_.phase());
}

// The phase holds one alternative at a time, so this is false in every phase but Editing.
bool MonthWritingLink::writerEditing() const {
    return std::holds_alternative<EventWriter::Phase::Editing>(writer_.phase().value);
}

bool MonthWritingLink::savingMonthQuickAdd() const { return quickAdd_.savingMonthQuickAdd(); }

// The schedule's events go through the writer's settled moves first. Reading the schedule directly
// would leave those moves out, and the month could then show an event at a different place than
// this list does.
SharedEvents MonthWritingLink::shownEvents() const {
    return writer_.applySettledMoves(schedule_.sharedEvents());
}

// ---- what else is open ----

MonthSurroundingsLink::MonthSurroundingsLink(Parts parts) : parts_(parts) {
    // The display is the one part with no signal tied here, as it only lends its calendar to
    // monthQuickAddSpan.
    const auto changed = &MonthSurroundings::openChanged;
    passOn<MonthSurroundings>(this, changed, &parts_.detail, &DetailModel::cardChanged);
    passOn<MonthSurroundings>(this, changed, &parts_.cards, &CardFlow::dayListChanged,
                              &CardFlow::searchDetailChanged);
    passOn<MonthSurroundings>(this, changed, &parts_.popovers, &PanelPopovers::pickerChanged,
                              &PanelPopovers::legendOpenChanged);
    passOn<MonthSurroundings>(this, changed, &parts_.quickAdd, &QuickAddFlow::monthQuickAddChanged);
}

// An overlay counts as open while its model holds a value. This one is also true for a card opened
// from a search, because the detail model keeps that card in the same place and marks it only by
// its via.
bool MonthSurroundingsLink::detailCardOpen() const { return parts_.detail.card().has_value(); }

bool MonthSurroundingsLink::dayListOpen() const { return parts_.cards.dayList().has_value(); }

bool MonthSurroundingsLink::searchDetailShown() const {
    return parts_.cards.searchDetail().has_value();
}

bool MonthSurroundingsLink::legendOpen() const { return parts_.popovers.legendOpen(); }

bool MonthSurroundingsLink::pickerOpen() const { return parts_.popovers.picker().has_value(); }

std::optional<MonthPickerState> MonthSurroundingsLink::monthPicker() const {
    return parts_.popovers.picker();
}

bool MonthSurroundingsLink::monthQuickAddOpen() const {
    return parts_.quickAdd.monthQuickAdd().has_value();
}

std::optional<QRectF> MonthSurroundingsLink::monthQuickAddCell() const {
    return parts_.quickAdd.monthQuickAddCell();
}

// Empty without a form and for a form whose two ends are equal. That test comes first, so
// shownDays is looked at only when the ends differ; it then wins over them and has to be in order
// already, as first and last are taken unsorted.
std::optional<MonthRange> MonthSurroundingsLink::monthQuickAddSpan() const {
    const std::optional<MonthQuickAdd>& form = parts_.quickAdd.monthQuickAdd();
    if (!form || form->day == form->endDay) return std::nullopt;
    if (const std::optional<QuickDays>& shown = form->shownDays) {
        return MonthRange{shown->first, shown->last};
    }
    // Both ends are cut to the start of their day in the display's calendar and then put in order.
    // A form from the 12th at 15:00 back to the 9th at 10:00 gives the range from the 9th to the
    // 12th.
    const Calendar calendar = parts_.display.calendar();
    return MonthRange::ordered(calendar.startOfDay(form->day), calendar.startOfDay(form->endDay));
}

bool MonthSurroundingsLink::quickAddHasInput() const { return parts_.quickAdd.quickAddHasInput(); }

// ---- the grid's focus ----

MonthFocusLink::MonthFocusLink(PanelNavigation& navigation) : navigation_(navigation) {
    // Focus and list row share one signal, so a listener reads both again.
    passOn<MonthFocus>(this, &MonthFocus::focusChanged, &navigation_,
                       &PanelNavigation::monthKeyFocusChanged,
                       &PanelNavigation::monthListRowChanged);
}

bool MonthFocusLink::monthKeyFocus() const { return navigation_.monthKeyFocus(); }

std::optional<int> MonthFocusLink::monthListRow() const { return navigation_.monthListRow(); }

}  // namespace velmoran
