/*
 * Stands between a text item and its owner: it sees keys, pastes and input-method commits before
 * the item does, and reports the item's edits and caret moves back. setTarget installs the event
 * filter and signal connections that this rests on, and the item is reached by property and method
 * names. During composition, key handling, pastes and text from the owner hold back, so the input
 * method's unfinished text is not disturbed.
 */
#include "windows/KeyTextBridge.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Log.h"
#include "foundation/NextTurn.h"

namespace velmoran {
namespace {

constexpr int minimumLines = 3;
constexpr int maximumLines = 8;

int intProperty(const QQuickItem* item, const char* name) { return item->property(name).toInt(); }

}  // namespace

// As QKeyEvent::matches does, over the paste sequences read once: matching asks the platform
// theme for its whole table each time, which cost a typed key more than the rest of its check.
bool KeyTextBridge::isPasteKey(const QKeyEvent* event) const {
    // These two flags tell of the keypad and the layout group, not of the shortcut meant, so they
    // must not spoil the lookup.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(event->key()));
    return pasteKeys_.contains(QKeySequence(pressed)) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

qreal textHeight(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    // The width is kept at 1 or more for an item not yet laid out, the height is left practically
    // unbounded, and empty text is measured as a space.
    const QRectF measured = metrics.boundingRect(
        QRectF(0, 0, std::max(width, 1.0), std::numeric_limits<int>::max()),
        Qt::TextWordWrap | Qt::TextWrapAnywhere, text.isEmpty() ? QStringLiteral(" ") : text);
    const int lines = static_cast<int>(std::ceil(measured.height() / lineHeight));
    // With a line height of 17, five lines give 85, a single line still gives 51, and twenty lines
    // stop at 136.
    return lineHeight * std::clamp(lines, minimumLines, maximumLines);
}

KeyTextBridge::KeyTextBridge(QObject* parent)
    : QObject(parent), pasteKeys_(QKeySequence::keyBindings(QKeySequence::Paste)) {}

void KeyTextBridge::setTarget(QQuickItem* target) {
    if (target == target_) return;
    if (target_) {
        target_->removeEventFilter(this);
        disconnect(target_, nullptr, this, nullptr);
    }
    target_ = target;
    reads_ = {};
    if (target_) {
        const QMetaObject* const type = target_->metaObject();
        const auto find = [type](const char* name) {
            return type->property(type->indexOfProperty(name));
        };
        // Looked up once per target so that later reads need no search by name; the handles belong
        // to this item's type, hence the reset above.
        reads_ = {find("text"), find("preeditText"), find("cursorPosition"), find("readOnly")};
        followReadOnly();
        target_->installEventFilter(this);
        connect(target_, SIGNAL(textChanged()), this, SLOT(reportEdit()));
        connect(target_, SIGNAL(preeditTextChanged()), this, SLOT(reportEdit()));
        connect(target_, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            // A request that found the item outside a window is still pending, and is tried again
            // now that there is one.
            if (window && pendingFocus_) {
                onNextTurn(this, [this] { performFocus(); });
            }
        });
        connect(target_, SIGNAL(cursorPositionChanged()), this, SLOT(reportCaret()));
        connect(target_, SIGNAL(readOnlyChanged(bool)), this, SLOT(followReadOnly()));
    }
    Q_EMIT targetChanged();
}

bool KeyTextBridge::isComposing() const { return target_ && !preeditText().isEmpty(); }

void KeyTextBridge::setFocusToken(int token) {
    // Only a change of the token asks for focus, so an owner that wants focus again must set a
    // different value.
    if (focusToken_ == token) return;
    focusToken_ = token;
    Q_EMIT focusTokenChanged();
    requestFocus();
}

void KeyTextBridge::requestFocus() {
    pendingFocus_ = true;
    onNextTurn(this, [this] { performFocus(); });
}

void KeyTextBridge::performFocus() {
    // Returning here keeps the request pending. Once one call succeeds the flag is cleared, so
    // further calls queued for the same turn do nothing.
    if (!pendingFocus_ || !target_ || !target_->window()) return;
    pendingFocus_ = false;
    target_->forceActiveFocus();
    const int length = static_cast<int>(text().size());
    target_->setProperty("cursorPosition", std::min(length, cursor_));
}

void KeyTextBridge::syncText(const QString& text, int cursor) {
    if (!target_ || isComposing()) return;
    // Stops an owner that sends back the text it was just told of; otherwise each echo would write
    // the text and could move the caret.
    if (this->text() == text) return;
    target_->setProperty("text", text);
    if (!multiLine_ && target_->hasActiveFocus()) {
        target_->setProperty("cursorPosition", std::min(static_cast<int>(text.size()), cursor));
    }
}

void KeyTextBridge::reportEdit() {
    if (!target_) return;
    const bool composing = isComposing();
    // Told before the edit, so a listener to edited already knows whether composition is on.
    if (composing != wasComposing_) {
        wasComposing_ = composing;
        Q_EMIT composingChanged();
    }
    const QString text = this->text();
    const QString preedit = preeditText();
    const int caret = this->caret();
    // The item keeps composed characters out of its text, so they are put in at the caret: "ab"
    // with the caret at 1 and "x" composed is reported as "axb", caret 2.
    const QString shown = preedit.isEmpty() ? text : text.left(caret) + preedit + text.mid(caret);
    Q_EMIT edited(shown, caret + static_cast<int>(preedit.size()), composing);
}

void KeyTextBridge::followReadOnly() {
    readOnly_ = target_ && reads_.readOnly.read(target_).toBool();
}

void KeyTextBridge::reportCaret() {
    // During composition the caret goes out with edited, which counts the composed characters as
    // well.
    if (target_ && !isComposing()) Q_EMIT selectionMoved(caret());
}

bool KeyTextBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride:
            return claimShortcutOverride(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason)
                Q_EMIT focusedFromBehind();
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A middle click pastes the selection clipboard where the pointer is, not at the
            // caret. If handlePaste declines, the item receives the click as usual.
            if (mouse->button() != Qt::MiddleButton || isComposing()) return false;
            int position = 0;
            QMetaObject::invokeMethod(target_, "positionAt", Q_RETURN_ARG(int, position),
                                      Q_ARG(qreal, mouse->position().x()),
                                      Q_ARG(qreal, mouse->position().y()));
            return handlePaste(QGuiApplication::clipboard()->text(QClipboard::Selection), position);
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (im->commitString().isEmpty()) return false;
            // The new string is placed in the event itself and the event passed on, so the item
            // still does the insertion and keeps the replacement range.
            if (const std::optional<QString> replaced = rewrite(im->commitString())) {
                im->setCommitString(*replaced, im->replacementStart(), im->replacementLength());
            }
            return false;
        }
        default:
            return false;
    }
}

bool KeyTextBridge::handleKey(QKeyEvent* event) {
    // While an input method composes, every key is its own.
    if (isComposing()) return false;
    // A paste key ends here either way: when handlePaste returns false the item does its own
    // paste, and the key handler is not asked.
    if (isPasteKey(event)) return handlePaste(QGuiApplication::clipboard()->text(), std::nullopt);
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !multiLine_) {
        Log::input().debug(QStringLiteral("return key selector=%1")
                               .arg(QKeySequence(event->keyCombination()).toString()));
    }
    const std::optional<KeyTextField::Key> key =
        multiLine_ ? KeyTextField::keyTextViewKey(event->key(), event->modifiers())
                   : KeyTextField::keyTextFieldKey(event->key(), event->modifiers());
    if (!key || !keyHandler_.isCallable()) return false;
    const QJSValue handled = keyHandler_.call({KeyTextField::keyName(key->kind), key->command});
    // A true answer keeps the key from the item; undefined counts as false and lets it through.
    return handled.toBool();
}

// A character typed plain or shifted, or a key that deletes or moves along the line, is the
// one-line field's own before any shortcut's, as the field itself answers: claimed here, where
// the field would first match it against every standard key sequence, which cost a typed key
// more than anything else its shortcut step did. Any other key is left to the field.
bool KeyTextBridge::claimShortcutOverride(QKeyEvent* event) const {
    if (multiLine_ || !target_ || readOnly_) return false;
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::ShiftModifier) {
        return false;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            // Qt numbers keys without a character from Key_Escape upwards, so a letter such as A
            // (0x41) is claimed, while Tab or F1 is not.
            if (event->key() >= Qt::Key_Escape) return false;
    }
    event->accept();
    return true;
}

std::optional<QString> KeyTextBridge::rewrite(const QString& inserted) {
    if (!KeyTextField::containsLineBreak(inserted) || !pasteHandler_.isCallable()) {
        return std::nullopt;
    }
    const QJSValue result = pasteHandler_.call({inserted});
    // An empty string is a valid answer and inserts nothing; an answer of another type leaves the
    // text as it was.
    if (!result.isString()) return std::nullopt;
    return result.toString();
}

bool KeyTextBridge::handlePaste(const QString& text, std::optional<int> position) {
    const std::optional<QString> replaced = rewrite(text);
    if (!replaced || !target_) return false;
    int start = intProperty(target_, "selectionStart");
    const int end = intProperty(target_, "selectionEnd");
    if (position) {
        start = *position;
    } else if (end > start) {
        // Removed before the insertion, while both positions still fit the text: "hello" with 1 to
        // 4 selected becomes "ho", and "X" inserted at 1 gives "hXo". A paste at a given position
        // leaves the selected text in place.
        QMetaObject::invokeMethod(target_, "remove", Q_ARG(int, start), Q_ARG(int, end));
    }
    QMetaObject::invokeMethod(target_, "insert", Q_ARG(int, start), Q_ARG(QString, *replaced));
    return true;
}

}  // namespace velmoran
