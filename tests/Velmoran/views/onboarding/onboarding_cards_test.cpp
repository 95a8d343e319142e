// The guide's cards over a real application state: the personal choices on the settings
// window's own controls, the calendar step's status and default calendar with its focus
// and spoken line, and the search that finds the pop-up in the window.
#include <gtest/gtest.h>

#include <QPromise>

#include "SettingsViewFixture.h"
#include "views/onboarding/OnboardingCards.h"
#include "windows/OnboardingModel.h"

namespace velmoran {
namespace {

using Announcement = testsupport::RecordingAnnouncer::Announcement;

// Builds on the settings fixture, so the cards read and write the same settings, journal, login
// status and announcement recorder that the tests inspect. A test calls open() first and then
// moves the guide through the model.
class OnboardingCardsTest : public SettingsView {
protected:
    // The guide open on the welcome step over `access`, its view shown.
    void open(CalendarAuthorization access) {
        // Has to be in place before model.open(), so that the guide reads this access and not the
        // machine's.
        model.readAuthorization = [access] { return QtFuture::makeReadyFuture(access); };
        qml.view().resize(640, 480);
        // With motion reduced the tests can read final opacities right after a step change instead
        // of waiting for a fade.
        root = qml.load("OnboardingView { appState: testAppState; reduceMotion: true }");
        ASSERT_NE(root, nullptr);
        root->setProperty("model", QVariant::fromValue(&model));
        ASSERT_TRUE(qml.show());
        model.open(OnboardingModel::Via::firstRun);
        // Even a ready future may reach the model through the event loop, so the access is waited
        // for before a test builds on it.
        testsupport::spinUntil([&] { return model.authorization() == access; });
        ASSERT_EQ(model.authorization(), access);
    }
    // A few turns of the event loop: what the view queues for later has run.
    static void settle() {
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
    }
    // For items that must exist: a missing one is recorded as a failure and comes back null. Where
    // absence is a valid answer, use find(), as focused() and gone() do.
    QQuickItem* item(const char* name) {
        QQuickItem* found = find(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) { return item(name)->property("text").toString(); }
    // An item that isn't there counts as not focused, so bar buttons of another access can be
    // asked about too.
    bool focused(const char* name) {
        QQuickItem* found = find(QString::fromLatin1(name));
        return found && found->hasActiveFocus();
    }
    // No step's content but `step`'s is left.
    bool gone(OnboardingStep step) {
        // Relies on the step's enum value being the number in its object name, as welcome is 1 in
        // onboarding-step-1. It says nothing about whether the step's own content is there.
        for (int number = 1; number <= onboardingStepCount; ++number) {
            const bool other = number != static_cast<int>(step);
            if (other && find(QStringLiteral("onboarding-step-%1").arg(number))) return false;
        }
        return true;
    }
    // Returned by reference so that a test can clear what was spoken before the part it checks.
    std::vector<Announcement>& spoken() { return services.announcer.announcements; }

    OnboardingModel model;
};

TEST_F(OnboardingCardsTest, EachStepShowsOnlyItsOwnPicture) {
    struct Case {
        OnboardingStep step;
        const char* shown;
    };
    const char* pictures[] = {"onboarding-welcome-art", "onboarding-how-list",
                              "onboarding-yours-card", "onboarding-calendar-cards"};
    open(CalendarAuthorization::notDetermined);
    for (const Case c : {Case{OnboardingStep::welcome, "onboarding-welcome-art"},
                         Case{OnboardingStep::howItWorks, "onboarding-how-list"},
                         Case{OnboardingStep::makeItYours, "onboarding-yours-card"},
                         Case{OnboardingStep::calendar, "onboarding-calendar-cards"}}) {
        SCOPED_TRACE(c.shown);
        model.go(c.step);
        // The step left is gone once its deferred deletion has run.
        testsupport::spinUntil([&] { return gone(c.step); });
        // A step that is still being removed could leave its picture visible and blur the check
        // below, so the test stops here if one remains.
        ASSERT_TRUE(gone(c.step));
        // All four pictures are checked for each step: the step's own must be visible and the
        // other three not.
        for (const char* picture : pictures) {
            EXPECT_EQ(visible(QString::fromLatin1(picture)), qstrcmp(picture, c.shown) == 0)
                << picture;
        }
        EXPECT_EQ(visible(QStringLiteral("onboarding-quaymark")),
                  c.step == OnboardingStep::howItWorks);
    }
}

// An unset switch is drawn as off, so the first click has to store on. The change must also be
// journaled as coming from the guide, by its via value.
TEST_F(OnboardingCardsTest, TheClipboardSwitchIsOffWhileUnsetAndJournalsTheGuide) {
    ASSERT_EQ(settings().clipboardSwitch(), ClipboardSwitch::unset);
    open(CalendarAuthorization::notDetermined);
    model.go(OnboardingStep::makeItYours);
    EXPECT_FALSE(item("onboarding-clipboard-suggest")->property("checked").toBool());
    // Drops the lines written while the guide opened and changed steps, so the single
    // settings.change below belongs to the click.
    journal.clear();
    click(QStringLiteral("onboarding-clipboard-suggest"));
    EXPECT_EQ(settings().clipboardSwitch(), ClipboardSwitch::on);
    const QList<JournalLine> changes = linesOf(QStringLiteral("settings.change"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].value(QStringLiteral("via")), QStringLiteral("onboarding"));
    EXPECT_TRUE(item("onboarding-clipboard-suggest")->property("checked").toBool());
}

TEST_F(OnboardingCardsTest, EachShowingOfTheChoicesAnswersTheClipboardOffer) {
    open(CalendarAuthorization::notDetermined);
    // Two rounds show that a later showing answers the offer as well. Each stores a record with
    // false, enters the step and expects true with the number untouched; moving on to the calendar
    // step makes the next entry a new showing.
    for (const int shown : {2, 5}) {
        settings().saveClipboardOffer({shown, false});
        model.go(OnboardingStep::makeItYours);
        EXPECT_EQ(settings().clipboardOffer(), (ClipboardOfferRecord{shown, true}));
        model.go(OnboardingStep::calendar);
    }
}

TEST_F(OnboardingCardsTest, TheChoicesUseTheSettingsControlsAndNameTheApp) {
    open(CalendarAuthorization::notDetermined);
    EXPECT_EQ(item("onboarding-welcome-art")->property("appName").toString(),
              QStringLiteral("Velmoran"));
    // The app's icon over the word mark: Image.Ready.
    EXPECT_EQ(item("onboarding-app-icon")->property("status").toInt(), 1);
    model.go(OnboardingStep::makeItYours);
    for (const char* name : {"onboarding-hotkey-recorder", "onboarding-login-item",
                             "onboarding-clipboard-suggest", "hotkey-notes-input-footnote-0"}) {
        EXPECT_TRUE(visible(QString::fromLatin1(name))) << name;
    }
    // Together with the loop above this pins the notes under the hotkey recorder to the first one.
    EXPECT_EQ(find(QStringLiteral("hotkey-notes-input-footnote-1")), nullptr);
    EXPECT_EQ(text("onboarding-login-footnote"),
              QStringLiteral("이 컴퓨터에 로그인하면 Velmoran 아이콘이 트레이에 나타나요."));
    click(QStringLiteral("onboarding-login-item"));
    EXPECT_EQ(loginStatus, LoginItemStatus::on);
}

// Symbol, status line and default calendar card are all in the scene here, and opacity decides
// which one is seen.
TEST_F(OnboardingCardsTest, BeforeAnyDecisionOnlyTheSymbolShows) {
    open(CalendarAuthorization::notDetermined);
    model.go(OnboardingStep::calendar);
    EXPECT_EQ(item("onboarding-calendar-symbol")->opacity(), 1.0);
    EXPECT_EQ(item("onboarding-status-line")->opacity(), 0.0);
    QQuickItem* card = item("onboarding-default-calendar-card");
    EXPECT_EQ(card->opacity(), 0.0);
    // Opacity alone doesn't stop input in Qt Quick: an item at 0 still takes clicks. The pop-up
    // must therefore be disabled as well, and the click below proves that its menu stays closed.
    EXPECT_FALSE(item("onboarding-default-calendar")->isEnabled());
    click(QStringLiteral("onboarding-default-calendar"));
    auto* menu = item("onboarding-default-calendar")->property("menu").value<QObject*>();
    EXPECT_FALSE(menu->property("visible").toBool());
}

TEST_F(OnboardingCardsTest, FullAccessGrantedFocusesThePickerAndSpeaksTheLine) {
    // Held open by the test, so the state between asking and answering can be observed before the
    // grant is delivered.
    QPromise<CalendarAuthorization> answer;
    answer.start();
    model.requestAccess = [&] { return answer.future(); };
    open(CalendarAuthorization::notDetermined);
    model.go(OnboardingStep::calendar);
    settle();
    // Whatever was spoken on the way to this step is dropped after its queued work has run, so the
    // list compared at the end holds the grant's announcement and nothing else.
    spoken().clear();
    model.performPrimary();
    ASSERT_TRUE(model.isRequesting());
    answer.addResult(CalendarAuthorization::fullAccess);
    answer.finish();
    // The focus moves some time after the answer, once the event loop has run, so it is waited
    // for.
    testsupport::spinUntil([&] { return focused("onboarding-default-calendar"); });
    EXPECT_TRUE(focused("onboarding-default-calendar"));
    EXPECT_EQ(text("onboarding-status-text"), QStringLiteral("캘린더를 연결했어요."));
    EXPECT_EQ(item("onboarding-status-symbol")->property("name").toString(),
              QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(item("onboarding-status-line")->opacity(), 1.0);
    EXPECT_EQ(item("onboarding-default-calendar-card")->opacity(), 1.0);
    EXPECT_EQ(item("onboarding-calendar-symbol")->opacity(), 0.0);
    for (const char* name : {"onboarding-allow", "onboarding-open-app", "onboarding-later"})
        EXPECT_FALSE(focused(name)) << name;
    EXPECT_EQ(spoken(), (std::vector<Announcement>{
                            {QStringLiteral("캘린더를 연결했어요."), AnnouncementPriority::high}}));
}

// Write-only access is an answer and gets a status line, but the default calendar stays hidden and
// disabled, as it does before any decision.
TEST_F(OnboardingCardsTest, WriteOnlyShowsItsLineWithoutTheDefaultCalendar) {
    open(CalendarAuthorization::writeOnly);
    model.go(OnboardingStep::calendar);
    EXPECT_TRUE(text("onboarding-status-text").contains(QStringLiteral("'추가만 허용'")));
    EXPECT_EQ(item("onboarding-status-symbol")->property("name").toString(),
              QStringLiteral("calendar"));
    EXPECT_EQ(item("onboarding-status-line")->opacity(), 1.0);
    EXPECT_EQ(item("onboarding-default-calendar-card")->opacity(), 0.0);
    EXPECT_FALSE(item("onboarding-default-calendar")->isEnabled());
}

// The counterpart of the grant test: the card ends up equally visible, but access was there before
// the step was shown. Focus and speech belong to a change seen while the cards are up, not to the
// state they start with.
TEST_F(OnboardingCardsTest, TheTokenTheCardsAreShownWithMovesNothing) {
    open(CalendarAuthorization::fullAccess);
    spoken().clear();
    model.go(OnboardingStep::calendar);
    // Nothing is expected to happen, so there is no condition to wait for; the queued work gets
    // its turns before the checks.
    settle();
    EXPECT_EQ(item("onboarding-default-calendar-card")->opacity(), 1.0);
    EXPECT_FALSE(focused("onboarding-default-calendar"));
    EXPECT_TRUE(spoken().empty());
}

TEST(OnboardingPopUpSearch, FindsTheFirstMatchDepthFirst) {
    QQuickItem root;
    // Stack items with a parent are fine in this order: locals are destroyed in reverse, so each
    // child is gone before its parent would delete it.
    QQuickItem first(&root);
    QQuickItem nested(&first);
    QQuickItem second(&root);
    nested.setObjectName(QStringLiteral("p"));
    second.setObjectName(QStringLiteral("p"));
    // The nested item wins although second is closer to the root, because first's subtree is
    // searched before its sibling. A search level by level would return second.
    EXPECT_EQ(firstPopUpButton(&root, QStringLiteral("p")), &nested);
    EXPECT_EQ(firstPopUpButton(&root, QStringLiteral("q")), nullptr);
    EXPECT_EQ(firstPopUpButton(nullptr, QStringLiteral("p")), nullptr);
    // The starting item itself takes part in the search.
    root.setObjectName(QStringLiteral("q"));
    EXPECT_EQ(firstPopUpButton(&root, QStringLiteral("q")), &root);
}

TEST(OnboardingPopUpSearch, WithoutAWindowTheGrantMovesNothing) {
    OnboardingModel model;
    model.requestAccess = [] {
        return QtFuture::makeReadyFuture(CalendarAuthorization::fullAccess);
    };
    // Belongs to no window, so there is no place where the focus could move when the grant
    // arrives.
    QQuickItem probe;
    OnboardingCards cards;
    cards.setModel(&model);
    cards.setProbe(&probe);
    QCoreApplication::processEvents();
    model.open(OnboardingModel::Via::firstRun);
    model.go(OnboardingStep::calendar);
    model.performPrimary();
    testsupport::spinUntil([&] { return !model.isRequesting(); });
    for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
    // Shows that the grant did reach the cards; without this the missing focus below could simply
    // mean that nothing happened.
    EXPECT_EQ(cards.status().line, QStringLiteral("캘린더를 연결했어요."));
    EXPECT_FALSE(probe.hasActiveFocus());
}

}  // namespace
}  // namespace velmoran
