// The C++ side of TimePieceField.qml: an event filter on its TextInput that never lets the
// field change its own text. Typed, pasted and input-method-committed text goes out through
// `inserted`; the eight navigation keys go to the owner's key handler first; deletion and
// other editing keys are swallowed; wheel events go out through `scrolled`. While an input
// method composes, keys reach it untouched.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "detail/TimePieceField.h"

namespace velmoran {

// The navigation key of a key press; none for every other key.
std::optional<TimePieceField::Key> timePieceFieldKey(int key, Qt::KeyboardModifiers modifiers);

class TimePieceFieldBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The TextInput the bridge serves.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    /// function(key name) → true when the owner handled the key.
    Q_PROPERTY(QJSValue keyHandler READ keyHandler WRITE setKeyHandler NOTIFY keyHandlerChanged)
    /// An input method is composing in the field.
    Q_PROPERTY(bool composing READ isComposing NOTIFY composingChanged)

public:
    explicit TimePieceFieldBridge(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    [[nodiscard]] bool isComposing() const { return composing_; }
    [[nodiscard]] QJSValue keyHandler() const { return keyHandler_; }
    void setKeyHandler(const QJSValue& handler) {
        keyHandler_ = handler;
        Q_EMIT keyHandlerChanged();
    }

Q_SIGNALS:
    void targetChanged();
    void keyHandlerChanged();
    void composingChanged();
    // Text the field would have inserted: typed, pasted or committed by an input method.
    void inserted(const QString& text);
    // One wheel event over the field, as the picker reads it.
    void scrolled(double deltaY, bool precise, bool momentum, bool ended);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    bool handleInputMethod(QInputMethodEvent* event);
    void setComposing(bool composing);

    QPointer<QQuickItem> target_;
    QJSValue keyHandler_;
    bool composing_ = false;
    bool forwarding_ = false;
};

}  // namespace velmoran
