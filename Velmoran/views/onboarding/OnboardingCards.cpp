/*
 * Turns the onboarding model's access and focus-token signals into a status for the cards, a
 * keyboard focus move and a spoken line. An access change only recomputes the status; a token
 * change also looks up the calendar layout, queues the focus move and announces the layout's line.
 * Queued work is tied to a generation number, so it does not act for a model that has since been
 * replaced. Settings and actions are fetched from the application state at each use, and without
 * them the calls do nothing.
 */
#include "views/onboarding/OnboardingCards.h"

#include <QQuickWindow>

#include "foundation/Announcer.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "views/settings/SettingsActions.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

namespace {
// Has to equal the objectName of the pop-up in the QML, or the search finds nothing and focus
// stays where it is.
const QString pickerId = QStringLiteral("onboarding-default-calendar");
}

QQuickItem* firstPopUpButton(QQuickItem* root, const QString& identifier) {
    if (!root) return nullptr;
    if (root->objectName() == identifier) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = firstPopUpButton(child, identifier)) return found;
    }
    return nullptr;
}

void OnboardingCards::setModel(OnboardingModel* model) {
    if (model_ == model) return;
    // Drops every connection from the old model to these cards, including the focus-token one made
    // later in followFocusToken.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // Raised even when the new model is null, so a focus move queued under generation 3 finds 4
    // and is dropped.
    ++generation_;
    if (model_) {
        connect(model_, &OnboardingModel::authorizationChanged, this,
                &OnboardingCards::refreshStatus);
        // The token the cards are shown with moves nothing: the step's own entry raises it in
        // the turn that makes these cards, so they follow it from the next turn on.
        QMetaObject::invokeMethod(this, &OnboardingCards::followFocusToken, Qt::QueuedConnection);
    }
    refreshStatus();
    Q_EMIT modelChanged();
}

void OnboardingCards::followFocusToken() {
    if (model_)
        connect(model_, &OnboardingModel::focusTokenChanged, this,
                &OnboardingCards::applyFocusToken, Qt::UniqueConnection);
}

void OnboardingCards::setProbe(QQuickItem* probe) {
    if (probe_ == probe) return;
    probe_ = probe;
    Q_EMIT probeChanged();
}

SettingsModel* OnboardingCards::settings() const {
    const SettingsSources* reads = app() ? app()->viewHooks().settings : nullptr;
    return reads ? &reads->settings : nullptr;
}

SettingsActions* OnboardingCards::actions() const {
    return app() ? app()->viewHooks().settingsActions : nullptr;
}

void OnboardingCards::refreshStatus() {
    // Without a model the status is that of undecided access, so the cards have something to show
    // before one is set.
    const CalendarAuthorization access =
        model_ ? model_->authorization() : CalendarAuthorization::notDetermined;
    assignIfChanged(this, status_, onboardingCalendarStatus(access),
                    &OnboardingCards::statusChanged);
}

void OnboardingCards::applyFocusToken() {
    refreshStatus();
    // Runs on a signal of model_ itself, and setModel disconnects the earlier model, so the
    // pointer is set here.
    const CalendarAuthorization access = model_->authorization();
    const OnboardingCalendarLayout layout = OnboardingModel::calendarLine(access);
    if (layout.focus == OnboardingFocus::defaultCalendar) {
        // Once the new cards are laid out, the pop-up is in the window's tree.
        const int generation = generation_;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // Compares the number captured at queueing with the current one. With the cards as
                // context object, the call is also dropped if they are destroyed first.
                if (generation == generation_) focusPicker();
            },
            Qt::QueuedConnection);
    }
    if (layout.line) {
        if (SettingsActions* asks = actions())
            asks->announce(*layout.line, AnnouncementPriority::high);
    }
}

// Without a window, or without the pop-up in it, nothing moves.
void OnboardingCards::focusPicker() {
    QQuickWindow* window = probe_ ? probe_->window() : nullptr;
    if (!window) return;
    // Searches from the window's content item rather than from the probe, so the pop-up may sit
    // anywhere in the window.
    if (QQuickItem* button = firstPopUpButton(window->contentItem(), pickerId))
        button->forceActiveFocus(Qt::OtherFocusReason);
}

void OnboardingCards::setClipboardSuggest(bool on) {
    if (SettingsModel* stored = settings())
        stored->setClipboardSuggest(on, QStringLiteral("onboarding"));
}

void OnboardingCards::markClipboardOfferAnswered() {
    SettingsModel* stored = settings();
    if (!stored) return;
    // Both fields are saved together, so the stored shown value is read back and passed through
    // unchanged; only answered is set.
    stored->saveClipboardOffer({stored->clipboardOffer().shown, true});
}

}  // namespace velmoran
