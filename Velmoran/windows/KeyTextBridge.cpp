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

QString stringProperty(const QQuickItem* item, const char* name) {
    return item->property(name).toString();
}

int intProperty(const QQuickItem* item, const char* name) { return item->property(name).toInt(); }

bool isPasteKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Paste) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

}  // namespace

qreal textHeight(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    const QRectF measured = metrics.boundingRect(
        QRectF(0, 0, std::max(width, 1.0), std::numeric_limits<int>::max()),
        Qt::TextWordWrap | Qt::TextWrapAnywhere, text.isEmpty() ? QStringLiteral(" ") : text);
    const int lines = static_cast<int>(std::ceil(measured.height() / lineHeight));
    return lineHeight * std::clamp(lines, minimumLines, maximumLines);
}

KeyTextBridge::KeyTextBridge(QObject* parent) : QObject(parent) {}

void KeyTextBridge::setTarget(QQuickItem* target) {
    if (target == target_) return;
    if (target_) {
        target_->removeEventFilter(this);
        disconnect(target_, nullptr, this, nullptr);
    }
    target_ = target;
    if (target_) {
        target_->installEventFilter(this);
        connect(target_, SIGNAL(textChanged()), this, SLOT(reportEdit()));
        connect(target_, SIGNAL(preeditTextChanged()), this, SLOT(reportEdit()));
        connect(target_, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
            if (window && pendingFocus_) {
                onNextTurn(this, [this] { performFocus(); });
            }
        });
        connect(target_, SIGNAL(cursorPositionChanged()), this, SLOT(reportCaret()));
    }
    Q_EMIT targetChanged();
}

bool KeyTextBridge::isComposing() const {
    return target_ && !stringProperty(target_, "preeditText").isEmpty();
}

void KeyTextBridge::setFocusToken(int token) {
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
    if (!pendingFocus_ || !target_ || !target_->window()) return;
    pendingFocus_ = false;
    target_->forceActiveFocus();
    const int length = static_cast<int>(stringProperty(target_, "text").size());
    target_->setProperty("cursorPosition", std::min(length, cursor_));
}

void KeyTextBridge::syncText(const QString& text, int cursor) {
    if (!target_ || isComposing()) return;
    if (stringProperty(target_, "text") == text) return;
    target_->setProperty("text", text);
    if (!multiLine_ && target_->hasActiveFocus()) {
        target_->setProperty("cursorPosition", std::min(static_cast<int>(text.size()), cursor));
    }
}

void KeyTextBridge::reportEdit() {
    if (!target_) return;
    const bool composing = isComposing();
    if (composing != wasComposing_) {
        wasComposing_ = composing;
        Q_EMIT composingChanged();
    }
    const QString text = stringProperty(target_, "text");
    const QString preedit = stringProperty(target_, "preeditText");
    const int caret = intProperty(target_, "cursorPosition");
    const QString shown = preedit.isEmpty() ? text : text.left(caret) + preedit + text.mid(caret);
    Q_EMIT edited(shown, caret + static_cast<int>(preedit.size()), composing);
}

void KeyTextBridge::reportCaret() {
    if (target_ && !isComposing()) Q_EMIT selectionMoved(intProperty(target_, "cursorPosition"));
}

bool KeyTextBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason)
                Q_EMIT focusedFromBehind();
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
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
    return handled.toBool();
}

std::optional<QString> KeyTextBridge::rewrite(const QString& inserted) {
    if (!KeyTextField::containsLineBreak(inserted) || !pasteHandler_.isCallable()) {
        return std::nullopt;
    }
    const QJSValue result = pasteHandler_.call({inserted});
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
        QMetaObject::invokeMethod(target_, "remove", Q_ARG(int, start), Q_ARG(int, end));
    }
    QMetaObject::invokeMethod(target_, "insert", Q_ARG(int, start), Q_ARG(QString, *replaced));
    return true;
}

}  // namespace velmoran
