// The C++ side of KeyTextField.qml and KeyTextView.qml: an event filter on their TextInput
// or TextEdit that offers mapped keys to the owner first, lets an owner rewrite inserted
// text that holds a line break (Ctrl+V, middle click, input-method commits), keeps the
// owner's text without disturbing a composition, and performs focus requests made by
// changing a token, at once or when the field reaches a window.
#pragma once

#include <QFont>
#include <QJSValue>
#include <QKeySequence>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <optional>

#include "windows/KeyTextField.h"

namespace velmoran {

// The height a note editor of `width` should have for `text`: from three to eight lines of
// `font`.
qreal textHeight(const QString& text, const QFont& font, qreal width);

class KeyTextBridge : public QObject {
    Q_OBJECT
    /// The TextInput (one line) or TextEdit (note editor) the bridge serves.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    /// The note editor's key rules instead of the one-line field's.
    Q_PROPERTY(bool multiLine MEMBER multiLine_ NOTIFY multiLineChanged)
    /// function(key name, command) → true when the owner handled the key.
    Q_PROPERTY(QJSValue keyHandler READ keyHandler WRITE setKeyHandler NOTIFY keyHandlerChanged)
    /// function(text) → the text to insert instead, or null to insert it unchanged.
    Q_PROPERTY(
        QJSValue pasteHandler READ pasteHandler WRITE setPasteHandler NOTIFY pasteHandlerChanged)
    /// Each new value asks for keyboard focus, with the caret at `cursor`.
    Q_PROPERTY(int focusToken READ focusToken WRITE setFocusToken NOTIFY focusTokenChanged)
    /// The caret the owner wants, in UTF-16 code units.
    Q_PROPERTY(int cursor MEMBER cursor_ NOTIFY cursorChanged)
    /// An input method is composing (the field shows uncommitted text).
    Q_PROPERTY(bool composing READ isComposing NOTIFY composingChanged)

public:
    explicit KeyTextBridge(QObject* parent = nullptr);

    [[nodiscard]] QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    [[nodiscard]] QJSValue keyHandler() const { return keyHandler_; }
    void setKeyHandler(const QJSValue& handler) {
        keyHandler_ = handler;
        Q_EMIT keyHandlerChanged();
    }
    [[nodiscard]] QJSValue pasteHandler() const { return pasteHandler_; }
    void setPasteHandler(const QJSValue& handler) {
        pasteHandler_ = handler;
        Q_EMIT pasteHandlerChanged();
    }
    [[nodiscard]] int focusToken() const { return focusToken_.value_or(0); }
    void setFocusToken(int token);
    [[nodiscard]] bool isComposing() const;
    [[nodiscard]] bool hasPendingFocus() const { return pendingFocus_; }

    // Shows the owner's text unless a composition is under way; the caret goes to `cursor`
    // (clamped) when the text changed and the field has focus, and only for one line.
    Q_INVOKABLE void syncText(const QString& text, int cursor);
    Q_INVOKABLE qreal textHeight(const QString& text, const QFont& font, qreal width) const {
        return velmoran::textHeight(text, font, width);
    }

Q_SIGNALS:
    void targetChanged();
    void multiLineChanged();
    void keyHandlerChanged();
    void pasteHandlerChanged();
    void focusTokenChanged();
    void cursorChanged();
    void composingChanged();
    // Shift+Tab brought the keyboard into the field from the control after it.
    void focusedFromBehind();
    // After every edit: the text shown (with any composition) and the caret.
    void edited(const QString& text, int caret, bool composing);
    // The caret moved while nothing was being composed.
    void selectionMoved(int caret);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void reportEdit();
    void reportCaret();
    void followReadOnly();

private:
    bool handleKey(QKeyEvent* event);
    bool claimShortcutOverride(QKeyEvent* event) const;
    [[nodiscard]] bool isPasteKey(const QKeyEvent* event) const;
    [[nodiscard]] QString text() const { return reads_.text.read(target_).toString(); }
    [[nodiscard]] QString preeditText() const {
        return reads_.preeditText.read(target_).toString();
    }
    [[nodiscard]] int caret() const { return reads_.cursorPosition.read(target_).toInt(); }
    bool handlePaste(const QString& text, std::optional<int> position);
    std::optional<QString> rewrite(const QString& inserted);
    void requestFocus();
    void performFocus();

    QPointer<QQuickItem> target_;
    // The target's properties a key reads, looked up when it is set: a lookup by name walks
    // the type's whole list of properties, and a key reads them several times.
    struct Reads {
        QMetaProperty text;
        QMetaProperty preeditText;
        QMetaProperty cursorPosition;
        QMetaProperty readOnly;
    };
    Reads reads_;
    bool readOnly_ = false;
    // The platform's paste sequences.
    const QList<QKeySequence> pasteKeys_;
    bool multiLine_ = false;
    QJSValue keyHandler_;
    QJSValue pasteHandler_;
    std::optional<int> focusToken_;
    int cursor_ = 0;
    bool pendingFocus_ = false;
    bool wasComposing_ = false;
};

}  // namespace velmoran
