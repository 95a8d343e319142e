/*
 * Tests the onboarding guide's model without a window or a real calendar service. The fixture
 * replaces the model's hooks: authorization reads and access requests become held futures that a
 * test answers by hand, while close calls, settings calls and journal lines are recorded in order.
 * A test opens the model, moves it to a step, answers what is pending and lets queued
 * continuations run before it looks at the result. Because a read and a request can be held open
 * together, the tests can choose which of them starts or ends first and check which answer wins.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "CapturingLogSink.h"
#include "FakeWindowAppHooks.h"
#include "SpinUntil.h"
#include "foundation/BundleInfo.h"
#include "windows/OnboardingModel.h"

namespace velmoran {
namespace {

using testsupport::HeldAuthorization;
using testsupport::spinUntil;
using A = CalendarAuthorization;
using Reason = OnboardingModel::CloseReason;

// Lets queued continuations run.
void settle() { QCoreApplication::processEvents(); }

// The hooks are set in the constructor body, when the recorders they write to already exist,
// although model is declared before them. They capture this, so they work on the fixture of the
// running test and nothing is shared between tests.
class OnboardingModelTest : public ::testing::Test {
protected:
    OnboardingModelTest() {
        model.readAuthorization = [this] { return reads.start(); };
        model.requestAccess = [this] { return requests.start(); };
        model.openCalendarSettings = [this] { steps << QStringLiteral("settings"); };
        // A close is recorded as its reason and whether the panel should open, so skipping without
        // the panel reads "skip:nopanel". One string list thus shows both the arguments and how
        // often a close was asked for.
        model.requestClose = [this](Reason reason, bool panel) {
            steps << rawValue(reason) +
                         (panel ? QStringLiteral(":panel") : QStringLiteral(":nopanel"));
        };
        model.journal = [this](const JournalLine& line) { lines.push_back(line); };
    }

    // Opening and entering the calendar step start a read apiece, so both are answered with the
    // same value before the test goes on. A read left pending would still be there when a test
    // starts its own. The journal is cleared last, so the test sees just the lines it causes
    // itself.
    void openOnCalendar(A authorization) {
        model.open(OnboardingModel::Via::firstRun);
        reads.answer(authorization);
        settle();
        model.go(OnboardingStep::calendar);
        reads.answer(authorization);
        settle();
        lines.clear();
    }

    // Reduces the journal to its event names in the order written, so a test can compare the
    // sequence without spelling out the other fields.
    QStringList kinds() const {
        QStringList out;
        for (const JournalLine& l : lines) out << l.value(QStringLiteral("t"));
        return out;
    }

    OnboardingModel model;
    HeldAuthorization reads;
    HeldAuthorization requests;
    QStringList steps;
    std::vector<JournalLine> lines;
};

TEST_F(OnboardingModelTest, CalendarLineTable) {
    using Icon = OnboardingCalendarLayout::LineIcon;
    using Act = OnboardingAction;
    // The focus follows the useful action and not a fixed button: for denied it is on the second
    // one and for writeOnly on the first, and both times that is openSettings. Restricted and
    // fullAccess have no second action, so theirs is nullopt.
    const std::vector<std::pair<A, OnboardingCalendarLayout>> table{
        {A::notDetermined,
         {std::nullopt, std::nullopt, false, Act::allow, Act::later, OnboardingFocus::primary}},
        {A::denied,
         {QStringLiteral("시스템 설정에서 언제든 켤 수 있어요."), Icon::calendar, false,
          Act::openApp, Act::openSettings, OnboardingFocus::secondary}},
        {A::writeOnly,
         {QStringLiteral("지금은 '추가만 허용'으로 설정돼 있어요. 일정을 보여 주려면 '전체 접근'이 "
                         "필요해요."),
          Icon::calendar, false, Act::openSettings, Act::openApp, OnboardingFocus::primary}},
        {A::restricted,
         {QStringLiteral("이 컴퓨터의 관리 설정 때문에 캘린더를 쓸 수 없어요. 관리자에게 문의해 "
                         "주세요."),
          Icon::calendar, false, Act::openApp, std::nullopt, OnboardingFocus::primary}},
        {A::fullAccess,
         {QStringLiteral("캘린더를 연결했어요."), Icon::check, true, Act::openApp, std::nullopt,
          OnboardingFocus::defaultCalendar}},
    };
    for (const auto& [authorization, layout] : table) {
        EXPECT_EQ(OnboardingModel::calendarLine(authorization), layout)
            << toText(authorization).data();
    }
}

TEST_F(OnboardingModelTest, TitlesStepsAndProgress) {
    EXPECT_EQ(title(OnboardingAction::allow), u"캘린더 접근 허용");
    EXPECT_EQ(title(OnboardingAction::later), u"나중에");
    EXPECT_EQ(title(OnboardingAction::openApp), appDisplayName() + QStringLiteral(" 열기"));
    EXPECT_EQ(title(OnboardingAction::openSettings), u"시스템 설정 열기");
    // The steps run welcome, howItWorks, makeItYours, calendar. Past either end the result is
    // nullopt; the sequence does not wrap.
    EXPECT_EQ(previousStep(OnboardingStep::welcome), std::nullopt);
    EXPECT_EQ(previousStep(OnboardingStep::calendar), OnboardingStep::makeItYours);
    EXPECT_EQ(nextStep(OnboardingStep::calendar), std::nullopt);
    using M = OnboardingProgress::Moon;
    // Steps already passed are full, the current one is half and later ones are empty. The last
    // step therefore shows three full moons and a half one, not four full ones.
    EXPECT_EQ(OnboardingProgress{OnboardingStep::welcome}.marks(),
              (std::array{M::half, M::empty, M::empty, M::empty}));
    EXPECT_EQ(OnboardingProgress{OnboardingStep::calendar}.marks(),
              (std::array{M::full, M::full, M::full, M::half}));
    EXPECT_EQ(OnboardingProgress{OnboardingStep::welcome}.label(), u"4단계 중 1단계, 반가워요");
    EXPECT_EQ(OnboardingProgress{OnboardingStep::makeItYours}.label(),
              u"4단계 중 3단계, 내 방식대로");
}

TEST_F(OnboardingModelTest, OpenDuringARequestRestartsAtWelcome) {
    openOnCalendar(A::notDetermined);
    model.performPrimary();  // allow
    ASSERT_TRUE(model.isRequesting());
    // The request is still unanswered here. Opening again must drop the running state at once and
    // go back to welcome, and the journal holds just the open and its step, so starting a request
    // writes no line before its answer.
    model.open(OnboardingModel::Via::settings);
    EXPECT_EQ(model.step(), OnboardingStep::welcome);
    EXPECT_FALSE(model.isRequesting());
    EXPECT_EQ(kinds(), (QStringList{"onboarding.open", "onboarding.step"}));
    EXPECT_EQ(lines[0].value("via"), u"settings");
    EXPECT_EQ(lines[1].value("n"), u"1");
}

TEST_F(OnboardingModelTest, GoingToTheCalendarTwiceJournalsAndRefreshesTwice) {
    model.open(OnboardingModel::Via::firstRun);
    reads.answer(A::notDetermined);
    settle();
    lines.clear();
    const qint64 token = model.focusToken();
    // Going to the step already shown is not skipped: both calls write a step line, raise the
    // focus token by one and start a read of their own, which is why two reads are held at the
    // end.
    model.go(OnboardingStep::calendar);
    model.go(OnboardingStep::calendar);
    EXPECT_EQ(kinds(), (QStringList{"onboarding.step", "onboarding.step"}));
    EXPECT_EQ(lines[1].value("n"), u"4");
    EXPECT_EQ(model.focusToken(), token + 2);
    EXPECT_EQ(reads.pending.size(), 2u);
}

TEST_F(OnboardingModelTest, PrimaryMovesOnThenActsOnTheCalendarStep) {
    // The reads are left unanswered in this test, so the model keeps its initial notDetermined.
    // That makes allow the primary action once the calendar step is reached.
    model.open(OnboardingModel::Via::firstRun);
    model.go(OnboardingStep::makeItYours);
    model.performPrimary();
    EXPECT_EQ(model.step(), OnboardingStep::calendar);
    model.performPrimary();  // notDetermined: allow
    EXPECT_TRUE(model.isRequesting());
    EXPECT_EQ(requests.pending.size(), 1u);
    requests.answer(A::fullAccess);
    settle();
    model.performPrimary();  // fullAccess: openApp
    EXPECT_EQ(steps, QStringList{"finish:panel"});
    EXPECT_FALSE(model.isOpen());
}

TEST_F(OnboardingModelTest, ActionsOffTheCalendarStepDoNothing) {
    model.open(OnboardingModel::Via::firstRun);
    model.go(OnboardingStep::howItWorks);
    lines.clear();
    model.perform(OnboardingAction::later);
    EXPECT_TRUE(model.isOpen());
    model.go(OnboardingStep::calendar);
    lines.clear();
    // Skip is the reverse case: it closes the guide from welcome but is ignored on the calendar
    // step, where later is the way out.
    model.skip();
    EXPECT_TRUE(model.isOpen());
    EXPECT_TRUE(lines.empty());
    model.perform(OnboardingAction::later);
    EXPECT_EQ(steps, QStringList{"later:panel"});
}

TEST_F(OnboardingModelTest, SkipClosesWithoutThePanel) {
    model.open(OnboardingModel::Via::statusMenu);
    model.skip();
    EXPECT_EQ(steps, QStringList{"skip:nopanel"});
    EXPECT_EQ(kinds().last(), u"onboarding.close");
    EXPECT_EQ(lines.back().value("why"), u"skip");
    // A second close of a closed guide writes nothing.
    lines.clear();
    model.close(Reason::closeButton, false);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(steps.size(), 1);
}

TEST_F(OnboardingModelTest, AllowIsIgnoredWhileRunningOrOnceDecided) {
    openOnCalendar(A::notDetermined);
    model.perform(OnboardingAction::allow);
    model.perform(OnboardingAction::allow);
    EXPECT_EQ(requests.pending.size(), 1u);
    requests.answer(A::denied);
    settle();
    // Answering took the first request off the pending list, so an empty list after this call
    // shows that no new request was started once access was decided.
    model.perform(OnboardingAction::allow);
    EXPECT_TRUE(requests.pending.empty());
}

TEST_F(OnboardingModelTest, AnUndecidedOutcomeStillRaisesFocusJournalsAndLogs) {
    openOnCalendar(A::notDetermined);
    testsupport::ScopedLogCapture log;
    QSignalSpy authorizations(&model, &OnboardingModel::authorizationChanged);
    const qint64 token = model.focusToken();
    // The answer equals the value already known, so no change signal is due. The request has still
    // ended, and that alone must raise the focus token once and write the journal and log lines.
    model.perform(OnboardingAction::allow);
    requests.answer(A::notDetermined);
    settle();
    EXPECT_EQ(authorizations.count(), 0);
    EXPECT_EQ(model.focusToken(), token + 1);
    EXPECT_EQ(kinds(), QStringList{"onboarding.permission"});
    EXPECT_EQ(lines[0].value("result"), u"notDetermined");
    EXPECT_TRUE(log.messages().contains(u"onboarding permission result=notDetermined"));
}

TEST_F(OnboardingModelTest, ARequestWhoseHookGivesNothingEndsUndecided) {
    openOnCalendar(A::notDetermined);
    // A default-constructed QFuture is canceled and holds no result. The model has to end the
    // request all the same, or isRequesting would stay true and block later allow actions.
    model.requestAccess = [] { return QFuture<CalendarAuthorization>(); };
    model.perform(OnboardingAction::allow);
    spinUntil([&] { return !model.isRequesting(); });
    EXPECT_EQ(model.authorization(), A::notDetermined);
}

TEST_F(OnboardingModelTest, RefreshesLosingToARequestAreDropped) {
    openOnCalendar(A::notDetermined);
    model.go(OnboardingStep::calendar);  // a refresh starts
    model.perform(OnboardingAction::allow);
    reads.answer(A::denied);  // arrives while the request runs
    settle();
    EXPECT_EQ(model.authorization(), A::notDetermined);
    requests.answer(A::fullAccess);
    settle();
    EXPECT_EQ(model.authorization(), A::fullAccess);
}

// What counts is which one started first, not which one ended last: the read began before the
// request, so its late fullAccess must not replace the denied that the request brought.
TEST_F(OnboardingModelTest, ARefreshBegunBeforeARequestLosesEvenWhenItEndsAfter) {
    openOnCalendar(A::notDetermined);
    model.go(OnboardingStep::calendar);
    model.perform(OnboardingAction::allow);
    requests.answer(A::denied);
    settle();
    reads.answer(A::fullAccess);
    settle();
    EXPECT_EQ(model.authorization(), A::denied);
}

TEST_F(OnboardingModelTest, ARefreshEqualToTheKnownValueChangesNothing) {
    model.open(OnboardingModel::Via::firstRun);
    const qint64 token = model.focusToken();
    reads.answer(A::notDetermined);
    settle();
    EXPECT_EQ(model.focusToken(), token);
    model.go(OnboardingStep::calendar);
    reads.answer(A::restricted);
    settle();
    EXPECT_EQ(model.authorization(), A::restricted);
    // One step up comes from going to the calendar step and one from the read that changed the
    // value to restricted. The first read, which brought the value already known, added nothing.
    EXPECT_EQ(model.focusToken(), token + 2);
}

TEST_F(OnboardingModelTest, WithoutAJournalItBehavesTheSame) {
    // The journal hook may be empty. Steps and closes must go on without it, so the model cannot
    // call it unchecked.
    model.journal = {};
    model.open(OnboardingModel::Via::firstRun);
    model.performPrimary();
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
    model.skip();
    EXPECT_EQ(steps, QStringList{"skip:nopanel"});
}

TEST_F(OnboardingModelTest, OpenSettingsJournalsAndKeepsTheGuide) {
    openOnCalendar(A::denied);
    model.perform(OnboardingAction::openSettings);
    // No close line follows: unlike later and openApp, this action leaves the guide open, so the
    // user can come back to it from the settings.
    EXPECT_EQ(kinds(), QStringList{"onboarding.openSettings"});
    EXPECT_EQ(steps, QStringList{"settings"});
    EXPECT_TRUE(model.isOpen());
}

}  // namespace
}  // namespace velmoran
