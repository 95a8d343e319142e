// What the input views read of the state and the handlers they call.
#include "app/InputViewLink.h"

#include "app/CardFlow.h"
#include "app/ClipboardLine.h"
#include "app/DayList.h"
#include "app/PanelNavigation.h"
#include "app/PanelVisits.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"

namespace velmoran {

// The getters hand out references the context only borrows, so neither this object nor its callers
// may use them once the models are gone.
SettingsModel& InputViewLink::settings() { return context_.settings; }

ScheduleModel& InputViewLink::schedule() const { return context_.schedule; }

void InputViewLink::openCalendarAppOnDay(const QDateTime& day, const QString& source) {
    context_.openCalendarAppOnDay(day, source);
}

void InputViewLink::openSettings(const QString& via) { context_.navigation.openSettings(via); }

void InputViewLink::openCalendarPrivacySettings() { context_.openCalendarPrivacySettings(); }

Announcer& InputViewLink::announcer() const { return context_.announcer; }

Scheduler& InputViewLink::viewScheduler() const { return context_.viewScheduler; }

InputSession& InputViewLink::panelInput() const { return context_.panelInput; }

// The cards get `outside` as the close reason, and their answer is passed back unchanged.
bool InputViewLink::dismissDayListAndDetail() {
    return context_.cards.dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

bool InputViewLink::showsFirstRunLine() const { return context_.visits.showsFirstRunLine(); }

ClipboardLineHooks& InputViewLink::clipboardLine() const { return context_.clipboardLine; }

// The context holds a reference to the flag, so a later change of it shows here without rebuilding
// the link.
bool InputViewLink::showsShortcutHintForTesting() const { return context_.shortcutShownForTesting; }

void InputViewLink::setResultLineFrame(const QRectF& frame) {
    context_.navigation.resultLineFrame = frame;
}

InputSession& InputViewLink::spotlightInput() const { return context_.spotlightInput; }

void InputViewLink::closeSpotlight(const QString& reason) { context_.closeSpotlight(reason); }

// Built anew on each call, so a view asks again after onDayListChange() reports. No open list
// gives none, which differs from a list without rows.
std::optional<DayListFacts> InputViewLink::dayListFacts() const {
    const std::optional<DayList>& list = context_.cards.dayList();
    if (!list) return std::nullopt;
    DayListFacts facts;
    // Kinds other than month all read as false.
    facts.month = list->kind == DayList::Kind::month;
    facts.header = list->header;
    for (const DayList::Row& row : list->rows) facts.rows.push_back({row.event, row.time});
    facts.anchor = list->anchor;
    facts.selection = list->selection;
    return facts;
}

bool InputViewLink::uses24Hour() const { return context_.clockStyle.uses24Hour(); }

// One callback serves three sources: the list itself, the clock style behind uses24Hour() and the
// calendars. The two direct connections end when `context` is destroyed.
void InputViewLink::onDayListChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&context_.cards, &CardFlow::dayListChanged, context, changed);
    context_.clockStyle.follow(context, changed);
    // Only the last use may move `changed`; moving it earlier would leave the later connections
    // with an emptied function.
    QObject::connect(&context_.schedule, &ScheduleModel::calendarsChanged, context,
                     std::move(changed));
}

void InputViewLink::selectDayListRow(qint64 index) { context_.cards.selectDayListRow(index); }

void InputViewLink::chooseDayListRow(qint64 index) {
    // The card does not wait for the opening.
    (void)context_.cards.chooseDayListRow(index);
}

bool InputViewLink::showsSearchDetail(InputKeys::Surface surface) const {
    return context_.cards.showsSearchDetail(surface);
}

bool InputViewLink::searchDetailEditing() const { return context_.detail.hasChanges(); }

// Both objects are watched because the two queries above read different ones: showsSearchDetail()
// asks the cards, searchDetailEditing() the detail model. As with the day list, the callback is
// copied first and moved last.
void InputViewLink::onSearchDetailChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&context_.cards, &CardFlow::searchDetailChanged, context, changed);
    QObject::connect(&context_.detail, &DetailModel::cardChanged, context, std::move(changed));
}

}  // namespace velmoran
