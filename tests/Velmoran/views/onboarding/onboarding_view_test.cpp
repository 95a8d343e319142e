/*
 * Loads the guide's QML view over a real OnboardingModel and checks what a user would see and
 * reach at each step. A test opens the guide through the fixture, drives it by the model or by a
 * button's clicked signal, and then looks items up by object name. With reduced motion the result
 * can be read at once; without it the old and the new step overlap for a while and the test has to
 * wait. The calendar access comes from futures the tests supply, so no real permission is asked
 * for.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/onboarding/OnboardingRules.h"
#include "windows/OnboardingModel.h"

namespace velmoran {
namespace {

// Holds one QML view and one model per test. open() may be called again within a test, which then
// has to close the model and take the old view out first.
class OnboardingViewTest : public ::testing::Test {
protected:
    // The guide open on the welcome step over `access`, its view shown.
    void open(CalendarAuthorization access, bool reduceMotion = false) {
        model.readAuthorization = [access] { return QtFuture::makeReadyFuture(access); };
        // Written into the QML source so that the setting holds from the moment the view is
        // created, before it gets its model and shows a first step.
        view = qml.load(QByteArray("OnboardingView { reduceMotion: ") +
                        (reduceMotion ? "true" : "false") + " }");
        ASSERT_NE(view, nullptr);
        view->setProperty("model", QVariant::fromValue(&model));
        ASSERT_TRUE(qml.show());
        model.open(OnboardingModel::Via::firstRun);
        testsupport::spinUntil([&] { return model.authorization() == access; });
    }

    QQuickItem* item(const char* name) {
        QQuickItem* found = qml.find(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The item takes no clicks and shows nothing.
    void expectInert(const char* name) {
        QQuickItem* found = item(name);
        if (!found) return;
        EXPECT_TRUE(!found->isVisible() || (found->opacity() == 0 && !found->isEnabled())) << name;
    }

    testsupport::QmlTestView qml;
    OnboardingModel model;
    QQuickItem* view = nullptr;
};

TEST_F(OnboardingViewTest, WelcomeIsDarkWithoutBackAndSaysNext) {
    open(CalendarAuthorization::notDetermined);
    EXPECT_EQ(item("onboarding-night")->opacity(), 1.0);
    EXPECT_EQ(item("onboarding-night")->property("color").value<QColor>(), QColor(17, 19, 24));
    expectInert("onboarding-back");
    expectInert("onboarding-secondary-none");
    EXPECT_EQ(item("onboarding-next")->property("text").toString(), QStringLiteral("다음"));
    EXPECT_TRUE(item("onboarding-skip")->isEnabled());
    EXPECT_NE(qml.find(QStringLiteral("onboarding-step-1")), nullptr);
}

TEST_F(OnboardingViewTest, TheSecondStepCountsTwoOfFourWithItsMoons) {
    open(CalendarAuthorization::notDetermined);
    // Emits the button's signal directly, without a mouse event. The handler runs whether or not
    // the button is visible or enabled, which the tests of inert buttons rely on.
    QMetaObject::invokeMethod(item("onboarding-next"), "clicked");
    ASSERT_EQ(model.step(), OnboardingStep::howItWorks);
    // Motion isn't reduced here, so the welcome step stays in the tree during the change and is
    // waited out first.
    testsupport::spinUntil(
        [&] { return qml.find(QStringLiteral("onboarding-step-1")) == nullptr; });
    QQuickItem* progress = item("onboarding-progress");
    EXPECT_EQ(progress->property("counter").toString(), QStringLiteral("2 / 4"));
    using M = OnboardingKinds::Moon;
    // The enum values cross into QML as plain integers, so the expected list is cast to match.
    EXPECT_EQ(progress->property("moons").value<QList<int>>(),
              QList<int>({int(M::Full), int(M::Half), int(M::Empty), int(M::Empty)}));
    EXPECT_EQ(progress->property("label").toString(),
              QStringLiteral("4단계 중 2단계, 이렇게 써요"));
    EXPECT_TRUE(item("onboarding-back")->isVisible());
    EXPECT_TRUE(item("onboarding-quaymark")->isVisible());
    EXPECT_TRUE(item("onboarding-how-list")->isVisible());
}

// No event loop turn is given between the step change and the checks, so a fade or a delayed
// switch would be caught halfway.
TEST_F(OnboardingViewTest, ReduceMotionSwapsContentAndBackdropAtOnce) {
    open(CalendarAuthorization::notDetermined, true);
    model.performPrimary();
    EXPECT_EQ(item("onboarding-night")->opacity(), 0.0);
    QQuickItem* old = qml.find(QStringLiteral("onboarding-step-1"));
    // The old step may already be gone or may still await its deletion; either will do as long as
    // it isn't seen.
    EXPECT_TRUE(old == nullptr || !old->isVisible());
    EXPECT_EQ(item("onboarding-step-2")->opacity(), 1.0);
}

TEST_F(OnboardingViewTest, TheOldStepFadesOutAndIsGone) {
    open(CalendarAuthorization::notDetermined);
    model.performPrimary();
    // Waiting only gives the fade time to run; the expectations after each wait decide the test.
    testsupport::spinUntil(
        [&] { return qml.find(QStringLiteral("onboarding-step-1")) == nullptr; });
    EXPECT_EQ(qml.find(QStringLiteral("onboarding-step-1")), nullptr);
    testsupport::spinUntil([&] { return item("onboarding-step-2")->opacity() == 1.0; });
    EXPECT_EQ(item("onboarding-step-2")->opacity(), 1.0);
}

TEST_F(OnboardingViewTest, TheCalendarStepHidesSkipKeepsBackAndFocusesPerAccess) {
    struct Case {
        CalendarAuthorization access;
        const char* focused;  // none: neither bar button
    };
    // The focused button is the one onboardingBarFocus picks, found here by its id. With full
    // access the focus belongs to the default calendar, so none of the four bar buttons may have
    // it.
    for (const Case c : {Case{CalendarAuthorization::notDetermined, "onboarding-allow"},
                         Case{CalendarAuthorization::denied, "onboarding-open-settings"},
                         Case{CalendarAuthorization::writeOnly, "onboarding-open-settings"},
                         Case{CalendarAuthorization::restricted, "onboarding-open-app"},
                         Case{CalendarAuthorization::fullAccess, nullptr}}) {
        SCOPED_TRACE(toText(c.access).data());
        open(c.access, true);
        model.go(OnboardingStep::calendar);
        expectInert("onboarding-skip");
        EXPECT_TRUE(item("onboarding-back")->isVisible());
        for (const char* name : {"onboarding-allow", "onboarding-later", "onboarding-open-app",
                                 "onboarding-open-settings"}) {
            QQuickItem* button = qml.find(QString::fromLatin1(name));
            // Each access shows at most two of these buttons, and one that isn't there counts as
            // not focused.
            const bool focused = button && button->hasActiveFocus();
            EXPECT_EQ(focused, c.focused && qstrcmp(c.focused, name) == 0) << name;
        }
        // Prepares the next round: the model is closed so that it can open afresh, and the old
        // view leaves the item tree because its items have the same names as those of the next
        // one.
        model.close(OnboardingModel::CloseReason::quit, false);
        view->setParentItem(nullptr);
    }
}

// The request stays pending until the test answers it. Meanwhile the primary button is dimmed and
// disabled against a second request, but 나중에 must still let the user out.
TEST_F(OnboardingViewTest, RequestingDisablesPrimaryButNotSecondary) {
    QPromise<CalendarAuthorization> answer;
    answer.start();
    model.requestAccess = [&] { return answer.future(); };
    open(CalendarAuthorization::notDetermined, true);
    model.go(OnboardingStep::calendar);
    QMetaObject::invokeMethod(item("onboarding-allow"), "clicked");
    ASSERT_TRUE(model.isRequesting());
    EXPECT_FALSE(item("onboarding-allow")->isEnabled());
    EXPECT_EQ(item("onboarding-allow")->opacity(), 0.4);
    EXPECT_TRUE(item("onboarding-later")->isEnabled());
    QMetaObject::invokeMethod(item("onboarding-later"), "clicked");
    EXPECT_FALSE(model.isOpen());
    // The answer comes after the guide has closed, and completing it then must do no harm.
    answer.addResult(CalendarAuthorization::denied);
    answer.finish();
}

// Both clicks are emitted as signals and do reach their handlers, so it is the handlers that have
// to ignore them. Had the closed guide gone back, the step would be welcome again.
TEST_F(OnboardingViewTest, BackWhileClosedAndTheEmptySlotDoNothing) {
    open(CalendarAuthorization::notDetermined, true);
    model.performPrimary();
    QMetaObject::invokeMethod(item("onboarding-secondary-none"), "clicked");
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
    model.close(OnboardingModel::CloseReason::quit, false);
    QMetaObject::invokeMethod(item("onboarding-back"), "clicked");
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
}

TEST_F(OnboardingViewTest, TheFirstThreeStepsHoldAnInertEmptySlot) {
    open(CalendarAuthorization::notDetermined, true);
    for (const OnboardingStep step :
         {OnboardingStep::welcome, OnboardingStep::howItWorks, OnboardingStep::makeItYours}) {
        model.go(step);
        // The slot must be inert to the user, and the emitted click after it must neither change
        // the step nor close the guide.
        expectInert("onboarding-secondary-none");
        QMetaObject::invokeMethod(item("onboarding-secondary-none"), "clicked");
        EXPECT_EQ(model.step(), step);
        EXPECT_TRUE(model.isOpen());
    }
}

}  // namespace
}  // namespace velmoran
