/*
 * Presents the update status to QML as properties, and passes the card's actions on to the model
 * or the application's actions. attach collects the parts, follow relays their signals as the
 * card's own, and refresh announces the properties those signals cover. Getters read through
 * parts() on each call and keep no copy, so they fall back to plain defaults while there is no
 * application state. follow needs attach to have run, as it connects to what attach stored.
 */
#include "views/settings/SettingsUpdateState.h"

#include "calendar/CalendarSource.h"
#include "services/UpdateStatusModel.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

using StatusKind = UpdateStatusModel::State::Kind;

SettingsUpdateState::SettingsUpdateState(QObject* parent) : AppViewState(parent) {}

void SettingsUpdateState::attach(AppStateObject* app) {
    // Cleared first, so that a return below leaves no references to the former application's
    // parts. The struct holds references and cannot be assigned, hence reset and emplace.
    parts_.reset();
    const AppStateObject::ViewHooks* hooks = app ? &app->viewHooks() : nullptr;
    // The card takes the readable parts and the actions together or not at all, so code that finds
    // parts() can use both.
    if (!hooks || !hooks->settings || !hooks->settingsActions) return;
    const SettingsSources& reads = *hooks->settings;
    parts_.emplace(
        Parts{reads.updates, reads.clock, reads.today, reads.offers, *hooks->settingsActions});
}

void SettingsUpdateState::follow() {
    const Parts* state = parts();
    if (!state) return;
    // Two model signals lead to lastCheckChanged because the line's text and its visibility share
    // that notifier.
    const std::pair<void (UpdateStatusModel::*)(), void (SettingsUpdateState::*)()> relays[] = {
        {&UpdateStatusModel::stateChanged, &SettingsUpdateState::stateChanged},
        {&UpdateStatusModel::automaticChecksChanged, &SettingsUpdateState::automaticChecksChanged},
        {&UpdateStatusModel::lastCheckChanged, &SettingsUpdateState::lastCheckChanged},
        {&UpdateStatusModel::showsLastCheckChanged, &SettingsUpdateState::lastCheckChanged},
    };
    for (const auto& [from, to] : relays) keep(connect(&state->updates, from, this, to));
    // The last-check text contains a time, so it must be read again when the clock turns between
    // 12 and 24 hours.
    keep(connect(&state->clock, &SettingsClock::timeStyleChanged, this,
                 &SettingsUpdateState::lastCheckChanged));
}

void SettingsUpdateState::refresh() {
    // hasReleaseNotes is not covered here: it notifies through appChanged.
    for (auto signal :
         {&SettingsUpdateState::automaticChecksChanged, &SettingsUpdateState::stateChanged,
          &SettingsUpdateState::lastCheckChanged}) {
        Q_EMIT(this->*signal)();
    }
}

UpdateStatusModel* SettingsUpdateState::model() const {
    return parts() ? &parts()->updates : nullptr;
}

bool SettingsUpdateState::automaticChecks() const { return model() && model()->automaticChecks(); }

SettingsUpdateState::Kind SettingsUpdateState::kind() const {
    // Without a model the kind is Never. The cases are spelled out rather than cast, so the two
    // enums need not share an order.
    switch (model() ? model()->state().kind : StatusKind::never) {
        case StatusKind::never:
            return Kind::Never;
        case StatusKind::upToDate:
            return Kind::UpToDate;
        case StatusKind::checking:
            return Kind::Checking;
        case StatusKind::failed:
            return Kind::Failed;
        case StatusKind::available:
            return Kind::Available;
    }
    return Kind::Never;
}

QString SettingsUpdateState::statusText() const {
    return model() ? model()->statusText() : QString();
}

QString SettingsUpdateState::symbol() const {
    switch (model() ? model()->state().kind : StatusKind::never) {
        case StatusKind::failed:
            return QStringLiteral("exclamationmark.triangle.fill");
        case StatusKind::available:
            return QStringLiteral("arrow.down.circle.fill");
        // Never checked, up to date and checking share the check mark.
        default:
            return QStringLiteral("checkmark.circle.fill");
    }
}

QString SettingsUpdateState::actionTitle() const {
    switch (model() ? model()->state().kind : StatusKind::never) {
        case StatusKind::failed:
            return QStringLiteral("다시 시도");
        case StatusKind::available:
            return QStringLiteral("업데이트…");
        // As with the symbol, the remaining three kinds share one title, so the button still reads
        // "지금 확인" while a check runs.
        default:
            return QStringLiteral("지금 확인");
    }
}

QString SettingsUpdateState::lastCheckText() const {
    // A space instead of an empty text gives the line something to lay out. Past this test the
    // parts and the check date are both present, which the dereferences below rely on.
    if (!model() || !model()->lastCheck()) return QStringLiteral(" ");
    const Parts& state = *parts();
    return UpdateStatusModel::lastCheckText(*state.updates.lastCheck(), state.clock.now(),
                                            state.today.calendar(), state.clock.uses24Hour());
}

bool SettingsUpdateState::showsLastCheck() const { return model() && model()->showsLastCheck(); }

bool SettingsUpdateState::hasReleaseNotes() const {
    return parts() && parts()->offers.hasReleaseNotes();
}

void SettingsUpdateState::setAutomaticChecks(bool on) {
    if (model()) model()->setAutomaticChecks(on);
}

void SettingsUpdateState::check() {
    // Marked manual, which tells the model that the user asked.
    if (model()) model()->check(UpdateCheckVia::manual);
}

void SettingsUpdateState::openReleaseNotes() {
    if (parts()) parts()->actions.openWhatsNew();
}

}  // namespace velmoran
