#include "app/MonthLink.h"

#include <QPointer>
#include <algorithm>

#include "app/Announcement.h"
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/NextTurn.h"
#include "foundation/SettingsModel.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

// ---- the display state ----

DisplayMode MonthLink::displayMode() const { return app_.display().mode(); }

const MonthLayout& MonthLink::shownMonth() const { return app_.display().month(); }

Calendar MonthLink::calendar() const { return app_.display().calendar(); }

std::optional<QDateTime> MonthLink::selectedDate() const { return app_.display().selectedDate(); }

QDateTime MonthLink::selectDay() const { return app_.display().selectDay(); }

MonthKey MonthLink::visibleMonthKey() const { return app_.display().visibleMonthKey(); }

QDateTime MonthLink::displayToday() const { return app_.display().today(); }

bool MonthLink::isInMonthRange(const QDateTime& day) const {
    if (app_.monthDrag().range()) return MonthAppHooks::isInMonthRange(day);
    const std::optional<MonthQuickAdd>& form = app_.quickAdd().monthQuickAdd();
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

ScheduleModel& MonthLink::schedule() const { return app_.schedule(); }

AccessState& MonthLink::access() const { return app_.access(); }

InputSession& MonthLink::panelInput() const { return app_.panelInput(); }

MonthDragModel& MonthLink::monthDrag() const { return app_.monthDrag(); }

MonthStyle MonthLink::monthStyle() const { return app_.settings().monthStyle(); }

MonthKeyMode MonthLink::monthKeyMode() const { return app_.settings().monthKeyMode(); }

// ---- the event writer ----

int MonthLink::moveBlockReason(const CalendarEvent& event) const {
    return app_.navigation().moveBlockReason(event);
}

bool MonthLink::grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                              const Calendar& calendar) {
    return app_.navigation().grabMonthMove(event, day, calendar);
}

void MonthLink::retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) {
    app_.navigation().retargetMonthMove(day, calendar);
}

void MonthLink::cancelMove(const QString& eventID) { app_.navigation().cancelMove(eventID); }

void MonthLink::cancelWriterFlow() { app_.writer().cancel(); }

std::optional<MonthWriterMove> MonthLink::writerMove() const {
    return monthWriterMove(app_.writer().phase());
}

bool MonthLink::writerEditing() const {
    return std::holds_alternative<EventWriter::Phase::Editing>(app_.writer().phase().value);
}

bool MonthLink::savingMonthQuickAdd() const { return app_.quickAdd().savingMonthQuickAdd(); }

SharedEvents MonthLink::shownEvents() const {
    return app_.writer().applySettledMoves(app_.schedule().sharedEvents());
}

// ---- what else is open ----

bool MonthLink::pickerOpen() const { return app_.navigation().picker().has_value(); }

bool MonthLink::detailCardOpen() const { return app_.detail().card().has_value(); }

bool MonthLink::dayListOpen() const { return app_.cards().dayList().has_value(); }

bool MonthLink::searchDetailShown() const { return app_.cards().searchDetail().has_value(); }

bool MonthLink::monthQuickAddOpen() const { return app_.quickAdd().monthQuickAdd().has_value(); }

std::optional<QRectF> MonthLink::monthQuickAddCell() const {
    return app_.quickAdd().monthQuickAddCell();
}

bool MonthLink::legendOpen() const { return app_.navigation().legendOpen(); }

bool MonthLink::quickAddHasInput() const { return app_.quickAdd().quickAddHasInput(); }

// ---- operations ----

bool MonthLink::dismissDayListAndDetail() {
    return app_.cards().dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

void MonthLink::closeMonthQuickAdd() { app_.quickAdd().closeMonthQuickAdd(); }

void MonthLink::beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                                   const QRectF& cell) {
    app_.quickAdd().beginMonthQuickAdd(day, endDay, cell);
}

bool MonthLink::handleNavigationKey(const NavigationTarget& target, const QString& reason,
                                    bool quiet, bool force) {
    return app_.navigation().handleNavigationKey(target, reason, quiet, force);
}

void MonthLink::finishMoveDrag() {
    const QPointer<AppState> app(&app_);
    onNextTurn(&app_, [app] {
        if (app) (void)app->writer().drop(app->schedule());
    });
}

std::optional<MonthMoveAsk> MonthLink::moveAsk() const {
    return monthMoveAsk(app_.writer().phase());
}

void MonthLink::answerMoveConfirm(int choice) {
    // The views hand the choice over as a number; one that names no answer is dropped.
    if (choice < static_cast<int>(MoveConfirm::Choice::thisEvent) ||
        choice > static_cast<int>(MoveConfirm::Choice::cancel)) {
        return;
    }
    (void)app_.writer().answerConfirm(static_cast<MoveConfirm::Choice>(choice), app_.schedule());
}

void MonthLink::openCalendarApp(const QDateTime& date, const QString& via) {
    app_.openCalendarApp(date, via);
}

void MonthLink::selectDate(const QDateTime& day) { app_.navigation().selectDate(day); }

void MonthLink::openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) {
    app_.cards().openMonthDayList(day, anchor);
}

std::optional<MonthPickerState> MonthLink::monthPicker() const {
    return app_.navigation().picker();
}

void MonthLink::setPicker(const MonthPickerState& picker) { app_.navigation().setPicker(picker); }

void MonthLink::stepMonthPicker(int by) { app_.navigation().stepMonthPicker(by); }

void MonthLink::pickMonth(int year, int month) { app_.navigation().pickMonth(year, month); }

void MonthLink::closeMonthPicker(const QString& why) { app_.navigation().closeMonthPicker(why); }

void MonthLink::openCalendarPrivacySettings() { app_.openCalendarPrivacySettings(); }

void MonthLink::reloadSchedule(const QString& reason) { app_.reloadSchedule(reason); }

void MonthLink::openEventDetail(const CalendarEvent& event) { app_.cards().openEventDetail(event); }

// ---- keyboard focus of the grid ----

bool MonthLink::monthKeyFocus() const { return app_.navigation().monthKeyFocus(); }

void MonthLink::setMonthKeyFocus(bool focused) { app_.navigation().setMonthKeyFocus(focused); }

std::optional<int> MonthLink::monthListRow() const { return app_.navigation().monthListRow(); }

void MonthLink::setMonthListRow(std::optional<int> row) { app_.navigation().setMonthListRow(row); }

void MonthLink::journal(const JournalLine& line) { app_.journal(line); }

void MonthLink::announceNavigation(const QString& text) {
    postAccessibilityAnnouncement(app_.announcer(), text);
}

}  // namespace velmoran
