/*
 * Keeps the default-calendar menu and its selected id in step with the settings and schedule
 * models. Their change signals and a switch of appearance all lead to the same refresh, which
 * recomputes both from scratch. A pick only writes to the settings model, and the new selection
 * comes back through that model's signal. The two model pointers are set or cleared together, so
 * testing settings_ answers for schedule_ too.
 */
#include "views/settings/DefaultCalendarChoice.h"

#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "views/settings/SettingsCalendarRules.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

DefaultCalendarChoice::DefaultCalendarChoice(QObject* parent) : AppViewState(parent) {}

void DefaultCalendarChoice::attach(AppStateObject* app) {
    const SettingsSources* reads = app ? app->viewHooks().settings : nullptr;
    settings_ = reads ? &reads->settings : nullptr;
    schedule_ = reads ? &reads->schedule : nullptr;
}

void DefaultCalendarChoice::follow() {
    if (!settings_) return;
    for (auto signal :
         {&SettingsModel::defaultCalendarIDChanged, &SettingsModel::hiddenCalendarIDsChanged})
        keep(connect(settings_, signal, this, &DefaultCalendarChoice::refresh));
    for (auto signal : {&ScheduleModel::loadedCalendarsChanged, &ScheduleModel::palettesChanged})
        keep(connect(schedule_, signal, this, &DefaultCalendarChoice::refresh));
}

void DefaultCalendarChoice::setDark(bool dark) {
    // The dots' colours are resolved into the entries, so a real change of appearance has to
    // rebuild them.
    if (assignIfChanged(this, dark_, dark, &DefaultCalendarChoice::darkChanged)) refresh();
}

void DefaultCalendarChoice::refresh() {
    if (!app() || !settings_) {
        entries_.setEntries({});
        assignIfChanged(this, selectedID_, QString(), &DefaultCalendarChoice::selectedIDChanged);
        return;
    }
    const ScheduleModel& schedule = *schedule_;
    const SettingsModel& settings = *settings_;
    const Appearance appearance = plainAppearance(dark_);
    // A calendar without a palette still gets a dot, in the secondary text colour.
    const CalendarDot dot = [&](const QString& id) {
        const std::optional<CalendarPalette> palette = schedule.palette(id);
        return palette ? palette->dot.resolve(appearance)
                       : ThemeColors::secondaryText.resolve(appearance);
    };
    // The entries go in before the selected id, so whoever reacts to selectedIDChanged already
    // finds the new rows.
    entries_.setEntries(defaultCalendarEntries(schedule.loadedCalendars(),
                                               settings.hiddenCalendarIDs(),
                                               schedule.systemDefaultCalendar(), dot));
    assignIfChanged(
        this, selectedID_,
        defaultCalendarSelectedID(schedule.loadedCalendars(), settings.defaultCalendarID()),
        &DefaultCalendarChoice::selectedIDChanged);
}

void DefaultCalendarChoice::choose(const QString& id) {
    if (!app() || !settings_) return;
    settings_->setDefaultCalendar(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

}  // namespace velmoran
