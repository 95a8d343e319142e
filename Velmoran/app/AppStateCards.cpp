// Sending days and events to the calendar program; what the open card or a search answer
// opens there is the card flow's. Also the detail views' hooks into the cards.
#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "services/ExternalActions.h"

namespace velmoran {

void AppState::openCalendarAppOnDay(const QDateTime& day, const QString& source) {
    const QPointer<AppState> self(this);
    actions_->openCalendarApp(day, source)
        .then(this, [self](const std::optional<CalendarOpenResult>& result) {
            if (!self || !result) return;
            if (*result == CalendarOpenResult::denied) {
                self->access_->setAutomationNoticePending(true);
            }
            // A program found later takes the notice away.
            self->access_->setCalendarAppMissing(*result == CalendarOpenResult::notFound);
        });
}

void AppState::openCalendarApp(const QDateTime& date, const QString& via) {
    openCalendarAppOnDay(display_->calendar().startOfDay(date), via);
}

Calendar AppState::detailCalendar() const { return display_->calendar(); }

bool AppState::handleDetailEscape() { return cards_->handleEscape(); }

bool AppState::openDetailInCalendarApp() { return cards_->openDetailInCalendarApp(); }

std::optional<DayListFacts> AppState::dayListFacts() const {
    const std::optional<DayList>& list = cards_->dayList();
    if (!list) return std::nullopt;
    DayListFacts facts;
    facts.month = list->kind == DayList::Kind::month;
    facts.header = list->header;
    for (const DayList::Row& row : list->rows) facts.rows.push_back({row.event, row.time});
    facts.anchor = list->anchor;
    facts.selection = list->selection;
    return facts;
}

void AppState::onDayListChange(QObject* context, std::function<void()> changed) {
    connect(cards_.get(), &CardFlow::dayListChanged, context, changed);
    connect(this, &AppState::uses24HourChanged, context, changed);
    connect(schedule_.get(), &ScheduleModel::calendarsChanged, context, std::move(changed));
}

void AppState::onSearchDetailChange(QObject* context, std::function<void()> changed) {
    connect(cards_.get(), &CardFlow::searchDetailChanged, context, changed);
    connect(detail_.get(), &DetailModel::cardChanged, context, std::move(changed));
}

void AppState::chooseDayListRow(qint64 index) {
    // The card does not wait for the opening.
    (void)cards_->chooseDayListRow(index);
}

}  // namespace velmoran
