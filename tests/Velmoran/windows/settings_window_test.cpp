/*
 * Drives a real settings window through its controller, with fake app hooks behind it, and checks
 * what opening, keys, clicks and closing leave in the journal, the log and the list of recorded
 * steps. The fixture swaps the page for two bare items at known places, so a test can aim focus
 * and clicks at them. Key events are handed straight to the window, and capture() sets up the two
 * things a recording consists of: the model's recording state and the recorder's focus. Tests open
 * the window before touching the items, whose pointers stay null until makeContent has run.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include "CapturingLogSink.h"
#include "FakeWindowAppHooks.h"
#include "ScopedConfigHome.h"
#include "foundation/HotKeySettings.h"
#include "services/ActivityLog.h"
#include "windows/SettingsWindowController.h"

namespace velmoran {
namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in page: a recorder on the left, a button on the right.
        controller.makeContent = [this](SettingsWindow& window) {
            // The window's content item becomes the parent, so it owns both items; the fixture
            // keeps bare pointers and must not delete them.
            recorder = new QQuickItem(window.contentItem());
            // The recorder is marked by the name RecorderHostWindow declares, as the test hands
            // the window no pointer to it.
            recorder->setObjectName(RecorderHostWindow::captureItemName);
            recorder->setSize({100, 30});
            recorder->setActiveFocusOnTab(true);
            button = new QQuickItem(window.contentItem());
            button->setPosition({300, 0});
            button->setSize({100, 30});
            // A QQuickItem accepts no mouse buttons by default; without this a press would never
            // be delivered to the button.
            button->setAcceptedMouseButtons(Qt::LeftButton);
        };
    }

    // Starts a capture with the recorder holding the keyboard.
    void capture() {
        // Call only after the window is open, as recorder is null before that. The model's state
        // and the focus are set separately, so a test can later lose one while the other stays.
        state.model.hotKeys()->beginHotKeyRecording(GlobalKeyTarget::input);
        recorder->forceActiveFocus();
        ASSERT_TRUE(recorder->hasActiveFocus());
        ASSERT_TRUE(controller.window()->isRecording());
    }

    // sendEvent delivers before it returns, so a test can check the effect on its next line, and
    // the window does not need the system's keyboard focus.
    void press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QGuiApplication::sendEvent(controller.window(), &event);
    }

    // Members are built from top to bottom: the config home stands before the fake state, and the
    // state before the controller that is made from it. They go in reverse order.
    testsupport::ScopedConfigHome home;
    testsupport::FakeWindowAppHooks state{QStringLiteral("settings.window")};
    SettingsWindowController controller{state};
    QQuickItem* recorder = nullptr;
    QQuickItem* button = nullptr;
};

// The journal is shared by the whole process and may hold records of earlier tests, so only its
// last four are compared: the two marks, then one settingsOpen without a value for each open.
TEST_F(SettingsWindowTest, EveryOpenJournalsLogsAndRecordsAndKeepsThePlace) {
    testsupport::ScopedLogCapture log;
    // Two marks in the shared journal, then what the opens add after them.
    recordActivity(ActivityKind::sendBugReport, 1);
    recordActivity(ActivityKind::sendBugReport, 2);
    controller.openSettingsWindow(QStringLiteral("menu"));
    ASSERT_TRUE(controller.isVisible());
    EXPECT_EQ(controller.window()->objectName(), u"settings-window");
    EXPECT_EQ(controller.window()->title(), u"설정");
    EXPECT_EQ(controller.window()->size(), QSize(680, 520));
    // Moved by hand, so that a second open that placed the window afresh would show.
    controller.window()->setPosition(40, 50);
    controller.openSettingsWindow(QStringLiteral("commandComma"));
    EXPECT_EQ(controller.window()->position(), QPoint(40, 50));
    EXPECT_EQ(state.kinds(), (QStringList{"settings.open", "settings.open"}));
    EXPECT_EQ(state.lines[1].value("via"), u"commandComma");
    EXPECT_EQ(log.messages().count(u"settings open via=menu"), 1);
    EXPECT_EQ(log.messages().count(u"settings open via=commandComma"), 1);
    const auto records = ActivityLog::shared().snapshot();
    // Stops the test here if there are fewer than four records, as end() - 4 would then point
    // before the start.
    ASSERT_GE(records.size(), 4u);
    const std::vector<ActivityRecord> last(records.end() - 4, records.end());
    EXPECT_EQ(last, (std::vector<ActivityRecord>{{ActivityKind::sendBugReport, 1},
                                                 {ActivityKind::sendBugReport, 2},
                                                 {ActivityKind::settingsOpen, std::nullopt},
                                                 {ActivityKind::settingsOpen, std::nullopt}}));
}

// The activation is reported by a direct call, so the test does not depend on a window manager
// giving the window focus.
TEST_F(SettingsWindowTest, BecomingActiveRefreshesOutsideState) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    controller.windowDidBecomeKey();
    EXPECT_TRUE(state.steps.contains(u"reminderAuth"));
}

TEST_F(SettingsWindowTest, EscapeEndsACaptureThenCloses) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    capture();
    press(Qt::Key_Escape, Qt::NoModifier, 9, {});
    EXPECT_FALSE(recorder->hasActiveFocus());
    EXPECT_TRUE(controller.isVisible());
    state.model.hotKeys()->endHotKeyRecording();  // the recorder ends it on losing the keyboard
    press(Qt::Key_Escape, Qt::NoModifier, 9, {});
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(SettingsWindowTest, AClickAwayEndsTheCaptureAndStillReachesItsControl) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    capture();
    QTest::mouseClick(controller.window(), Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(recorder->hasActiveFocus()) << "a click on the recorder keeps the capture";
    bool reached = false;
    // Sees the button's events before the button does. Returning false lets each one go on to it,
    // so the probe notes a press without swallowing it.
    struct Probe : QObject {
        bool* hit;
        explicit Probe(bool* h) : hit(h) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) *hit = true;
            return false;
        }
    } probe(&reached);
    button->installEventFilter(&probe);
    QTest::mouseClick(controller.window(), Qt::LeftButton, {}, QPoint(350, 10));
    EXPECT_FALSE(recorder->hasActiveFocus());
    EXPECT_TRUE(reached);
}

// Digits pick a section in the shared model, here 3 and 7. During a capture the section stays on
// about, left there by Ctrl+7, and Ctrl+W does not close the window; once the recording ends, the
// same Ctrl+W does.
TEST_F(SettingsWindowTest, CtrlDigitsPickSectionsExceptDuringACapture) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    press(Qt::Key_3, Qt::ControlModifier, 12, QStringLiteral("3"));
    EXPECT_EQ(state.model.section(), SettingsSection::calendars);
    press(Qt::Key_7, Qt::ControlModifier, 16, QStringLiteral("7"));
    EXPECT_EQ(state.model.section(), SettingsSection::about);
    capture();
    press(Qt::Key_1, Qt::ControlModifier, 10, QStringLiteral("1"));
    EXPECT_EQ(state.model.section(), SettingsSection::about);
    press(Qt::Key_W, Qt::ControlModifier, 25, QStringLiteral("w"));
    EXPECT_TRUE(controller.isVisible());
    state.model.hotKeys()->endHotKeyRecording();
    press(Qt::Key_W, Qt::ControlModifier, 25, QStringLiteral("w"));
    EXPECT_FALSE(controller.isVisible());
}

// The model is still recording, but the window can no longer ask it. One Escape therefore closes
// at once, where with the settings in place the first would only end the capture.
TEST_F(SettingsWindowTest, WithoutTheSettingsModelNothingCountsAsRecording) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    capture();
    controller.window()->settings = nullptr;
    press(Qt::Key_2, Qt::ControlModifier, 11, QStringLiteral("2"));
    EXPECT_TRUE(controller.isVisible());
    press(Qt::Key_Escape, Qt::NoModifier, 9, {});
    EXPECT_FALSE(controller.isVisible());
}

// The first close shows the panel, so the second finds it showing and records clearMonth alone.
// Clearing the steps empties the record only, not the panel's state.
TEST_F(SettingsWindowTest, ClosingReopensTheHiddenPanelOnItsMonth) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    controller.window()->performClose();
    EXPECT_EQ(state.steps, (QStringList{"showPanel", "returnToMonth", "clearMonth"}));
    // With the panel showing it is left alone.
    state.steps.clear();
    controller.openSettingsWindow(QStringLiteral("menu"));
    controller.window()->close();  // the close button
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(state.steps, QStringList{"clearMonth"});
}

// The flag is read while performClose() runs, so it can be set back right after. It holds back the
// panel's return, but the month is still cleared.
TEST_F(SettingsWindowTest, ClosingForTheGuideDoesNotReopenThePanel) {
    controller.openSettingsWindow(QStringLiteral("menu"));
    controller.closesWithoutReopeningPanel = true;
    controller.window()->performClose();
    controller.closesWithoutReopeningPanel = false;
    EXPECT_EQ(state.steps, QStringList{"clearMonth"});
}

}  // namespace
}  // namespace velmoran
