/*
 * Presents the onboarding model to the guide's frame and bar, and passes the buttons' presses back
 * to it. The step and access are read from the model on demand, while the bar is kept as a value
 * and recomputed whenever either changes. A focus-token change becomes a focus request for the
 * bar. Without a model the guide shows the welcome step with undecided access, and the buttons do
 * nothing.
 */
#include "views/onboarding/OnboardingGuide.h"

#include <QDir>

#include "calendarstore/CalendarFolders.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"

namespace velmoran {

void OnboardingGuide::setModel(OnboardingModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &OnboardingModel::stepChanged, this, [this] {
            // The bar is recomputed before stepChanged goes out, so a handler of that signal reads
            // the bar of the new step.
            refreshBar();
            Q_EMIT stepChanged();
        });
        connect(model_, &OnboardingModel::authorizationChanged, this, &OnboardingGuide::refreshBar);
        connect(model_, &OnboardingModel::focusTokenChanged, this,
                &OnboardingGuide::applyFocusToken);
    }
    // A new model may stand on another step with other access, so the bar is renewed first and
    // then both signals tell the views to read again.
    refreshBar();
    Q_EMIT modelChanged();
    Q_EMIT stepChanged();
}

OnboardingStep OnboardingGuide::step() const {
    return model_ ? model_->step() : OnboardingStep::welcome;
}

CalendarAuthorization OnboardingGuide::access() const {
    return model_ ? model_->authorization() : CalendarAuthorization::notDetermined;
}

void OnboardingGuide::refreshBar() {
    assignIfChanged(this, bar_, onboardingBar(step(), access()), &OnboardingGuide::barChanged);
}

void OnboardingGuide::applyFocusToken() {
    // Empty on every step but the calendar one, so a token change elsewhere requests nothing.
    const std::optional<OnboardingFocus> focus = onboardingBarFocus(step(), access());
    if (!focus) return;
    OnboardingKinds::Focus target = OnboardingKinds::Focus::None;
    switch (*focus) {
        case OnboardingFocus::primary:
            target = OnboardingKinds::Focus::Primary;
            break;
        case OnboardingFocus::secondary:
            target = OnboardingKinds::Focus::Secondary;
            break;
        // The pop-up is not part of the bar, so the target stays None and the request is still
        // sent. OnboardingCards answers the same token by focusing the pop-up.
        case OnboardingFocus::defaultCalendar:
            break;
    }
    Q_EMIT focusRequested(static_cast<int>(target));
}

QList<int> OnboardingGuide::moons() const {
    QList<int> moons;
    for (const OnboardingKinds::Moon moon : onboardingMoons(step()))
        moons << static_cast<int>(moon);
    return moons;
}

OnboardingHeadingTexts OnboardingGuide::heading() const {
    // The folder the app's store reads, as the launch made it.
    return onboardingHeading(
        step(), shownFolder(platform::defaultCalendarRoot(bundleIdentifier()), QDir::homePath()));
}

QVariantList OnboardingGuide::howItems() const {
    QVariantList items;
    for (const OnboardingHowItem& item : onboardingHowItems()) items << QVariant::fromValue(item);
    return items;
}

QString OnboardingGuide::appName() const { return appDisplayName(); }

void OnboardingGuide::back() {
    // The model's own back goes nowhere while the guide is closed.
    if (model_) model_->goBack();
}

void OnboardingGuide::secondary() {
    if (!model_) return;
    // The action is worked out at the press from the model's current step and access, by the same
    // rule that fills the bar's secondary slot.
    if (const std::optional<OnboardingAction> action = onboardingSecondary(step(), access()))
        model_->perform(*action);
}

void OnboardingGuide::primary() {
    if (model_) model_->performPrimary();
}

void OnboardingGuide::skip() {
    if (model_) model_->skip();
}

}  // namespace velmoran
