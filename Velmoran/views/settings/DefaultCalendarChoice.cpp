#include "views/settings/DefaultCalendarChoice.h"

#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "views/settings/SettingsCalendarRules.h"
#include "views/settings/SettingsViewHooks.h"

namespace velmoran {

DefaultCalendarChoice::DefaultCalendarChoice(QObject* parent) : QObject(parent) {}

void DefaultCalendarChoice::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    if (SettingsViewHooks* before = hooks()) {
        disconnect(&before->settings(), nullptr, this, nullptr);
        disconnect(&before->schedule(), nullptr, this, nullptr);
    }
    appState_ = app;
    hooks_ = app ? app->viewHooks().settings : nullptr;
    if (SettingsViewHooks* state = hooks()) {
        SettingsModel* settings = &state->settings();
        ScheduleModel* schedule = &state->schedule();
        connect(settings, &SettingsModel::defaultCalendarIDChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(settings, &SettingsModel::hiddenCalendarIDsChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(schedule, &ScheduleModel::loadedCalendarsChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(schedule, &ScheduleModel::palettesChanged, this, &DefaultCalendarChoice::refresh);
    }
    refresh();
    Q_EMIT appStateChanged();
}

void DefaultCalendarChoice::setDark(bool dark) {
    if (assignIfChanged(this, dark_, dark, &DefaultCalendarChoice::darkChanged)) refresh();
}

void DefaultCalendarChoice::refresh() {
    SettingsViewHooks* state = hooks();
    if (!state) {
        entries_.setEntries({});
        assignIfChanged(this, selectedID_, QString(), &DefaultCalendarChoice::selectedIDChanged);
        return;
    }
    const ScheduleModel& schedule = state->schedule();
    const SettingsModel& settings = state->settings();
    const Appearance appearance = plainAppearance(dark_);
    const CalendarDot dot = [&](const QString& id) {
        const std::optional<CalendarPalette> palette = schedule.palette(id);
        return palette ? palette->dot.resolve(appearance)
                       : ThemeColors::secondaryText.resolve(appearance);
    };
    entries_.setEntries(defaultCalendarEntries(schedule.loadedCalendars(),
                                               settings.hiddenCalendarIDs(),
                                               schedule.systemDefaultCalendar(), dot));
    assignIfChanged(
        this, selectedID_,
        defaultCalendarSelectedID(schedule.loadedCalendars(), settings.defaultCalendarID()),
        &DefaultCalendarChoice::selectedIDChanged);
}

void DefaultCalendarChoice::choose(const QString& id) {
    SettingsViewHooks* state = hooks();
    if (!state) return;
    state->settings().setDefaultCalendar(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

}  // namespace velmoran
