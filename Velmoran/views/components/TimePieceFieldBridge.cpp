/*
 * Intercepts the events of one target item and turns them into signals or key handler calls, so
 * that the owner decides what the text becomes. eventFilter sorts events by type and hands key
 * presses to handleKey and input method events to handleInputMethod. Both depend on composing_,
 * which handleInputMethod updates from the preedit string and which decides whether keys pass
 * through to the field.
 */
#include "views/components/TimePieceFieldBridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWheelEvent>

#include "views/components/TimePicker.h"

namespace velmoran {

using TimePieceField::Key;

std::optional<Key> timePieceFieldKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Left:
            return Key::left;
        case Qt::Key_Right:
            return Key::right;
        case Qt::Key_Up:
            return Key::up;
        case Qt::Key_Down:
            return Key::down;
        case Qt::Key_Tab:
            return modifiers.testFlag(Qt::ShiftModifier) ? Key::backtab : Key::tab;
        case Qt::Key_Backtab:
            return Key::backtab;
        case Qt::Key_Escape:
            return Key::escape;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::enter;
        default:
            return std::nullopt;
    }
}

void TimePieceFieldBridge::setTarget(QQuickItem* target) {
    if (target == target_) return;
    // The filter moves with the target; left on the old item, it would go on being called for that
    // item's events.
    if (target_) target_->removeEventFilter(this);
    target_ = target;
    if (target_) target_->installEventFilter(this);
    Q_EMIT targetChanged();
}

void TimePieceFieldBridge::setComposing(bool composing) {
    if (composing == composing_) return;
    composing_ = composing;
    Q_EMIT composingChanged();
}

bool TimePieceFieldBridge::eventFilter(QObject* watched, QEvent* event) {
    // The event that handleInputMethod sends comes back through this filter; forwarding_ lets it
    // pass straight to the field.
    if (watched != target_ || forwarding_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return !composing_;
        case QEvent::InputMethod:
            return handleInputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::Wheel: {
            const PickerScrollEvent read =
                PickerScrollEvent::from(*static_cast<QWheelEvent*>(event));
            Q_EMIT scrolled(read.deltaY, read.precise, read.momentum, read.ended);
            event->accept();
            return true;
        }
        default:
            return false;
    }
}

bool TimePieceFieldBridge::handleKey(QKeyEvent* event) {
    // While an input method composes, its keys are its own.
    if (composing_) return false;
    if (const std::optional<Key> key = timePieceFieldKey(event->key(), event->modifiers())) {
        // With no callable handler set, a navigation key goes to the field as if it were
        // unhandled.
        if (keyHandler_.isCallable()) {
            const QJSValue handled = keyHandler_.call({QJSValue(rawValue(*key))});
            if (handled.toBool()) return true;
        }
        // Unhandled: the field performs it, which for a one-line field moves only the caret.
        return false;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (!pasted.isEmpty()) Q_EMIT inserted(pasted);
        // Taken even when the clipboard has no text, so the field never performs the paste itself.
        return true;
    }
    const QString text = event->text();
    // Control and Meta combinations are shortcuts rather than typing, so they are swallowed
    // without being inserted.
    const bool printable = !text.isEmpty() && text.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) Q_EMIT inserted(text);
    // Deleting, Home, End and every other editing key are taken without effect.
    return true;
}

bool TimePieceFieldBridge::handleInputMethod(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const bool composing = !event->preeditString().isEmpty();
    // A composition starts at the caret rather than over the selected piece.
    if (composing && !composing_) QMetaObject::invokeMethod(target_, "deselect");
    setComposing(composing);
    // With nothing to commit, the original event goes on to the field, which draws the preedit
    // text.
    if (commit.isEmpty()) return false;
    Q_EMIT inserted(commit);
    // The field shows the composition but never the committed text.
    QInputMethodEvent composingOnly(event->preeditString(), event->attributes());
    forwarding_ = true;
    QCoreApplication::sendEvent(target_, &composingOnly);
    forwarding_ = false;
    // One event can commit a syllable and start the next: commit "가" with preedit "나" emits "가"
    // and stays composing, so the selection returns only once the preedit is empty.
    if (!composing) QMetaObject::invokeMethod(target_, "selectAll");
    return true;
}

}  // namespace velmoran
