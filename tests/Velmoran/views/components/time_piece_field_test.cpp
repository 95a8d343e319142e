// The time-piece field offscreen, with real key, paste, input-method and wheel events.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/components/TimePieceFieldBridge.h"

namespace velmoran {
namespace {

using testsupport::spinUntil;

// The key mapping alone, without a view. Shift+Tab and Backtab must give the same answer, as Qt
// can report either for one keystroke, and the keypad's modifier must not hide Enter. A key
// outside the set gives nullopt, even an editing key such as Backspace.
TEST(TimePieceFieldKeys, EightKeysAndNoOthers) {
    using TimePieceField::Key;
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Left, Qt::NoModifier), Key::left);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Tab, Qt::ShiftModifier), Key::backtab);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Backtab, Qt::ShiftModifier), Key::backtab);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Enter, Qt::KeypadModifier), Key::enter);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Escape, Qt::NoModifier), Key::escape);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Backspace, Qt::NoModifier), std::nullopt);
    EXPECT_EQ(timePieceFieldKey(Qt::Key_Home, Qt::NoModifier), std::nullopt);
}

// A field in a real window whose handlers write down what they are given. Each test gets a fresh
// fixture, so the three records start empty, and reads them back through list().
class TimePieceFieldView : public testing::Test {
protected:
    void SetUp() override {
        // The handler records a key before answering, so "left" appears in `keys` although it is
        // the one key declined. Scroll entries join the delta with "p" for precise or "w" for a
        // wheel notch, as in "-5p".
        field = qml.load(R"(
TimePieceField {
    width: 40; height: 22
    text: "03"
    property var inserts: []
    property var keys: []
    property var scrolls: []
    keyHandler: key => { keys.push(key); return key !== "left" }
    onInsert: text => inserts.push(text)
    onScroll: (deltaY, precise, momentum, ended) => scrolls.push(deltaY + (precise ? "p" : "w"))
})");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(qml.show());
        // Focus can arrive only once events have been handled after the window is shown. Without
        // it, keys sent to the window would not reach the field, so the next line stops the test
        // if the wait ran out.
        spinUntil([&] { return field->hasActiveFocus(); });
        ASSERT_TRUE(field->hasActiveFocus());
    }

    // Sends the press and its release through the window, which passes them to the item with
    // focus. Delivery is synchronous, so results can be checked right after. Keys that type a
    // character need `text` as well.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&qml.view(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&qml.view(), &up);
    }

    // An unknown property name reads as an empty list, so a misspelt name would satisfy an
    // isEmpty() check.
    QStringList list(const char* name) { return field->property(name).toStringList(); }

    testsupport::QmlTestView qml;
    QQuickItem* field = nullptr;
};

// The field only reports the digit; its text is the owner's to set. As this owner sets nothing,
// "03" stays, still wholly selected.
TEST_F(TimePieceFieldView, TypedDigitGoesToTheOwnerAndChangesNothing) {
    press(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(list("inserts"), QStringList{"7"});
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("03"));
    EXPECT_EQ(field->property("selectedText").toString(), QStringLiteral("03"));
}

TEST_F(TimePieceFieldView, EditingKeysAreSwallowedAndNavigationKeysOfferedFirst) {
    // These three neither edit the text, nor reach the key handler, nor count as an insert.
    press(Qt::Key_Backspace);
    press(Qt::Key_Delete);
    press(Qt::Key_Home);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("03"));
    EXPECT_TRUE(list("keys").isEmpty());
    EXPECT_TRUE(list("inserts").isEmpty());
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Left);
    EXPECT_EQ(list("keys"),
              (QStringList{"up", "down", "enter", "escape", "tab", "backtab", "left"}));
}

TEST_F(TimePieceFieldView, PasteIsOneInsert) {
    // The clipboard belongs to the whole application, so the test sets its own content before
    // pasting.
    QGuiApplication::clipboard()->setText(QStringLiteral("930"));
    press(Qt::Key_V, Qt::ControlModifier);
    // The three digits arrive as one string, not as three inserts.
    EXPECT_EQ(list("inserts"), QStringList{"930"});
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("03"));
}

TEST_F(TimePieceFieldView, KeysGoToTheInputMethodWhileItComposes) {
    // Preedit text without a commit string starts a composition. Input-method events go straight
    // to the field, not through the window as the keys do.
    QInputMethodEvent composing(QStringLiteral("ㅎ"), {});
    QCoreApplication::sendEvent(field, &composing);
    EXPECT_TRUE(field->property("composing").toBool());
    // While composing, Up and Return belong to the input method, so the key handler must not see
    // them.
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_TRUE(list("keys").isEmpty());

    // An empty preedit with a commit string ends the composition, and the committed text comes out
    // as a single insert, just like a typed digit.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("ㅎ"));
    QCoreApplication::sendEvent(field, &committed);
    EXPECT_FALSE(field->property("composing").toBool());
    EXPECT_EQ(list("inserts"), QStringList{"ㅎ"});
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("03"));
}

TEST_F(TimePieceFieldView, WheelEventsGoToTheOwner) {
    // With a pixel delta present the event is precise and its -5 is reported, not the angle delta
    // of -40. The second event has no pixel delta, so its angle delta of 120 is reported as a
    // wheel notch.
    QWheelEvent precise(QPointF(5, 5), QPointF(5, 5), QPoint(0, -5), QPoint(0, -40), Qt::NoButton,
                        Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(field, &precise);
    QWheelEvent notch(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(field, &notch);
    EXPECT_EQ(list("scrolls"), (QStringList{"-5p", "120w"}));
}

TEST_F(TimePieceFieldView, NewTextIsShownWhollySelected) {
    // The owner's change must renew the selection to cover the new text.
    field->setProperty("text", QStringLiteral("45"));
    EXPECT_EQ(field->property("selectedText").toString(), QStringLiteral("45"));
}

}  // namespace
}  // namespace velmoran
