// The guide's views' reading of its model: what the frame, the bar and the progress show for
// the step and the calendar access, the buttons' operations, and the bar's focus requests.
// Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "views/onboarding/OnboardingRules.h"

namespace velmoran {

class OnboardingGuide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The guide's model; none shows the welcome step.
    Q_PROPERTY(velmoran::OnboardingModel* model READ model WRITE setModel NOTIFY modelChanged)
    /// The frame's and the bar's texts, identifiers and visibility.
    Q_PROPERTY(velmoran::OnboardingBar bar READ bar NOTIFY barChanged)
    /// The step's heading.
    Q_PROPERTY(velmoran::OnboardingHeadingTexts heading READ heading NOTIFY stepChanged)
    /// The step number, 1 to 4.
    Q_PROPERTY(int step READ stepNumber NOTIFY stepChanged)
    /// "2 / 4".
    Q_PROPERTY(QString counter READ counter NOTIFY stepChanged)
    /// Each dot's moon, an OnboardingKinds.Moon.
    Q_PROPERTY(QList<int> moons READ moons NOTIFY stepChanged)
    /// "4단계 중 2단계, 이렇게 써요".
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY stepChanged)
    /// The how-it-works examples, as OnboardingHowItem values.
    Q_PROPERTY(QVariantList howItems READ howItems CONSTANT)
    /// The app's display name, for the word mark.
    Q_PROPERTY(QString appName READ appName CONSTANT)

public:
    explicit OnboardingGuide(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] OnboardingModel* model() const { return model_; }
    void setModel(OnboardingModel* model);
    [[nodiscard]] OnboardingBar bar() const { return bar_; }
    [[nodiscard]] OnboardingHeadingTexts heading() const;
    [[nodiscard]] int stepNumber() const { return static_cast<int>(step()); }
    [[nodiscard]] QString counter() const { return onboardingCounter(step()); }
    [[nodiscard]] QList<int> moons() const;
    [[nodiscard]] QString progressLabel() const { return OnboardingProgress{step()}.label(); }
    [[nodiscard]] QVariantList howItems() const;
    [[nodiscard]] QString appName() const;

    // The back button: the previous step, only while the guide is open.
    Q_INVOKABLE void back();
    // The secondary button: its action, when the slot holds one.
    Q_INVOKABLE void secondary();
    Q_INVOKABLE void primary();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void modelChanged();
    void barChanged();
    void stepChanged();
    // The bar's focus after a focus-token change, an OnboardingKinds.Focus.
    void focusRequested(int target);

private:
    [[nodiscard]] OnboardingStep step() const;
    [[nodiscard]] CalendarAuthorization access() const;
    void refreshBar();
    void applyFocusToken();

    QPointer<OnboardingModel> model_;
    OnboardingBar bar_ =
        onboardingBar(OnboardingStep::welcome, CalendarAuthorization::notDetermined);
};

}  // namespace velmoran
