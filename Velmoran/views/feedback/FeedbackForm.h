// The feedback form's reading of its model for the view: texts, identifiers and sizes for the
// kind and the send state, the two fields' values, and the send and crash-folder actions. A
// change of send state is spoken through the application state's announcer.
// Main thread only.
//
//     FeedbackForm { id: form; model: root.model; appState: root.appState }
//     form.text = editor.text
//     form.send()
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>

#include "views/AppViewState.h"
#include "views/feedback/FeedbackFormRules.h"

namespace velmoran {

class FeedbackForm : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The form's model; none shows an empty feedback form.
    Q_PROPERTY(velmoran::FeedbackFormModel* model READ model WRITE setModel NOTIFY modelChanged)
    /// A bug report rather than feedback.
    Q_PROPERTY(bool isBug READ isBug NOTIFY modelChanged)
    /// The parts' identifiers.
    Q_PROPERTY(velmoran::FeedbackFormIds ids READ ids NOTIFY modelChanged)
    /// The message area's placeholder.
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY modelChanged)
    /// The message area's accessibility label.
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY modelChanged)
    /// The content's height: 280 or 270.
    Q_PROPERTY(int formHeight READ formHeight NOTIFY modelChanged)
    /// The status row's least height: 16 or 30.
    Q_PROPERTY(int statusMinHeight READ statusMinHeight NOTIFY modelChanged)
    /// The message, as the model keeps it.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// The reply address, as the model keeps it.
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY contactChanged)
    /// "1600 / 2000".
    Q_PROPERTY(QString counterText READ counterText NOTIFY textChanged)
    /// The counter shows: 1600 characters or more.
    Q_PROPERTY(bool counterShown READ counterShown NOTIFY textChanged)
    /// The send button is active.
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    /// A send is out.
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    /// The message went: the sent view shows.
    Q_PROPERTY(bool sent READ sent NOTIFY stateChanged)
    /// The last send failed.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    /// The send button's text.
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY stateChanged)
    /// The status line.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

public:
    explicit FeedbackForm(QObject* parent = nullptr) : AppViewState(parent) {}

    [[nodiscard]] FeedbackFormModel* model() const { return model_; }
    void setModel(FeedbackFormModel* model);

    [[nodiscard]] bool isBug() const { return kind() == FeedbackKind::bug; }
    [[nodiscard]] FeedbackFormIds ids() const { return makeFeedbackIDs(kind()); }
    [[nodiscard]] QString placeholder() const { return feedbackPlaceholder(kind()); }
    [[nodiscard]] QString fieldLabel() const { return feedbackFieldLabel(kind()); }
    [[nodiscard]] int formHeight() const;
    [[nodiscard]] int statusMinHeight() const { return feedbackStatusMinHeight(kind()); }
    [[nodiscard]] QString text() const { return model_ ? model_->text() : QString(); }
    void setText(const QString& text);
    [[nodiscard]] QString contact() const { return model_ ? model_->contact() : QString(); }
    void setContact(const QString& contact);
    [[nodiscard]] QString counterText() const { return model_ ? model_->counterText() : QString(); }
    [[nodiscard]] bool counterShown() const;
    [[nodiscard]] bool canSend() const { return model_ && model_->canSend(); }
    [[nodiscard]] bool sending() const { return state().kind == FeedbackSendState::Kind::sending; }
    [[nodiscard]] bool sent() const { return state().kind == FeedbackSendState::Kind::sent; }
    [[nodiscard]] bool failed() const { return state().kind == FeedbackSendState::Kind::failed; }
    [[nodiscard]] QString sendTitle() const { return feedbackSendTitle(state()); }
    [[nodiscard]] QString statusText() const;

    // The send button or Ctrl+Return: sends when the model allows it.
    Q_INVOKABLE void send();
    // The bug report's crash-report folder, in the file manager.
    Q_INVOKABLE void openCrashFolder();

Q_SIGNALS:
    void modelChanged();
    void textChanged();
    void contactChanged();
    void canSendChanged();
    void stateChanged();
    void statusChanged();

private:
    [[nodiscard]] FeedbackKind kind() const {
        return model_ ? model_->kind() : FeedbackKind::feedback;
    }
    [[nodiscard]] FeedbackSendState state() const {
        return model_ ? model_->state() : FeedbackSendState{};
    }
    // The application state lends only its announcer, taken when the send state changes.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override {}
    void refresh() override {}
    // The model's signals, followed while it is the form's.
    void followModel(FeedbackFormModel& model);
    void announceState();

    QPointer<FeedbackFormModel> model_;
};

}  // namespace velmoran
