// The guide's cards' reading of the application state: the calendar step's status for the
// model's access, the focus move and the spoken line after a focus-token change, and the
// personal-choice card's clipboard switch. Main thread only.
//
//     OnboardingCards { model: root.model; appState: root.appState; probe: root }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "views/AppViewState.h"
#include "views/onboarding/OnboardingRules.h"

namespace velmoran {

class SettingsActions;
class SettingsModel;

// The first item, depth first from `root` itself, whose objectName is `identifier`.
[[nodiscard]] QQuickItem* firstPopUpButton(QQuickItem* root, const QString& identifier);

class OnboardingCards : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The guide's model; none reads as undecided access.
    Q_PROPERTY(velmoran::OnboardingModel* model READ model WRITE setModel NOTIFY modelChanged)
    /// The item whose window holds the default-calendar pop-up.
    Q_PROPERTY(QQuickItem* probe READ probe WRITE setProbe NOTIFY probeChanged)
    /// The calendar step's status for the model's access.
    Q_PROPERTY(velmoran::OnboardingCalendarStatus status READ status NOTIFY statusChanged)

public:
    explicit OnboardingCards(QObject* parent = nullptr) : AppViewState(parent) {}

    [[nodiscard]] OnboardingModel* model() const { return model_; }
    void setModel(OnboardingModel* model);
    [[nodiscard]] QQuickItem* probe() const { return probe_; }
    void setProbe(QQuickItem* probe);
    [[nodiscard]] OnboardingCalendarStatus status() const { return status_; }

    // The clipboard switch of the guide, journalled as the guide's.
    Q_INVOKABLE void setClipboardSuggest(bool on);
    // The personal-choice card came into view: the clipboard offer counts as answered.
    Q_INVOKABLE void markClipboardOfferAnswered();

Q_SIGNALS:
    void modelChanged();
    void probeChanged();
    void statusChanged();

private:
    // The parts of the application state it uses; none without one.
    [[nodiscard]] SettingsModel* settings() const;
    [[nodiscard]] SettingsActions* actions() const;
    // The application state lends its settings and actions, taken when the cards use them.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override {}
    void refresh() override {}
    void refreshStatus();
    void followFocusToken();
    void applyFocusToken();
    void focusPicker();

    QPointer<OnboardingModel> model_;
    QPointer<QQuickItem> probe_;
    OnboardingCalendarStatus status_;
    // Bumped with every model change: a follow-up queued for an earlier model is dropped.
    int generation_ = 0;
};

}  // namespace velmoran
