#include "views/settings/DefaultCalendarChoice.h"

#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "views/settings/SettingsCalendarRules.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

DefaultCalendarChoice::DefaultCalendarChoice(QObject* parent) : QObject(parent) {}

void DefaultCalendarChoice::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    if (appState_ && settings_) {
        disconnect(settings_, nullptr, this, nullptr);
        disconnect(schedule_, nullptr, this, nullptr);
    }
    appState_ = app;
    const SettingsSources* reads = app ? app->viewHooks().settings : nullptr;
    settings_ = reads ? &reads->settings : nullptr;
    schedule_ = reads ? &reads->schedule : nullptr;
    if (reads) {
        connect(settings_, &SettingsModel::defaultCalendarIDChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(settings_, &SettingsModel::hiddenCalendarIDsChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(schedule_, &ScheduleModel::loadedCalendarsChanged, this,
                &DefaultCalendarChoice::refresh);
        connect(schedule_, &ScheduleModel::palettesChanged, this, &DefaultCalendarChoice::refresh);
    }
    refresh();
    Q_EMIT appStateChanged();
}

void DefaultCalendarChoice::setDark(bool dark) {
    if (assignIfChanged(this, dark_, dark, &DefaultCalendarChoice::darkChanged)) refresh();
}

void DefaultCalendarChoice::refresh() {
    if (!appState_ || !settings_) {
        entries_.setEntries({});
        assignIfChanged(this, selectedID_, QString(), &DefaultCalendarChoice::selectedIDChanged);
        return;
    }
    const ScheduleModel& schedule = *schedule_;
    const SettingsModel& settings = *settings_;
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
    if (!appState_ || !settings_) return;
    settings_->setDefaultCalendar(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

}  // namespace velmoran
