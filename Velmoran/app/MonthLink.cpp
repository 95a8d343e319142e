#include "app/MonthLink.h"

#include <QPointer>
#include <algorithm>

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
#include "writing/MonthWriterMoves.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

// ---- the display state ----

DisplayMode MonthLink::displayMode() const { return context_.display.mode(); }

const MonthLayout& MonthLink::shownMonth() const { return context_.display.month(); }

Calendar MonthLink::calendar() const { return context_.display.calendar(); }

std::optional<QDateTime> MonthLink::selectedDate() const { return context_.display.selectedDate(); }

QDateTime MonthLink::selectDay() const { return context_.display.selectDay(); }

MonthKey MonthLink::visibleMonthKey() const { return context_.display.visibleMonthKey(); }

QDateTime MonthLink::displayToday() const { return context_.display.today(); }

bool MonthLink::isInMonthRange(const QDateTime& day) const {
    if (context_.monthDrag.range()) return MonthAppHooks::isInMonthRange(day);
    const std::optional<MonthQuickAdd>& form = context_.quickAdd.monthQuickAdd();
    if (!form || form->day == form->endDay) return false;
    if (const std::optional<QuickDays>& shown = form->shownDays) {
        return shown->first <= day && day <= shown->last;
    }
    const Calendar calendar = this->calendar();
    const QDateTime a = calendar.startOfDay(form->day);
    const QDateTime b = calendar.startOfDay(form->endDay);
    return std::min(a, b) <= day && day <= std::max(a, b);
}

// ---- models and settings ----

ScheduleModel& MonthLink::schedule() const { return context_.schedule; }

AccessState& MonthLink::access() const { return context_.access; }

InputSession& MonthLink::panelInput() const { return context_.panelInput; }

MonthDragModel& MonthLink::monthDrag() const { return context_.monthDrag; }

MonthStyle MonthLink::monthStyle() const { return context_.settings.monthStyle(); }

MonthKeyMode MonthLink::monthKeyMode() const { return context_.settings.monthKeyMode(); }

// ---- the event writer ----

int MonthLink::moveBlockReason(const CalendarEvent& event) const {
    return context_.gridMove.moveBlockReason(event);
}

bool MonthLink::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                              const Calendar& calendar) {
    return context_.gridMove.grabMonthMove(event, day, calendar);
}

void MonthLink::retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) {
    context_.gridMove.retargetMonthMove(day, calendar);
}

void MonthLink::cancelMove(const QString& eventID) { context_.gridMove.cancelMove(eventID); }

void MonthLink::cancelWriterFlow() { context_.writer.cancel(); }

std::optional<MonthWriterMove> MonthLink::writerMove() const {
    return monthWriterMove(context_.writer.phase());
}

bool MonthLink::writerEditing() const {
    return std::holds_alternative<EventWriter::Phase::Editing>(context_.writer.phase().value);
}

bool MonthLink::savingMonthQuickAdd() const { return context_.quickAdd.savingMonthQuickAdd(); }

SharedEvents MonthLink::shownEvents() const {
    return context_.writer.applySettledMoves(context_.schedule.sharedEvents());
}

// ---- what else is open ----

bool MonthLink::pickerOpen() const { return context_.popovers.picker().has_value(); }

bool MonthLink::detailCardOpen() const { return context_.detail.card().has_value(); }

bool MonthLink::dayListOpen() const { return context_.cards.dayList().has_value(); }

bool MonthLink::searchDetailShown() const { return context_.cards.searchDetail().has_value(); }

bool MonthLink::monthQuickAddOpen() const { return context_.quickAdd.monthQuickAdd().has_value(); }

std::optional<QRectF> MonthLink::monthQuickAddCell() const {
    return context_.quickAdd.monthQuickAddCell();
}

bool MonthLink::legendOpen() const { return context_.popovers.legendOpen(); }

bool MonthLink::quickAddHasInput() const { return context_.quickAdd.quickAddHasInput(); }

// ---- operations ----

bool MonthLink::dismissDayListAndDetail() {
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

void MonthLink::finishMoveDrag() {
    EventWriter* writer = &context_.writer;
    const QPointer<EventWriter> weakWriter(writer);
    onNextTurn(writer, [weakWriter, schedule = &context_.schedule] {
        if (weakWriter) (void)weakWriter->drop(*schedule);
    });
}

std::optional<MonthMoveAsk> MonthLink::moveAsk() const {
    return monthMoveAsk(context_.writer.phase());
}

void MonthLink::answerMoveConfirm(int choice) {
    // The views hand the choice over as a number; one that names no answer is dropped.
    if (choice < static_cast<int>(MoveConfirm::Choice::thisEvent) ||
        choice > static_cast<int>(MoveConfirm::Choice::cancel)) {
        return;
    }
    (void)context_.writer.answerConfirm(static_cast<MoveConfirm::Choice>(choice),
                                        context_.schedule);
}

void MonthLink::openCalendarApp(const QDateTime& date, const QString& via) {
    context_.openCalendarApp(date, via);
}

void MonthLink::selectDate(const QDateTime& day) { context_.navigation.selectDate(day); }

void MonthLink::openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) {
    context_.cards.openMonthDayList(day, anchor);
}

std::optional<MonthPickerState> MonthLink::monthPicker() const {
    return context_.popovers.picker();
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

bool MonthLink::monthKeyFocus() const { return context_.navigation.monthKeyFocus(); }

void MonthLink::setMonthKeyFocus(bool focused) { context_.navigation.setMonthKeyFocus(focused); }

std::optional<int> MonthLink::monthListRow() const { return context_.navigation.monthListRow(); }

void MonthLink::setMonthListRow(std::optional<int> row) {
    context_.navigation.setMonthListRow(row);
}

void MonthLink::journal(const JournalLine& line) { context_.journal(line); }

void MonthLink::announceNavigation(const QString& text) {
    postAccessibilityAnnouncement(context_.announcer, text);
}

}  // namespace velmoran
