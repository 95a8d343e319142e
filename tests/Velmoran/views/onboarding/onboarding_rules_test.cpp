/*
 * Checks the functions that turn a guide step, a calendar access or a folder path into what the
 * guide shows, called directly without loading any QML. On the calendar step the access decides
 * the buttons, the focus and the status, while the earlier steps tested here keep their bar
 * whatever the access is. Bar, focus and status have to agree with each other, so a change to one
 * access's row usually touches several tables. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "foundation/BundleInfo.h"
#include "views/onboarding/OnboardingRules.h"

namespace velmoran {
namespace {

using A = CalendarAuthorization;
using S = OnboardingStep;

// The first three steps are given different accesses on purpose: their buttons must not depend on
// it. Denied and write-only offer the same two buttons with the roles swapped, opening the app
// first for denied and the system settings first for write-only.
TEST(OnboardingRules, TheBarFollowsTheStepAndTheCalendarAccess) {
    struct Case {
        S step;
        A access;
        bool onInk, skip, back;
        QString primaryTitle, primaryId, secondaryTitle, secondaryId;
    };
    // Built from the app's display name, so the expected titles follow a rename.
    const QString openApp = appDisplayName() + QStringLiteral(" 열기");
    // An unused second button still has an id and a one-space title instead of empty strings. The
    // table marks it by this id, and the expected secondaryShown is derived from that.
    const QString none = QStringLiteral("onboarding-secondary-none");
    const Case cases[] = {
        {S::welcome, A::notDetermined, true, true, false, "다음", "onboarding-next", " ", none},
        {S::howItWorks, A::fullAccess, false, true, true, "다음", "onboarding-next", " ", none},
        {S::makeItYours, A::denied, false, true, true, "다음", "onboarding-next", " ", none},
        {S::calendar, A::notDetermined, false, false, true, "캘린더 접근 허용", "onboarding-allow",
         "나중에", "onboarding-later"},
        {S::calendar, A::denied, false, false, true, openApp, "onboarding-open-app",
         "시스템 설정 열기", "onboarding-open-settings"},
        {S::calendar, A::writeOnly, false, false, true, "시스템 설정 열기",
         "onboarding-open-settings", openApp, "onboarding-open-app"},
        {S::calendar, A::restricted, false, false, true, openApp, "onboarding-open-app", " ", none},
        {S::calendar, A::fullAccess, false, false, true, openApp, "onboarding-open-app", " ", none},
    };
    for (const Case& c : cases) {
        const OnboardingBar bar = onboardingBar(c.step, c.access);
        SCOPED_TRACE(c.primaryId.toStdString() + " " + toText(c.access).data());
        EXPECT_EQ(bar.onInk, c.onInk);
        EXPECT_EQ(bar.skipShown, c.skip);
        EXPECT_EQ(bar.backShown, c.back);
        EXPECT_EQ(bar.primaryTitle, c.primaryTitle);
        EXPECT_EQ(bar.primaryId, c.primaryId);
        EXPECT_EQ(bar.secondaryShown, c.secondaryId != none);
        EXPECT_EQ(bar.secondaryTitle, c.secondaryTitle);
        EXPECT_EQ(bar.secondaryId, c.secondaryId);
    }
}

// Read with the bar's table, denied and write-only both land on the settings button, which is the
// secondary one for denied and the primary one for write-only. Full access points at the default
// calendar, outside the bar, and a step other than the calendar gives no focus even when access is
// denied.
TEST(OnboardingRules, FocusFollowsTheAccessOnTheCalendarStepOnly) {
    using F = OnboardingFocus;
    EXPECT_EQ(onboardingBarFocus(S::calendar, A::notDetermined), F::primary);
    EXPECT_EQ(onboardingBarFocus(S::calendar, A::denied), F::secondary);
    EXPECT_EQ(onboardingBarFocus(S::calendar, A::writeOnly), F::primary);
    EXPECT_EQ(onboardingBarFocus(S::calendar, A::restricted), F::primary);
    EXPECT_EQ(onboardingBarFocus(S::calendar, A::fullAccess), F::defaultCalendar);
    EXPECT_EQ(onboardingBarFocus(S::makeItYours, A::denied), std::nullopt);
}

// For step n the first n − 1 moons are full, the nth is half and the rest are empty. Step 2 gives
// full, half, empty, empty, and the last step still ends on a half moon, so four full ones don't
// occur here.
TEST(OnboardingRules, ProgressShowsDoneStepsFullAndTheCurrentOneHalf) {
    EXPECT_EQ(onboardingCounter(S::howItWorks), QStringLiteral("2 / 4"));
    using M = OnboardingKinds::Moon;
    EXPECT_EQ(onboardingMoons(S::howItWorks), QList<M>({M::Full, M::Half, M::Empty, M::Empty}));
    EXPECT_EQ(onboardingMoons(S::welcome), QList<M>({M::Half, M::Empty, M::Empty, M::Empty}));
    EXPECT_EQ(onboardingMoons(S::calendar), QList<M>({M::Full, M::Full, M::Full, M::Half}));
}

TEST(OnboardingRules, OnlyWelcomeIsOnInkAndOnlyTheSecondStepShowsTheInputLabel) {
    const OnboardingHeadingTexts welcome = onboardingHeading(S::welcome, {});
    EXPECT_EQ(welcome.title, QStringLiteral("트레이 위로 뜨는 달"));
    // QList::value gives an empty string when the index is out of range, so a missing second line
    // fails the comparison instead of ending the run.
    EXPECT_EQ(welcome.lines.value(1), QStringLiteral("일정은 지금 쓰는 캘린더에 그대로 있어요.\n"
                                                     "기본 기능은 이 컴퓨터 안에서 처리해요."));
    for (const S step : {S::welcome, S::howItWorks, S::makeItYours, S::calendar}) {
        EXPECT_EQ(onboardingHeading(step, {}).onInk, step == S::welcome);
        EXPECT_EQ(onboardingHeading(step, {}).showsQuaymark, step == S::howItWorks);
    }
    const QList<OnboardingHowItem> items = onboardingHowItems();
    // Guards the index below, so a shorter list stops the test here.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, QStringLiteral("\"금요일 3시 스프린트 리뷰\"라고 치면 일정이 돼요."));
}

// Without a decision there is no line and the text is a single space. For the other accesses the
// line must be the model's own, so the wording is kept in one place; the checkmark and the default
// calendar come with full access alone.
TEST(OnboardingRules, TheCalendarStatusFollowsTheAccess) {
    struct Case {
        A access;
        bool hasLine;
        const char* symbol;
        bool showsDefaultCalendar;
    };
    for (const Case& c :
         {Case{A::notDetermined, false, "calendar", false},
          Case{A::denied, true, "calendar", false}, Case{A::writeOnly, true, "calendar", false},
          Case{A::restricted, true, "calendar", false},
          Case{A::fullAccess, true, "checkmark.circle.fill", true}}) {
        SCOPED_TRACE(toText(c.access).data());
        const OnboardingCalendarStatus status = onboardingCalendarStatus(c.access);
        EXPECT_EQ(status.hasLine, c.hasLine);
        EXPECT_EQ(status.symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(status.showsDefaultCalendar, c.showsDefaultCalendar);
        // The model's optional line is dereferenced just where the table says there is one.
        EXPECT_EQ(status.line,
                  c.hasLine ? *OnboardingModel::calendarLine(c.access).line : QStringLiteral(" "));
    }
    // Pins the wording itself, since the table compares the status with the model and would accept
    // any text they share.
    EXPECT_EQ(onboardingCalendarStatus(A::fullAccess).line, QStringLiteral("캘린더를 연결했어요."));
}

}  // namespace
}  // namespace velmoran

namespace velmoran {
namespace {

// Nothing on Linux asks before the calendar program opens or the clipboard is read, and the
// calendar step's button makes the folder without a system window: no step promises one.
TEST(OnboardingRules, NoStepPromisesASystemWindowAndTheCalendarStepNamesTheFolder) {
    for (const S step : {S::welcome, S::howItWorks, S::makeItYours, S::calendar}) {
        const OnboardingHeadingTexts texts = onboardingHeading(step, QStringLiteral("~/cal"));
        // Title, lines and footnote are searched as one string, so a promise is found in whichever
        // part it stands.
        const QString all = texts.title + texts.lines.join(u' ') + texts.footnote;
        for (const char* promise : {"물어봐요", "확인 창", "시스템 창", "다음에 뜨는"})
            EXPECT_FALSE(all.contains(QString::fromUtf8(promise))) << int(step) << " " << promise;
    }
    EXPECT_EQ(onboardingHeading(S::makeItYours, {}).footnote,
              QStringLiteral("설정에서 언제든 바꿀 수 있어요."));
    // A given folder becomes a line of its own, unchanged; with an empty folder that line is left
    // out, not shown blank, which leaves one.
    EXPECT_EQ(onboardingHeading(S::calendar, QStringLiteral("~/.local/share/v/calendars")).lines,
              (QStringList{QStringLiteral("캘린더는 이 폴더에서 읽고, 새 일정도 여기에 저장해요."),
                           QStringLiteral("~/.local/share/v/calendars")}));
    EXPECT_EQ(onboardingHeading(S::calendar, {}).lines.size(), 1);
}

// Home has to match as whole path components: /home/user2 begins with the letters of /home/u but
// is another folder and stays as it is. Trailing slashes count on neither side, home itself
// becomes a bare tilde, and a home of / shortens nothing.
TEST(OnboardingRules, AFolderUnderHomeIsWrittenFromTheTilde) {
    const struct {
        const char* path;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/u/.local/share/v/calendars", "/home/u", "~/.local/share/v/calendars"},
        {"/home/u", "/home/u/", "~"},
        {"/home/user2/cal", "/home/u", "/home/user2/cal"},
        {"/srv/cal/", "/home/u", "/srv/cal"},
        {"/srv/cal", "/", "/srv/cal"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownFolder(QString::fromUtf8(c.path), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.shown))
            << c.path;
    }
}

}  // namespace
}  // namespace velmoran
