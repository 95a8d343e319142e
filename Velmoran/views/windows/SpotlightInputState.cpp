/*
 * Connects the floating window's session to its view. The base class asks find() for the hooks and
 * session; attached() then wires the change signals to viewsChanged() and builds the auto-close.
 * The getters store nothing and compute from the session on demand, so the view stays current only
 * because viewsChanged() announces every property.
 */
#include "views/windows/SpotlightInputState.h"

#include <QPointer>

#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {

SpotlightInputState::SpotlightInputState(QObject* parent) : InputViewState(parent) {}

SpotlightInputState::~SpotlightInputState() = default;

InputViewState::Found SpotlightInputState::find(AppStateObject& app) {
    // Stored even when null; spotlightHooks() hands the pointer out only while app() is set.
    spotlightHooks_ = app.viewHooks().spotlight;
    if (!spotlightHooks_) return {};
    return {spotlightHooks_, &spotlightHooks_->spotlightInput()};
}

void SpotlightInputState::attached() {
    // Dropped before the early return, so an attach without hooks does not keep the closer of the
    // former session.
    autoClose_.reset();
    SpotlightViewHooks* state = spotlightHooks();
    if (!state) return;
    InputSession& input = state->spotlightInput();
    keep(connect(&input, &InputSession::completionChanged, this,
                 &SpotlightInputState::viewsChanged));
    // completion() reads the hidden calendars from the settings rather than from the session, so
    // their changes need a connection of their own.
    SettingsModel& settings = state->settings();
    keep(connect(&settings, &SettingsModel::hiddenCalendarIDsChanged, this,
                 &SpotlightInputState::viewsChanged));
    keep(connect(&settings, &SettingsModel::previewEnabledChanged, this,
                 &SpotlightInputState::viewsChanged));
    keep(connect(&state->schedule(), &ScheduleModel::calendarsChanged, this,
                 &SpotlightInputState::viewsChanged));
    // The callback holds a raw hooks pointer, which the application state implements. The QPointer
    // turns null when that object is destroyed, so it is tested before the hooks are touched.
    const QPointer<QObject> app = this->app();
    autoClose_ = std::make_unique<SpotlightAutoClose>(state->viewScheduler(),
                                                      [app, state](const QString& reason) {
                                                          if (app) state->closeSpotlight(reason);
                                                      });
}

void SpotlightInputState::viewsChanged() {
    // The shared properties are announced first, then these three, without comparing old and new
    // values.
    InputViewState::viewsChanged();
    Q_EMIT showsSearchChanged();
    Q_EMIT previewSuppressedChanged();
    Q_EMIT completionChanged();
}

// The close after a save runs while the line shows, keyed by its token, held by the pointer.
void SpotlightInputState::resultLineFollowed(bool shown) {
    if (!autoClose_ || !spotlightHooks()) return;
    // A pointer resting where a hidden line was does not count as hovering. Hover and token are
    // handed over before the shown flag, so they already belong to this line when it changes.
    autoClose_->setHovering(shown && hovering());
    autoClose_->setResultToken(static_cast<int>(spotlightHooks()->spotlightInput().resultToken()));
    autoClose_->setLineShown(shown);
}

bool SpotlightInputState::showsSearch() const { return input() && input()->isSearchIntentShown(); }

bool SpotlightInputState::previewSuppressed() const {
    return input() && input()->previewSuppressed();
}

CompletionRows SpotlightInputState::completion() const {
    if (!input() || !input()->hasCompletion()) return {};
    const HashtagCompletion::State& state = *input()->completion();
    // The hooks need no check here: find() supplies the session only together with them.
    return completionRows(state.candidates, state.selected,
                          spotlightHooks()->settings().hiddenCalendarIDs(), state.typed);
}

void SpotlightInputState::acceptCompletion(int index) {
    if (input()) static_cast<void>(input()->acceptCompletion(index));
}

}  // namespace velmoran
