/*
 * Shows the calendar settings to the page and writes the user's choices back to the settings
 * model. attach gathers the models, follow relays their signals, and refresh announces the values
 * anew. The setters change only the model, and the page hears of it through the relays. The
 * calendars take a longer path: refreshCalendars rebuilds the list's rows and two kept flags from
 * the schedule, the hidden set and the appearance. The buttons into the desktop's settings report
 * their outcome to noteOpened, which remembers the one that found nothing.
 */
#include "views/settings/SettingsCalendarsState.h"

#include <algorithm>

#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "services/ExternalOpener.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsRules.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

SettingsCalendarsState::SettingsCalendarsState(QObject* parent) : AppViewState(parent) {}

void SettingsCalendarsState::attach(AppStateObject* app) {
    // Cleared before the checks, so that a return below leaves no parts of an earlier application
    // behind.
    parts_.reset();
    const AppStateObject::ViewHooks* hooks = app ? &app->viewHooks() : nullptr;
    // The parts are filled together or not at all, so one test of parts() covers every model and
    // the actions.
    if (!hooks || !hooks->settings || !hooks->settingsActions) return;
    const SettingsSources& reads = *hooks->settings;
    parts_.emplace(Parts{reads.settings, reads.schedule, reads.access, reads.today, reads.clock,
                         *hooks->settingsActions});
}

// Each model signal becomes the page's own, so a binding re-reads only what changed.
void SettingsCalendarsState::follow() {
    const Parts* state = parts();
    if (!state) return;
    SettingsModel* settings = &state->settings;
    // Most rows pass a signal straight on; the last calls refreshCalendars, because a change of
    // the hidden set alters rows and flags. A setting without a row here would leave its bindings
    // with an old value.
    const std::pair<void (SettingsModel::*)(), void (SettingsCalendarsState::*)()> relays[] = {
        {&SettingsModel::monthScrollReversedChanged,
         &SettingsCalendarsState::scrollReversedChanged},
        {&SettingsModel::monthKeyModeChanged, &SettingsCalendarsState::monthKeyModeChanged},
        {&SettingsModel::defaultDurationMinutesChanged,
         &SettingsCalendarsState::defaultDurationChanged},
        {&SettingsModel::showsDefaultCalendarMissingChanged,
         &SettingsCalendarsState::defaultCalendarMissingChanged},
        {&SettingsModel::hiddenCalendarIDsChanged, &SettingsCalendarsState::refreshCalendars},
    };
    for (const auto& [from, to] : relays) keep(connect(settings, from, this, to));
    // The palettes matter as well as the calendars, since the rows hold dot colours already worked
    // out from them.
    for (auto signal : {&ScheduleModel::loadedCalendarsChanged, &ScheduleModel::palettesChanged})
        keep(connect(&state->schedule, signal, this, &SettingsCalendarsState::refreshCalendars));
    keep(connect(&state->access, &AccessState::authorizationChanged, this,
                 &SettingsCalendarsState::accessChanged));
    keep(connect(&state->clock, &SettingsClock::timeStyleChanged, this,
                 &SettingsCalendarsState::timeStyleChanged));
}

void SettingsCalendarsState::refresh() {
    refreshCalendars();
    // calendarsChanged is not in this list: refreshCalendars above sends it when one of its flags
    // changes.
    for (auto signal :
         {&SettingsCalendarsState::timeStyleChanged, &SettingsCalendarsState::scrollReversedChanged,
          &SettingsCalendarsState::monthKeyModeChanged,
          &SettingsCalendarsState::defaultDurationChanged,
          &SettingsCalendarsState::defaultCalendarMissingChanged,
          &SettingsCalendarsState::accessChanged}) {
        Q_EMIT(this->*signal)();
    }
}

void SettingsCalendarsState::setDark(bool dark) {
    // The rows hold colours resolved for one appearance, so a switch has to rebuild them. Ids and
    // titles stay the same, so the list updates single rows and is not reset.
    if (assignIfChanged(this, dark_, dark, &SettingsCalendarsState::darkChanged)) {
        refreshCalendars();
    }
}

void SettingsCalendarsState::refreshCalendars() {
    const Parts* state = parts();
    // Takes the place of the loaded calendars when there are no parts. It is a named local because
    // the reference below may be bound to it until the method ends.
    const std::vector<CalendarInfo> none;
    const std::vector<CalendarInfo>& loaded = state ? state->schedule.loadedCalendars() : none;
    const QSet<QString> hidden = state ? state->settings.hiddenCalendarIDs() : QSet<QString>();
    const Appearance appearance = plainAppearance(dark_);
    // state is used without a test here: rowsOf asks for a dot only per calendar, and without
    // parts there are none. The captures are references to locals, so the function must not be
    // kept beyond this call.
    const CalendarDot dot = [&](const QString& id) {
        const std::optional<CalendarPalette> palette = state->schedule.palette(id);
        return palette ? palette->dot.resolve(appearance)
                       : ThemeColors::secondaryText.resolve(appearance);
    };
    calendars_.setRows(SettingsCalendarListModel::rowsOf(loaded, hidden, dot));
    const bool has = !loaded.empty();
    // all_of is true for an empty list, so has must be tested too, or a page without calendars
    // would count as all hidden. Hidden ids that are not loaded play no part: with a and b loaded
    // and a, b and c hidden, this is true.
    const bool allOff = has && std::all_of(loaded.begin(), loaded.end(),
                                           [&](const auto& c) { return hidden.contains(c.id); });
    // The rows are already set at this point, so a listener finds list and flags in agreement.
    // Hiding the first of three visible calendars changes neither flag, and only its row is
    // announced.
    if (has != hasCalendars_ || allOff != allHidden_) {
        hasCalendars_ = has;
        allHidden_ = allOff;
        Q_EMIT calendarsChanged();
    }
}

// Null without parts. The getters below then answer with fixed values: arrows for the key mode, 60
// minutes for the length and false for the switches.
SettingsModel* SettingsCalendarsState::model() const {
    return parts() ? &parts()->settings : nullptr;
}

QString SettingsCalendarsState::weekStart() const {
    // Without parts the week is shown as starting on Sunday, which is 1.
    return firstWeekdayName(parts() ? parts()->today.calendar().firstWeekday : 1);
}

QString SettingsCalendarsState::timeStyle() const {
    return timeStyleName(parts() && parts()->clock.uses24Hour());
}

QString SettingsCalendarsState::timeFootnote() const {
    return timeStyleFootnote(parts() && parts()->clock.uses24Hour());
}

bool SettingsCalendarsState::scrollReversed() const {
    return model() && model()->monthScrollReversed();
}

QString SettingsCalendarsState::monthKeyMode() const {
    return rawValue(model() ? model()->monthKeyMode() : MonthKeyMode::arrows);
}

int SettingsCalendarsState::defaultDuration() const {
    return model() ? model()->defaultDurationMinutes() : 60;
}

bool SettingsCalendarsState::defaultCalendarMissing() const {
    return model() && model()->showsDefaultCalendarMissing();
}

SettingsCalendarsState::Access SettingsCalendarsState::access() const {
    // Without parts the access reads as undecided, so the page does not claim it is blocked before
    // it knows.
    const CalendarAuthorization authorization =
        parts() ? parts()->access.authorization() : CalendarAuthorization::notDetermined;
    switch (authorization) {
        case CalendarAuthorization::fullAccess:
            return Access::Full;
        case CalendarAuthorization::notDetermined:
            return Access::Undecided;
        // Takes every remaining authorization, so a decided one short of full access counts as
        // blocked.
        default:
            return Access::Blocked;
    }
}

void SettingsCalendarsState::setScrollReversed(bool reversed) {
    if (model()) model()->setMonthScrollReversed(reversed);
}

void SettingsCalendarsState::chooseMonthKeyMode(const QString& mode) {
    // A text that names no mode is dropped, and the model keeps its current one.
    const std::optional<MonthKeyMode> choice = fromRawValue<MonthKeyMode>(mode);
    if (choice && model()) model()->setMonthKeyMode(*choice);
}

void SettingsCalendarsState::setDefaultDuration(int minutes) {
    if (model()) model()->setDefaultDurationMinutes(minutes);
}

void SettingsCalendarsState::setCalendarVisible(const QString& calendarID, bool visible) {
    // The row is not touched here; it changes once hiddenCalendarIDsChanged leads back to
    // refreshCalendars.
    if (model()) model()->setCalendarVisible(calendarID, visible);
}

QString SettingsCalendarsState::unopenedNotice() { return settingsUnopenedNotice(); }

// Reads parts() without a test, so callers must have checked it first, as the three methods below
// do.
void SettingsCalendarsState::noteOpened(const QString& page, bool opened) {
    // The page keeps which of its buttons found nothing; the notice is the same for each.
    const QString notice = unopenedNoticeAfter(opened, parts()->actions);
    // One name is kept for all buttons: after "languageAndRegion" fails, a failing "dateAndTime"
    // replaces it, and any button that opens something clears it. The same button failing twice
    // sends no second signal, though the notice is announced again.
    assignIfChanged(this, unopenedPage_, notice.isEmpty() ? QString() : page,
                    &SettingsCalendarsState::unopenedPageChanged);
}

void SettingsCalendarsState::openLanguageAndRegion() {
    if (!parts()) return;
    const auto target = ExternalTarget::of(ExternalTarget::Case::languageAndRegion);
    noteOpened(QStringLiteral("languageAndRegion"), parts()->actions.openExternal(target));
}

void SettingsCalendarsState::openDateAndTime() {
    if (!parts()) return;
    const auto target = ExternalTarget::of(ExternalTarget::Case::dateAndTime);
    noteOpened(QStringLiteral("dateAndTime"), parts()->actions.openExternal(target));
}

void SettingsCalendarsState::openCalendarPrivacy() {
    if (!parts()) return;
    // This page has an action of its own instead of an external target, because opening it also
    // closes the panel.
    noteOpened(QStringLiteral("calendarPrivacy"), parts()->actions.openCalendarPrivacySettings());
}

}  // namespace velmoran
