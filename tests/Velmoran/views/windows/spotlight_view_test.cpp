// The floating input window's view in QML, offscreen, over a real application state on a fake
// store and fake time: what it shows comes from the floating window's input session, and what
// the user does in it reaches that session and the application state.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QTest>

#include "AwaitOnMainThread.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppWindows.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/Greeting.h"
#include "input/InputSession.h"
#include "views/components/AccessibilityEnvironment.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

// The title equals the id, so one string finds a calendar's row, its mark and the text its
// completion inserts.
CalendarInfo calendar(const QString& id) {
    CalendarInfo info;
    info.id = id;
    info.title = id;
    info.sourceTitle = QStringLiteral("개인");
    info.color = {0.2, 0.4, 0.8};
    return info;
}

// Runs the root view over an application state whose store, scheduler and opener are replaced by
// controllable ones. Tests act through the session or through real key and mouse events, then read
// the QML items, the session or the recorded requests. State that should hold from the first frame
// is set before show().
class SpotlightView : public ::testing::Test {
protected:
    SpotlightView() {
        WindowRequests requests;
        // Requests to close or to open settings are only noted with their reason. The window
        // therefore stays up after a close request, and the tests can go on looking at it.
        requests.closeSpotlight = [this](const QString& reason) { closes << reason; };
        requests.openSettings = [this](const QString& via) { settingsOpened << via; };
        state->installWindowRequests(requests);
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        followCalendarMarkOrder(qml.engine(), state->schedule());  // as the app's engine does
        // The lower section takes its height at once, so clicks land where it ends.
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
            ->setSystemReduceMotion(true);
    }

    InputSession& input() const { return state->spotlightInput(); }

    // Loads the view with a handler that collects each height it reports, since the window's size
    // is requested through that signal. The assertions here leave only this function, not the test
    // that called it.
    void show() {
        qml.view().resize(704, 600);
        root = qml.load(
            "SpotlightRootView { width: 704; height: 600; appState: testAppState\n"
            "  property var heights: []\n"
            "  onHeightReported: h => heights.push(h) }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
    }

    QQuickItem* find(const char* name) { return qml.find(QString::fromLatin1(name)); }
    bool visible(const char* name) {
        QQuickItem* item = find(name);
        return item != nullptr && item->isVisible();
    }
    // Gives -1 before any report, a value no real height can match.
    qreal lastHeight() const {
        const QVariantList heights = root->property("heights").toList();
        return heights.isEmpty() ? -1 : heights.last().toReal();
    }
    // The field's own text input, focused through the session's focus token.
    QQuickItem* focusField() {
        input().focusInput();
        auto* field = find("spotlight-input")->property("input").value<QQuickItem*>();
        testsupport::spinUntil([&] { return field->hasActiveFocus(); });
        return field;
    }
    void click(QQuickItem* item, QPointF at) {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    // Clicks `item` near its left end once the card has laid out the lower section around it.
    void clickInLowerSection(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        QQuickItem* mask = find("animated-height-mask");
        ASSERT_NE(mask, nullptr);
        const QPointF at(5, item->height() / 2);
        testsupport::spinUntil(
            [&] { return mask->contains(mask->mapFromScene(item->mapToScene(at))); });
        click(item, at);
    }
    // Starts a load and plays the store's part in it: calendar requests are answered first, then
    // event requests, each until none is pending. Waiting on the load's future last ensures the
    // schedule is complete when this returns.
    void loadCalendars(const std::vector<CalendarInfo>& calendars) {
        state->reloadSchedule(QStringLiteral("test"));
        const QFuture<void> finished = state->schedule().loadTask()->finished;
        while (services.store.pendingCalendars() > 0) services.store.answerCalendars(calendars);
        while (services.store.pendingEvents() > 0) services.store.answerEvents({});
        testsupport::awaitOnMainThread(finished);
    }
    // Puts up the line that follows a save without saving anything. Its day is 6 March 2026, a
    // Friday and the day after the clock's start, so a test can tell the linked day from today.
    void save(const QString& head) {
        InputSave::ResultLine line;
        line.head = head;
        line.showsCalendarLink = true;
        line.day = QDateTime(QDate(2026, 3, 6), QTime(9, 0), QTimeZone::utc());
        input().showResultLine(line);
    }

    // The order of these members matters: the state is made from the services, and the QML view,
    // declared after the state, is destroyed before it, so its bindings do not outlive the object
    // they read.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
    QStringList closes;
    QStringList settingsOpened;
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

TEST_F(SpotlightView, TypedKeysReachTheSessionAndTheGreetingShowsOnlyOverAnEmptyLine) {
    input().setGreeting(greetingForBucket(0));
    show();
    ASSERT_TRUE(visible("spotlight-greeting"));
    EXPECT_EQ(find("spotlight-greeting")->property("text").toString(), greetingForBucket(0));
    focusField();
    QTest::keyClick(&qml.view(), Qt::Key_X);
    EXPECT_EQ(input().text(), u"x");
    // The cursor must arrive along with the text, because the session works from both.
    EXPECT_EQ(input().field()->cursor(), 1);
    EXPECT_FALSE(visible("spotlight-greeting"));
    QTest::keyClick(&qml.view(), Qt::Key_Backspace);
    EXPECT_EQ(input().text(), u"");
    EXPECT_TRUE(visible("spotlight-greeting"));
}

TEST_F(SpotlightView, APasteOfFourLinesShowsTheChipAndCountsThemInTheLabel) {
    show();
    focusField();
    // Five lines go in, the third holding just a space, and the label counts four. The field
    // itself keeps only the first.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\n \nc\nd"));
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input().text(), u"a");
    EXPECT_TRUE(visible("paste-chip"));
    EXPECT_EQ(find("spotlight-input")->property("accessibilityLabel").toString(),
              u"일정 입력, 붙인 글 4줄");
}

TEST_F(SpotlightView, EscapeGoesToTheSessionWhichClearsTheLineAndClosesTheWindow) {
    bool closed = false;
    // One press of Escape has to do both things: empty the line and run this callback.
    state->windowLink().setSpotlightOnClose([&] { closed = true; });
    show();
    focusField();
    QTest::keyClick(&qml.view(), Qt::Key_X);
    ASSERT_EQ(input().text(), u"x");
    QTest::keyClick(&qml.view(), Qt::Key_Escape);
    EXPECT_EQ(input().text(), u"");
    EXPECT_TRUE(closed);
}

TEST_F(SpotlightView, AQuestionTurnsTheAddMarkIntoTheSearchMarkAndBadge) {
    show();
    QQuickItem* icon = find("spotlight-icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("name").toString(), u"plus.circle");
    // The text is 13 characters long, so the cursor sits at its end. The mark depends on the
    // parsed result, which comes later, hence the wait.
    input().textChanged(QStringLiteral("이번 주 일정 뭐 있어?"), 13, false);
    testsupport::spinUntil([&] { return input().result().has_value(); });
    EXPECT_EQ(icon->property("name").toString(), u"magnifyingglass");
    input().hidePreview();
    EXPECT_EQ(icon->property("name").toString(), u"plus.circle") << "not while the preview hides";
}

TEST_F(SpotlightView, AClickInTheFieldShowsAHiddenPreviewAndTheFieldKeepsTheClick) {
    show();
    QQuickItem* text = focusField();
    QTest::keyClick(&qml.view(), Qt::Key_X);
    testsupport::spinUntil([&] { return input().result().has_value(); });
    input().hidePreview();
    ASSERT_TRUE(input().isPreviewHidden());
    // Takes the focus away from the field. At y 590 the item lies below the card and cannot
    // intercept the click that follows.
    qml.load("Item { width: 10; height: 10; y: 590 }")->forceActiveFocus();
    ASSERT_FALSE(text->hasActiveFocus());
    QQuickItem* field = find("spotlight-input");
    click(field, {20, field->height() / 2});
    EXPECT_FALSE(input().isPreviewHidden());
    EXPECT_TRUE(text->hasActiveFocus()) << "the field keeps its own handling of the click";
}

TEST_F(SpotlightView, ReportsTheBareCardAtFirstAndTheOverflowAfter) {
    show();
    EXPECT_EQ(lastHeight(), 60);
    TimePieceEditor hour;
    hour.piece = TimePiece::hour;
    input().rowEditor().setTimePieces(hour);
    // The card leaves 66 points for such a popup: 203 - 66 = 137 and, further down, 103 - 66 = 37.
    // The empty list of 35 fits, so it adds nothing.
    EXPECT_EQ(lastHeight(), 60 + 137) << "the time picker's 203 spill 137 below";
    input().rowEditor().setTimePieces(std::nullopt);
    EXPECT_EQ(lastHeight(), 60);
    input().rowEditor().setEditing(PreviewRowKind::calendar);
    EXPECT_EQ(lastHeight(), 60) << "an empty choice list (35) fits in the card";
    input().rowEditor().setCalendarChoices({calendar("회사"), calendar("집")});
    EXPECT_EQ(lastHeight(), 60 + 37) << "two choices (103) spill 37 below";
}

TEST_F(SpotlightView, TheCardsEdgeSpringsWithItsContentWhileTheWindowTakesTheTarget) {
    show();
    QQuickItem* fill = find("spotlight-card-fill");
    ASSERT_NE(fill, nullptr);
    save(QStringLiteral("치과"));
    testsupport::spinUntil([&] { return lastHeight() > 60; });
    // The window is told the final height at once, whatever the card's edge is doing, so the last
    // report serves as the target.
    const qreal target = lastHeight();
    ASSERT_GT(target, 60);
    testsupport::spinUntil([&] { return qFuzzyCompare(fill->height(), target); });
    EXPECT_DOUBLE_EQ(fill->height(), target);

    // Midway through the spring (held here at 10 points shown) the edge is where the
    // content is, while the window keeps the target.
    QQuickItem* lower = find("animated-height-mask")->parentItem();
    // Reduced motion leaves no spring to catch midway, so the partly open state is set by hand.
    lower->setProperty("shown", 10);
    EXPECT_DOUBLE_EQ(fill->height(), 60 + 10);
    EXPECT_EQ(lastHeight(), target);
}

TEST_F(SpotlightView, TheCompletionListFollowsTheHashUpTo398AndTakesAPick) {
    loadCalendars({calendar("회사"), calendar("집")});
    show();
    EXPECT_EQ(
        qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")->calendarMarkOrder(),
        QStringList({"회사", "집"}))
        << "marks in the card take the schedule's order";
    // The cursor stands right after the hash, which is what opens the list.
    input().textChanged(QStringLiteral("회의 #"), 4, false);
    QQuickItem* list = find("spotlight-completion");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_GT(list->x(), 51) << "past the text before the hash";
    EXPECT_LT(list->x(), 398);
    EXPECT_EQ(list->y(), 51);

    // Eighty wide characters push the hash far to the right, and the list stops at 398.
    input().textChanged(QString(80, u'가') + QStringLiteral(" #"), 82, false);
    EXPECT_EQ(list->x(), 398);

    input().textChanged(QStringLiteral("회의 #회"), 5, false);
    QQuickItem* first = qml.find(QStringLiteral("completion-row-회사"));
    ASSERT_NE(first, nullptr);
    click(first, {first->width() / 2, first->height() / 2});
    // The pick replaces the hash and the part typed after it, and adds a space so that typing can
    // go on.
    EXPECT_EQ(input().text(), u"회의 #회사 ");
    EXPECT_FALSE(list->isVisible());
}

TEST_F(SpotlightView, TheSavedLineOpensItsDayAndTheWindowClosesTwoSecondsAfter) {
    services.scheduler.advance(1s);  // past the calendar program's double-click guard
    show();
    save(QStringLiteral("금요일 9시에 '리뷰'를 넣었어요"));
    ASSERT_TRUE(visible("input-result-line"));
    clickInLowerSection(find("input-result-calendar-link"));
    ASSERT_EQ(services.opener.calendarDays.size(), 1u);
    EXPECT_EQ(services.opener.calendarDays.front().date(), QDate(2026, 3, 6));
    EXPECT_TRUE(closes.isEmpty()) << "opening the day leaves the window to its timer";

    // The click left the pointer on the line, which holds the window open. It has to leave before
    // the two seconds can run out.
    QTest::mouseMove(&qml.view(), QPoint(2, 590));
    testsupport::spinUntil([&] { return !root->property("hoveringResult").toBool(); });
    // Fake time moves only here, so 1900 and then 100 milliseconds test both sides of the
    // two-second limit exactly.
    services.scheduler.advance(1900ms);
    EXPECT_TRUE(closes.isEmpty());
    services.scheduler.advance(100ms);
    EXPECT_EQ(closes, QStringList{"saved"});
}

TEST_F(SpotlightView, ThePointerOnTheLineHoldsTheWindowAndASecondSaveWaitsAfresh) {
    show();
    save(QStringLiteral("첫 일정"));
    services.scheduler.advance(1500ms);
    save(QStringLiteral("둘째 일정"));
    // By now 3400 milliseconds have passed since the first save but 1900 since the second, so a
    // wait still counted from the first would have closed the window.
    services.scheduler.advance(1900ms);
    EXPECT_TRUE(closes.isEmpty()) << "the second save restarted the wait";
    root->setProperty("hoveringResult", true);
    services.scheduler.advance(3s);
    EXPECT_TRUE(closes.isEmpty());
    root->setProperty("hoveringResult", false);
    // Leaving the line does not begin a new two-second wait; 200 milliseconds are enough here.
    services.scheduler.advance(200ms);
    EXPECT_EQ(closes, QStringList{"saved"});
}

TEST_F(SpotlightView, ALineThatGoesBeforeTwoSecondsLeavesTheWindowOpen) {
    show();
    save(QStringLiteral("저장했어요"));
    services.scheduler.advance(1s);
    input().dismissResultLine();
    EXPECT_FALSE(visible("input-result-line"));
    // Six seconds after the save in all, so a close still pending from the dismissed line would
    // have shown up.
    services.scheduler.advance(5s);
    EXPECT_TRUE(closes.isEmpty());
}

TEST_F(SpotlightView, WithPreviewsOffTheOffLineOpensTheSettingsAfterClosingTheWindow) {
    state->settings().setPreviewEnabled(false);
    show();
    input().textChanged(QStringLiteral("내일 오후 3시 치과"), 10, false);
    // With previews off no result will come, so the wait is for the session's sign that one was
    // held back.
    testsupport::spinUntil([&] { return input().previewSuppressed(); });
    QQuickItem* line = find("input-preview-off-line");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    clickInLowerSection(find("preview-off-settings"));
    // One click sends both requests, and each carries its own reason.
    EXPECT_EQ(settingsOpened, QStringList{"previewLine"});
    EXPECT_EQ(closes, QStringList{"openSettings"});
}

}  // namespace
}  // namespace velmoran
