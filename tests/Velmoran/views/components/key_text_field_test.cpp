/*
 * Checks the one-line text field and the multi-line text view, first through the plain functions
 * for key mapping, line breaks and height, then through QML items in a shown window. Key clicks go
 * to the window, which passes them to the focused inner input, while composition and commit events
 * are sent straight to that input. What reaches the owner is read back from QML lists that the
 * test's own handlers fill. Key clicks depend on focus, so the fixture waits for it before a test
 * starts.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "windows/KeyTextBridge.h"
#include "windows/KeyTextField.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using KeyTextField::Key;
using testsupport::spinUntil;

// Both mappings run over one table, and nullopt means the key is left to the text control. They
// differ for plain Return, Enter, Up and Down: the one-line field maps these, while the view keeps
// them for breaking lines and moving between them.
TEST(KeyTextFieldKeys, OneLineTable) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Key> field;
        std::optional<Key> view;
    };
    // The keypad flag must not change the result: Enter with it gives enter(false), and with
    // Control added enter(true), as Return does. Shift+Tab can arrive as Backtab or as Tab with
    // Shift, so both rows expect backtab.
    const std::vector<Case> cases{
        {Qt::Key_Return, Qt::NoModifier, Key::enter(false), std::nullopt},
        {Qt::Key_Return, Qt::ControlModifier, Key::enter(true), Key::enter(true)},
        {Qt::Key_Enter, Qt::KeypadModifier, Key::enter(false), std::nullopt},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, Key::enter(true),
         Key::enter(true)},
        {Qt::Key_Tab, Qt::NoModifier, Key::tab(), Key::tab()},
        {Qt::Key_Backtab, Qt::ShiftModifier, Key::backtab(), Key::backtab()},
        {Qt::Key_Tab, Qt::ShiftModifier, Key::backtab(), Key::backtab()},
        {Qt::Key_Escape, Qt::NoModifier, Key::escape(), Key::escape()},
        {Qt::Key_Up, Qt::NoModifier, Key::up(), std::nullopt},
        {Qt::Key_Down, Qt::NoModifier, Key::down(), std::nullopt},
        {Qt::Key_Left, Qt::NoModifier, std::nullopt, std::nullopt},
        {Qt::Key_Right, Qt::NoModifier, std::nullopt, std::nullopt},
        {Qt::Key_A, Qt::NoModifier, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyTextField::keyTextFieldKey(c.key, c.modifiers), c.field) << c.key;
        EXPECT_EQ(KeyTextField::keyTextViewKey(c.key, c.modifiers), c.view) << c.key;
    }
}

// More than \n counts as a break: \r\n, vertical tab, next line and the Unicode line and paragraph
// separators do too, even as the whole text or at its end. A null string has none.
TEST(KeyTextFieldKeys, LineBreaks) {
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("한 줄"), false},
        {QStringLiteral("a\nb"), true},
        {QStringLiteral("\r\n"), true},
        {QStringLiteral("a\u2028"), true},
        {QStringLiteral("\u0085"), true},
        {QStringLiteral("x\u000b"), true},
        {QString(), false},
        {QStringLiteral("a\u2029b"), true},
    };
    for (const auto& [text, breaks] : cases) {
        EXPECT_EQ(KeyTextField::containsLineBreak(text), breaks) << text.toStdString();
    }
}

// The height is a whole number of lines held between 3 and 8: empty text gives 3, five lines give
// 5, and twenty (nineteen repeats and a last line) give 8.
TEST(TextHeight, ThreeToEightLines) {
    const QFont font;
    const QFontMetricsF metrics(font);
    // One line is rounded up before it is multiplied. With a line of 14.2 points, three lines are
    // 3 * 15 = 45, where rounding the total would give 43.
    const qreal line = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    EXPECT_EQ(textHeight(QString(), font, 220), 3 * line);
    EXPECT_EQ(textHeight(QStringLiteral("1\n2\n3\n4\n5"), font, 220), 5 * line);
    EXPECT_EQ(textHeight(QStringLiteral("가\n").repeated(19) + QStringLiteral("끝"), font, 220),
              8 * line);
    // A width under one point is measured as one point: each character its own line.
    EXPECT_EQ(textHeight(QStringLiteral("abcd"), font, 0), 4 * line);
}

// googletest builds a new fixture for each test, so the recorded lists start empty and `handles`
// and `answer` start at their defaults.
class KeyTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key handler returns whether the owner took the key, the paste handler the text to
        // insert instead. Both record their argument before they return, so a key the owner
        // declines is listed as well.
        field = qml.load(R"(
KeyTextField {
    objectName: "nl-input"
    width: 300; height: 30
    property var keys: []
    property var pastes: []
    property var answer: null
    property bool handles: true
    keyHandler: function(key, command) { keys.push(key + (command ? "+cmd" : "")); return handles }
    pasteHandler: function(text) { pastes.push(text); return answer }
})");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(qml.show());
        input = field->property("input").value<QQuickItem*>();
        // A key click sent to the window before the input has active focus would not reach it.
        spinUntil([&] { return input->hasActiveFocus(); });
    }

    QStringList keys() const { return field->property("keys").toStringList(); }
    QStringList pastes() const { return field->property("pastes").toStringList(); }
    QString inputText() const { return input->property("text").toString(); }
    // Stands in for an input method: the preedit is shown at the caret but is not yet part of the
    // input's `text`.
    void compose(const QString& preedit) {
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(input, &event);
    }
    // The event carries an empty preedit, so it ends a running composition as well as inserting
    // the text.
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(input, &event);
    }

    testsupport::QmlTestView qml;
    QQuickItem* field = nullptr;
    QQuickItem* input = nullptr;
};

// Six clicks give four entries: Left and Right have no mapping and never reach the handler.
TEST_F(KeyTextFieldTest, MappedKeysReachTheOwnerFirst) {
    QTest::keyClick(&qml.view(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&qml.view(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&qml.view(), Qt::Key_Left);
    QTest::keyClick(&qml.view(), Qt::Key_Right);
    QTest::keyClick(&qml.view(), Qt::Key_Up);
    QTest::keyClick(&qml.view(), Qt::Key_Escape);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("enter+cmd"), QStringLiteral("enter"),
                                   QStringLiteral("up"), QStringLiteral("escape")}));
}

TEST_F(KeyTextFieldTest, UnhandledKeysGoToTheField) {
    field->setProperty("handles", false);
    field->setProperty("text", QStringLiteral("ab"));
    // Set after the text, since position 2 exists only once "ab" is in the input.
    input->setProperty("cursorPosition", 2);
    QTest::keyClick(&qml.view(), Qt::Key_Left);
    EXPECT_EQ(input->property("cursorPosition").toInt(), 1);
}

TEST_F(KeyTextFieldTest, ACompositionBlocksKeysAndTextSync) {
    // The wanted caret is set before the text that it applies to. "회의 " has three characters, so 3
    // puts the caret at the end, where the preedit then appears.
    field->setProperty("cursor", 3);
    field->setProperty("text", QStringLiteral("회의 "));
    // The signal is named by a string because QQuickItem does not declare it. The arguments read
    // below are the text, at 0, and whether a composition is running, at 2.
    QSignalSpy edited(field, SIGNAL(edited(QString, int, bool)));
    compose(QStringLiteral("ㄱ"));
    ASSERT_TRUE(field->property("composing").toBool());
    ASSERT_FALSE(edited.isEmpty());
    // The reported text includes the preedit, while the input's own `text` stays "회의 " until the
    // commit.
    EXPECT_EQ(edited.last().at(0).toString(), QStringLiteral("회의 ㄱ"));
    EXPECT_TRUE(edited.last().at(2).toBool());

    QTest::keyClick(&qml.view(), Qt::Key_Return);
    QTest::keyClick(&qml.view(), Qt::Key_Tab);
    EXPECT_TRUE(keys().isEmpty());
    // New text from the owner must not replace the input's text in mid-composition. It is not
    // applied after the commit either: the result is "회의 가".
    field->setProperty("text", QStringLiteral("다른 글"));
    EXPECT_EQ(inputText(), QStringLiteral("회의 "));

    commit(QStringLiteral("가"));
    EXPECT_FALSE(field->property("composing").toBool());
    EXPECT_EQ(inputText(), QStringLiteral("회의 가"));
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("enter")});
}

// The `cursor` property moves the caret only along with a text that differs. Setting 5 and then
// the same "abcdef" leaves it at 2; setting 10 and then "abc" moves it, held to the length 3.
TEST_F(KeyTextFieldTest, EqualTextLeavesTheCaret) {
    field->setProperty("text", QStringLiteral("abcdef"));
    input->setProperty("cursorPosition", 2);
    field->setProperty("cursor", 5);
    field->setProperty("text", QStringLiteral("abcdef"));
    EXPECT_EQ(input->property("cursorPosition").toInt(), 2);
    field->setProperty("cursor", 10);
    field->setProperty("text", QStringLiteral("abc"));
    EXPECT_EQ(input->property("cursorPosition").toInt(), 3) << "past the end: at the end";
}

// Text with a line break is given to the owner unchanged, \r\n included, and the owner's answer is
// what gets inserted.
TEST_F(KeyTextFieldTest, TwoLinePasteGoesThroughTheOwner) {
    QGuiApplication::clipboard()->setText(QStringLiteral("첫 줄\r\n둘째 줄"));
    field->setProperty("answer", QStringLiteral("첫 줄 둘째 줄"));
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes(), QStringList{QStringLiteral("첫 줄\r\n둘째 줄")});
    EXPECT_EQ(inputText(), QStringLiteral("첫 줄 둘째 줄"));

    // The first answer does not end in "한 줄", so the last check passes only if this second paste
    // went in.
    QGuiApplication::clipboard()->setText(QStringLiteral("한 줄"));
    QTest::keyClick(&qml.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes().size(), 1) << "no line break: the owner is not asked";
    EXPECT_TRUE(inputText().endsWith(QStringLiteral("한 줄")));
}

// A commit can carry a line break too, so it takes the same path through the paste handler as the
// clipboard.
TEST_F(KeyTextFieldTest, InputMethodCommitMeetsTheLineBreakRule) {
    field->setProperty("answer", QStringLiteral("a b"));
    commit(QStringLiteral("a\nb"));
    EXPECT_EQ(pastes(), QStringList{QStringLiteral("a\nb")});
    EXPECT_EQ(inputText(), QStringLiteral("a b"));
}

// Before any shortcut is tried, the one-line field answers a key's shortcut override as a
// plain TextInput does: typed characters and the keys that edit or move along the line are
// its own, a read-only field keeps none, and every other key is left to the shortcuts.
TEST(KeyTextFieldShortcuts, TheFieldClaimsWhatAPlainTextInputClaims) {
    testsupport::QmlTestView qml;
    QQuickItem* root = qml.load(R"(
Item {
    width: 300; height: 60
    KeyTextField { objectName: "field"; width: 300; height: 30 }
    TextInput { objectName: "plain"; y: 30; width: 300; height: 30 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* field = qml.find(QStringLiteral("field"));
    QQuickItem* plain = qml.find(QStringLiteral("plain"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(plain, nullptr);
    auto* input = field->property("input").value<QQuickItem*>();
    ASSERT_NE(input, nullptr);
    const auto claims = [](QQuickItem* item, int key, Qt::KeyboardModifiers modifiers,
                           const QString& text) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
        // Cleared first, so that a true result can come only from the item accepting the event.
        override.setAccepted(false);
        QCoreApplication::sendEvent(item, &override);
        return override.isAccepted();
    };
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // No expected answers are listed, as the plain TextInput is the reference. Key_unknown with
    // the text "회" covers a typed character that has no key code of its own.
    const std::vector<Case> cases{
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")},
        {0xac00, Qt::NoModifier, QStringLiteral("가")},
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("회")},
        {Qt::Key_Backspace, Qt::NoModifier, QString()},
        {Qt::Key_Delete, Qt::ShiftModifier, QString()},
        {Qt::Key_Left, Qt::ShiftModifier, QString()},
        {Qt::Key_Home, Qt::NoModifier, QString()},
        {Qt::Key_End, Qt::NoModifier, QString()},
        {Qt::Key_A, Qt::ControlModifier, QString()},
        {Qt::Key_C, Qt::ControlModifier, QString()},
        {Qt::Key_O, Qt::ControlModifier, QString()},
        {Qt::Key_Comma, Qt::ControlModifier, QString()},
        {Qt::Key_X, Qt::AltModifier, QString()},
        {Qt::Key_Left, Qt::ControlModifier, QString()},
        {Qt::Key_Escape, Qt::NoModifier, QString()},
        {Qt::Key_Return, Qt::NoModifier, QString()},
        {Qt::Key_Tab, Qt::NoModifier, QString()},
        {Qt::Key_Up, Qt::NoModifier, QString()},
        {Qt::Key_F1, Qt::NoModifier, QString()},
    };
    for (const bool readOnly : {false, true}) {
        // Both inputs must switch together, or the comparison would measure the read-only state
        // and not the key handling.
        input->setProperty("readOnly", readOnly);
        plain->setProperty("readOnly", readOnly);
        for (const Case& c : cases) {
            EXPECT_EQ(claims(input, c.key, c.modifiers, c.text),
                      claims(plain, c.key, c.modifiers, c.text))
                << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt()
                << (readOnly ? " read-only" : "");
        }
    }
}

TEST(KeyTextFieldFocus, ATokenRaisedBeforeTheWindowActsOnShow) {
    testsupport::QmlTestView qml;
    ASSERT_TRUE(qml.show());
    // With `false` the item stays out of the window's scene until setParentItem below puts it
    // there.
    QQuickItem* field = qml.load("KeyTextField { width: 100; height: 20 }", false);
    ASSERT_NE(field, nullptr);
    field->setProperty("focusToken", 7);
    auto* input = field->property("input").value<QQuickItem*>();
    // Lets pending work run first, so the missing focus is not just a matter of looking too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(input->hasActiveFocus());
    field->setParentItem(qml.view().contentItem());
    spinUntil([&] { return input->hasActiveFocus(); });
}

// Plain Return adds one line break and Ctrl+Return adds none, because the handler takes it. Down
// is not reported, so the list holds a single entry.
TEST(KeyTextView, ReturnBreaksTheLineCtrlReturnGoesToTheOwner) {
    testsupport::QmlTestView qml;
    QQuickItem* view = qml.load(R"(
KeyTextView {
    width: 220; height: 100
    text: "메모"
    property var keys: []
    keyHandler: function(key, command) { keys.push(key + (command ? "+cmd" : "")); return true }
})");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(qml.show());
    auto* editor = view->property("editor").value<QQuickItem*>();
    spinUntil([&] { return editor->hasActiveFocus(); });
    // "메모" has two characters; with the caret at 2, the Return below adds its break at the end.
    EXPECT_EQ(editor->property("cursorPosition").toInt(), 2) << "the caret after the text";
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    QTest::keyClick(&qml.view(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&qml.view(), Qt::Key_Down);
    EXPECT_EQ(editor->property("text").toString(), QStringLiteral("메모\n"));
    EXPECT_EQ(view->property("keys").toStringList(), QStringList{QStringLiteral("enter+cmd")});
}

}  // namespace
}  // namespace velmoran
