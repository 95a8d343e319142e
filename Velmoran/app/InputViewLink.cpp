// What the input views read of the state and the handlers they call.
#include "app/InputViewLink.h"

#include "app/AppState.h"
#include "app/DayList.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"

namespace velmoran {

SettingsModel& InputViewLink::settings() { return app_.settings(); }

ScheduleModel& InputViewLink::schedule() const { return app_.schedule(); }

void InputViewLink::openCalendarAppOnDay(const QDateTime& day, const QString& source) {
    app_.openCalendarAppOnDay(day, source);
}

void InputViewLink::openSettings(const QString& via) { app_.openSettings(via); }

void InputViewLink::openCalendarPrivacySettings() { app_.openCalendarPrivacySettings(); }

Announcer& InputViewLink::announcer() const { return app_.announcer(); }

Scheduler& InputViewLink::viewScheduler() const { return app_.viewScheduler(); }

InputSession& InputViewLink::panelInput() const { return app_.panelInput(); }

bool InputViewLink::dismissDayListAndDetail() { return app_.dismissDayListAndDetail(); }

bool InputViewLink::showsFirstRunLine() const { return app_.showsFirstRunLine(); }

ClipboardLineHooks& InputViewLink::clipboardLine() const { return app_.clipboardLine(); }

bool InputViewLink::showsShortcutHintForTesting() const { return app_.shortcutShownForTesting; }

void InputViewLink::setResultLineFrame(const QRectF& frame) {
    app_.navigation().resultLineFrame = frame;
}

InputSession& InputViewLink::spotlightInput() const { return app_.spotlightInput(); }

void InputViewLink::closeSpotlight(const QString& reason) { app_.closeSpotlight(reason); }

std::optional<DayListFacts> InputViewLink::dayListFacts() const {
    const std::optional<DayList>& list = app_.cards().dayList();
    if (!list) return std::nullopt;
    DayListFacts facts;
    facts.month = list->kind == DayList::Kind::month;
    facts.header = list->header;
    for (const DayList::Row& row : list->rows) facts.rows.push_back({row.event, row.time});
    facts.anchor = list->anchor;
    facts.selection = list->selection;
    return facts;
}

bool InputViewLink::uses24Hour() const { return app_.uses24Hour(); }

void InputViewLink::onDayListChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&app_.cards(), &CardFlow::dayListChanged, context, changed);
    QObject::connect(&app_, &AppState::uses24HourChanged, context, changed);
    QObject::connect(&app_.schedule(), &ScheduleModel::calendarsChanged, context,
                     std::move(changed));
}

void InputViewLink::selectDayListRow(qint64 index) { app_.cards().selectDayListRow(index); }

void InputViewLink::chooseDayListRow(qint64 index) {
    // The card does not wait for the opening.
    (void)app_.cards().chooseDayListRow(index);
}

bool InputViewLink::showsSearchDetail(InputKeys::Surface surface) const {
    return app_.cards().showsSearchDetail(surface);
}

bool InputViewLink::searchDetailEditing() const { return app_.detail().hasChanges(); }

void InputViewLink::onSearchDetailChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&app_.cards(), &CardFlow::searchDetailChanged, context, changed);
    QObject::connect(&app_.detail(), &DetailModel::cardChanged, context, std::move(changed));
}

}  // namespace velmoran
