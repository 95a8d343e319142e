/*
 * Links the feedback view to its model. Typed text, the send and the crash-folder request go down
 * to the model, and the model's signals come back as the form's own. The texts are worked out on
 * each read from the model's current kind and state, so a signal is all a binding needs to stay
 * right.
 */
#include "views/feedback/FeedbackForm.h"

#include "foundation/Announcer.h"
#include "foundation/Graphemes.h"
#include "views/settings/SettingsActions.h"
#include "windows/FeedbackWindowController.h"

namespace velmoran {

void FeedbackForm::setModel(FeedbackFormModel* model) {
    if (model_ == model) return;
    // Without this, later changes in the old model would still fire this form's signals.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) followModel(*model_);
    // The properties read through the model, so a swap can change them all. The new model's state
    // is not spoken, since announceState runs only on the model's own stateChanged.
    for (auto signal : {&FeedbackForm::modelChanged, &FeedbackForm::textChanged,
                        &FeedbackForm::contactChanged, &FeedbackForm::canSendChanged,
                        &FeedbackForm::stateChanged, &FeedbackForm::statusChanged}) {
        Q_EMIT(this->*signal)();
    }
}

// Each model signal becomes the form's own, so a binding re-reads only what changed.
void FeedbackForm::followModel(FeedbackFormModel& model) {
    connect(&model, &FeedbackFormModel::textChanged, this, &FeedbackForm::textChanged);
    connect(&model, &FeedbackFormModel::contactChanged, this, &FeedbackForm::contactChanged);
    connect(&model, &FeedbackFormModel::canSendChanged, this, &FeedbackForm::canSendChanged);
    // The cut shows only in the status line, so that is the one signal passed on.
    connect(&model, &FeedbackFormModel::clampedChanged, this, &FeedbackForm::statusChanged);
    connect(&model, &FeedbackFormModel::stateChanged, this, [this] {
        Q_EMIT stateChanged();
        Q_EMIT statusChanged();
        announceState();
    });
}

int FeedbackForm::formHeight() const { return FeedbackWindowController::contentHeight(kind()); }

void FeedbackForm::setText(const QString& text) {
    if (model_) model_->setText(text);
}

void FeedbackForm::setContact(const QString& contact) {
    if (model_) model_->setContact(contact);
}

// Counts with characterCount, not the string's size: 1599 hides the counter, 1600 shows it.
bool FeedbackForm::counterShown() const {
    return model_ && characterCount(model_->text()) >= feedbackCounterFrom;
}

QString FeedbackForm::statusText() const {
    if (!model_) return feedbackStatusText(kind(), {}, false, false);
    return feedbackStatusText(kind(), model_->state(), model_->hasEndpoint(), model_->clamped());
}

void FeedbackForm::send() {
    if (model_) model_->send();
}

void FeedbackForm::openCrashFolder() {
    if (model_)
        model_->actions().openExternal(ExternalTarget::of(ExternalTarget::Case::crashReports));
}

void FeedbackForm::announceState() {
    const std::optional<QString> text = feedbackAnnouncement(state());
    SettingsActions* actions = app() ? app()->viewHooks().settingsActions : nullptr;
    if (text && actions) actions->announce(*text, AnnouncementPriority::medium);
}

}  // namespace velmoran
