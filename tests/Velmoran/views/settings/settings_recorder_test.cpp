// The hot-key recorder over a real settings model: it records only after a click or Tab,
// keeps recording past a bare key or a refusal, ends on Escape, an accepted combination or
// Backspace (which clears), and hands over to the other recorder on a click.
#include <gtest/gtest.h>

#include "SettingsViewFixture.h"
#include "foundation/HotKeySettings.h"
#include "views/settings/HotKeyRecorderState.h"

namespace velmoran {
namespace {

constexpr quint32 ctrl = HotKeyModifier::ctrl;
constexpr quint32 alt = HotKeyModifier::alt;

TEST(HotKeyRecorderRules, TheFieldShowsThePromptTheHeldKeysOrTheStoredOne) {
    const HotKeySetting stored = HotKeySetting::of({49, ctrl | alt});
    // While recording, the field shows the prompt until a modifier is held, and then the held ones
    // with an ellipsis. They are named in a fixed order: shift and ctrl are given here, and the
    // text reads Ctrl first.
    EXPECT_EQ(recorderFieldText(true, 0, stored), u"단축키를 눌러 주세요");
    EXPECT_EQ(recorderFieldText(true, HotKeyModifier::shift | ctrl, stored), u"Ctrl+Shift+ …");
    // When idle, a held key is ignored and the stored combination is shown.
    EXPECT_EQ(recorderFieldText(false, ctrl, stored), u"Ctrl+Alt+Space");
    EXPECT_EQ(recorderFieldText(false, 0, HotKeySetting::none()), u"없음");
    // The label for screen readers names the target and separates the keys with spaces, where the
    // field uses plus signs. While recording it is the bare prompt, with neither target nor stored
    // key.
    EXPECT_EQ(recorderLabel(GlobalKeyTarget::input, false, stored),
              u"어디서나 입력창 열기 단축키, Ctrl Alt Space");
    EXPECT_EQ(recorderLabel(GlobalKeyTarget::app, false, HotKeySetting::none()),
              u"어디서나 앱 열기 단축키, 없음");
    EXPECT_EQ(recorderLabel(GlobalKeyTarget::app, true, stored), u"단축키를 눌러 주세요");
}

// Loads just the two recorders, without the settings page around them, and checks both what they
// show and what the settings model behind them holds.
class HotKeyRecorderView : public SettingsView {
protected:
    void showRecorders() {
        qml.view().resize(300, 100);
        root = qml.load(
            "Column { HotKeyRecorder { appState: testAppState; target: \"input\"; identifier: "
            "\"settings-hotkey-recorder\" }\n HotKeyRecorder { appState: testAppState; target: "
            "\"app\"; identifier: \"settings-app-hotkey-recorder\" } }");
        // In a helper a fatal check ends the helper and not the test that called it, so tests
        // check the items they need again.
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
    }
    HotKeySettings& keys() { return *settings().hotKeys(); }
    // The item inside the recorder that takes the keyboard focus, or null when there is no such
    // recorder.
    QQuickItem* capture(const char* recorder) {
        QQuickItem* row = find(QString::fromLatin1(recorder));
        return row ? row->property("capture").value<QQuickItem*>() : nullptr;
    }
    // What the recorder shows: its state's `name`.
    QVariant shown(const char* recorder, const char* name) {
        QQuickItem* row = find(QString::fromLatin1(recorder));
        QObject* shownBy = row ? row->property("recorder").value<QObject*>() : nullptr;
        return shownBy ? shownBy->property(name) : QVariant();
    }
    bool recording(GlobalKeyTarget target) {
        return keys().isRecordingHotKey() && keys().recordingTarget() == target;
    }
    // Sends a press and a release to the window, so the key takes the usual path to whichever item
    // has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&qml.view(), key, modifiers);
    }
};

TEST_F(HotKeyRecorderView, OpeningOnItIsIdleAndTabStartsRecording) {
    showRecorders();
    QQuickItem* field = capture("settings-hotkey-recorder");
    ASSERT_NE(field, nullptr);
    // Focus given by code, as when the page opens, must not start a recording; otherwise the next
    // key typed would be taken as a shortcut.
    field->forceActiveFocus();
    EXPECT_FALSE(keys().isRecordingHotKey());
    // The focus is taken away first so that Tab has to bring it in, which is what starts
    // recording.
    field->setFocus(false);
    press(Qt::Key_Tab);
    ASSERT_TRUE(recording(GlobalKeyTarget::input));
    EXPECT_EQ(shown("settings-hotkey-recorder", "fieldText").toString(), u"단축키를 눌러 주세요");
    EXPECT_FALSE(visible(QStringLiteral("settings-hotkey-recorder-clear")));
    QQuickItem* prompt = find(QStringLiteral("settings-hotkey-recorder-text"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->property("text").toString(), u"단축키를 눌러 주세요");
    EXPECT_FALSE(prompt->property("truncated").toBool()) << "the prompt is cut";
    // The implicit width is what the whole text needs, so it must not exceed the width the item
    // was given.
    EXPECT_LE(prompt->property("implicitWidth").toDouble(), prompt->width());
}

TEST_F(HotKeyRecorderView, ABareLetterKeepsRecordingAndEscapeEndsUnchanged) {
    showRecorders();
    const HotKeySetting before = keys().hotKey();
    click(QStringLiteral("settings-hotkey-recorder-field"));
    ASSERT_TRUE(recording(GlobalKeyTarget::input));
    // A key without a modifier is refused with a notice, and the recorder keeps listening for
    // another try.
    press(Qt::Key_K);
    EXPECT_TRUE(recording(GlobalKeyTarget::input));
    EXPECT_EQ(keys().hotKeyNotice(), HotKeyNotice::noModifier);
    // Escape cancels even with Ctrl held; it is not taken as the combination Ctrl+Escape.
    press(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(keys().isRecordingHotKey());
    EXPECT_EQ(keys().hotKey(), before);
}

TEST_F(HotKeyRecorderView, CtrlBackspaceIsRecordedAndBackspaceClears) {
    showRecorders();
    click(QStringLiteral("settings-hotkey-recorder-field"));
    // The same key has two meanings. With a modifier it is a combination like others and is
    // stored; alone, further down, it clears the stored key.
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_FALSE(keys().isRecordingHotKey());
    EXPECT_EQ(keys().hotKey(), HotKeySetting::of({51, ctrl}));
    // The accepted combination ended the recording, so a new click is needed before the bare
    // Backspace is heard.
    click(QStringLiteral("settings-hotkey-recorder-field"));
    press(Qt::Key_Backspace);
    EXPECT_FALSE(keys().isRecordingHotKey());
    EXPECT_TRUE(keys().hotKey().isNone());
    EXPECT_EQ(shown("settings-hotkey-recorder", "fieldText").toString(), u"없음");
}

TEST_F(HotKeyRecorderView, TheOtherTargetsComboIsADuplicateAndCtrl3IsRecorded) {
    // Stored for the app before the input recorder is used. Key code 20 is what the 3 key is
    // recorded as, so pressing Ctrl+Alt+3 below collides with it.
    keys().storeHotKey(HotKeySetting::of({20, ctrl | alt}), GlobalKeyTarget::app);
    showRecorders();
    click(QStringLiteral("settings-hotkey-recorder-field"));
    press(Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(recording(GlobalKeyTarget::input));
    EXPECT_EQ(keys().hotKeyNotice(), HotKeyNotice::duplicate);
    // Without Alt the combination differs from the app's, so it is accepted although the key is
    // the same.
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_FALSE(keys().isRecordingHotKey());
    EXPECT_EQ(keys().hotKey(), HotKeySetting::of({20, ctrl}));
    // The keystroke was used up by the recorder and did not move the settings to another section.
    EXPECT_EQ(settings().section(), SettingsSection::general);
}

TEST_F(HotKeyRecorderView, AClickOnTheOtherRecorderHandsOver) {
    showRecorders();
    click(QStringLiteral("settings-hotkey-recorder-field"));
    ASSERT_TRUE(recording(GlobalKeyTarget::input));
    click(QStringLiteral("settings-app-hotkey-recorder-field"));
    EXPECT_TRUE(recording(GlobalKeyTarget::app));
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.hotkey.recording"));
    // The lines are input on, input off, app on. The false in the middle shows that the first
    // recording was ended before the second began.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].value(QStringLiteral("value")), u"false");
}

TEST_F(HotKeyRecorderView, AKeyThatFailedAtLaunchIsStruckThroughOnlyWhenIdle) {
    // Set before the recorders are built, so the strike-through has to come from the state they
    // find.
    keys().setHotKeyNotice(HotKeyNotice::failedAtLaunch, GlobalKeyTarget::input);
    showRecorders();
    QQuickItem* text = find(QStringLiteral("settings-hotkey-recorder-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(shown("settings-hotkey-recorder", "struck").toBool());
    EXPECT_TRUE(text->property("font").value<QFont>().strikeOut());
    click(QStringLiteral("settings-hotkey-recorder-field"));
    // The field now shows the prompt in place of the failed key, and the prompt must not be struck
    // through.
    EXPECT_FALSE(text->property("font").value<QFont>().strikeOut());
}

}  // namespace
}  // namespace velmoran
