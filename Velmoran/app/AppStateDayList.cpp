// The day-list card of the panel: building a month day's list, opening a list after closing
// what is open, moving and pointing at its selection, and choosing a row (its card) or a
// month list's add row (a quick add on the day).
#include <QPointer>
#include <QStringList>
#include <algorithm>

#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthLayout.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// The month cell's events of the day, and before its own timed events those that began on
// an earlier day and still run into it: the list shows them from the day's first minute.
std::vector<CalendarEvent> monthListEvents(const QDateTime& dayStart,
                                           const std::vector<CalendarEvent>& events,
                                           const Calendar& calendar) {
    const EventDayOrder order(calendar);
    std::vector<CalendarEvent> listed = eventsOnDay(dayStart, events, calendar, order);
    std::vector<CalendarEvent> carried;
    for (const CalendarEvent& event : events) {
        if (!event.isAllDay && event.start < dayStart && event.end > dayStart) {
            carried.push_back(event);
        }
    }
    if (carried.empty()) return listed;
    order.sort(carried);
    const auto timed = std::find_if(listed.begin(), listed.end(),
                                    [](const CalendarEvent& event) { return !event.isAllDay; });
    listed.insert(timed, carried.begin(), carried.end());
    return listed;
}

QString eventIDs(const DayList& list) {
    QStringList ids;
    for (const DayList::Row& row : list.rows) ids << row.event.id;
    return ids.join(QLatin1Char(','));
}

// A list that takes moves and choices: open and not showing a row's card.
bool isUsable(const std::optional<DayList>& list) { return list && !list->showingDetail; }

}  // namespace

void AppState::openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) {
    const Calendar calendar = display_->calendar();
    const bool clock24 = uses24Hour();
    DayList list;
    list.kind = DayList::Kind::month;
    list.day = calendar.startOfDay(day);
    list.header = dayListHeader(list.day, calendar);
    for (const CalendarEvent& event : monthListEvents(list.day, schedule_->events(), calendar)) {
        list.rows.push_back({event, dayListRowTime(event, list.day, calendar, clock24)});
    }
    openDayList(list, anchor);
}

void AppState::openDayList(const DayList& list, const std::optional<QRectF>& anchor) {
    if (quickAddHasInput()) return;
    const QPointer<AppState> self(this);
    const auto retry = [self, list, anchor] {
        if (self) self->openDayList(list, anchor);
    };
    if (!dismissDayListAndDetail(DetailModel::CloseReason::other, retry)) return;
    panelInput_->dismissResultLine();
    writer_->cancel();
    if (!savingMonthQuickAdd()) closeMonthQuickAdd();
    panelInput_->hidePreview();
    const Calendar calendar = display_->calendar();
    display_->setSelectedDate(calendar.startOfDay(list.day));
    if (list.rows.empty()) return;
    DayList shown = list;
    shown.anchor = anchor;
    setDayList(shown);
    journal({{QStringLiteral("t"), QStringLiteral("dayList.open")},
             {QStringLiteral("kind"), rawValue(shown.kind)},
             {QStringLiteral("date"), dayKeyString(shown.day, calendar)},
             {QStringLiteral("ids"), eventIDs(shown)}});
}

void AppState::moveDayListSelection(int delta) {
    if (!isUsable(dayList_)) return;
    DayList list = *dayList_;
    const qint64 count = list.positionCount();
    list.selection = count >= 1 ? std::clamp<qint64>(list.selection + delta, 0, count - 1) : 0;
    setDayList(list);
}

void AppState::selectDayListRow(qint64 index) {
    if (!isUsable(dayList_)) return;
    if (index < 0 || index >= dayList_->positionCount() || index == dayList_->selection) return;
    DayList list = *dayList_;
    list.selection = index;
    setDayList(list);
}

QFuture<void> AppState::chooseDayListRow(std::optional<qint64> index) {
    if (!isUsable(dayList_)) return QtFuture::makeReadyFuture();
    DayList list = *dayList_;
    if (index && *index >= 0 && *index < list.positionCount()) list.selection = *index;
    if (list.selectsAddRow()) {
        closeDayList(DetailModel::CloseReason::other);
        const std::optional<QRectF> cell =
            monthDrag_->registry().cellFrame(list.day, display_->visibleMonthKey());
        beginMonthQuickAdd(list.day, std::nullopt, cell.value_or(QRectF()));
        return QtFuture::makeReadyFuture();
    }
    const std::optional<CalendarEvent> event = list.selectedEvent();
    if (!event) return QtFuture::makeReadyFuture();
    list.showingDetail = true;
    setDayList(list);
    const QPointer<AppState> self(this);
    return detail_->open(*event, DetailModel::Via::more, list.anchor)
        .then(this, [self, id = event->id] {
            if (self) self->dayListRowOpened(id);
        });
}

// The list or the card may have changed while the card was being read.
void AppState::dayListRowOpened(const QString& eventID) {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (card && card->event.id == eventID) {
        refocusOpenCard();
        return;
    }
    if (card || !dayList_ || !dayList_->showingDetail) return;
    DayList list = *dayList_;
    list.showingDetail = false;
    setDayList(list);
}

}  // namespace velmoran
