#include "views/settings/SettingsUpdateState.h"

#include "calendar/CalendarSource.h"
#include "services/UpdateStatusModel.h"
#include "views/settings/SettingsViewHooks.h"

namespace velmoran {

using StatusKind = UpdateStatusModel::State::Kind;

SettingsUpdateState::SettingsUpdateState(QObject* parent) : QObject(parent) {}

void SettingsUpdateState::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    if (UpdateStatusModel* before = model()) disconnect(before, nullptr, this, nullptr);
    appState_ = app;
    hooks_ = app ? app->viewHooks().settings : nullptr;
    if (UpdateStatusModel* updates = model()) {
        connect(updates, &UpdateStatusModel::stateChanged, this,
                &SettingsUpdateState::stateChanged);
        connect(updates, &UpdateStatusModel::automaticChecksChanged, this,
                &SettingsUpdateState::automaticChecksChanged);
        connect(updates, &UpdateStatusModel::lastCheckChanged, this,
                &SettingsUpdateState::lastCheckChanged);
        connect(updates, &UpdateStatusModel::showsLastCheckChanged, this,
                &SettingsUpdateState::lastCheckChanged);
        hooks_->onTimeStyleChange(this, [this] { Q_EMIT lastCheckChanged(); });
    }
    for (auto signal :
         {&SettingsUpdateState::appStateChanged, &SettingsUpdateState::automaticChecksChanged,
          &SettingsUpdateState::stateChanged, &SettingsUpdateState::lastCheckChanged}) {
        Q_EMIT(this->*signal)();
    }
}

UpdateStatusModel* SettingsUpdateState::model() const {
    return appState_ && hooks_ ? &hooks_->updates() : nullptr;
}

bool SettingsUpdateState::automaticChecks() const { return model() && model()->automaticChecks(); }

SettingsUpdateState::Kind SettingsUpdateState::kind() const {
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
        default:
            return QStringLiteral("지금 확인");
    }
}

QString SettingsUpdateState::lastCheckText() const {
    if (!model() || !model()->lastCheck()) return QStringLiteral(" ");
    return UpdateStatusModel::lastCheckText(*model()->lastCheck(), hooks_->settingsNow(),
                                            hooks_->displayCalendar(), hooks_->uses24Hour());
}

bool SettingsUpdateState::showsLastCheck() const { return model() && model()->showsLastCheck(); }

bool SettingsUpdateState::hasReleaseNotes() const {
    return appState_ && hooks_ && hooks_->hasReleaseNotes();
}

void SettingsUpdateState::setAutomaticChecks(bool on) {
    if (model()) model()->setAutomaticChecks(on);
}

void SettingsUpdateState::check() {
    if (model()) model()->check(UpdateCheckVia::manual);
}

void SettingsUpdateState::openReleaseNotes() {
    if (appState_ && hooks_) hooks_->openWhatsNew();
}

}  // namespace velmoran
