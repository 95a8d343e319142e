/*
 * Keeps the state of the input field and hands each new value, with its change signal, to
 * assignIfChanged, while focus is asked for through a counter.
 */
#include "input/InputField.h"

#include "foundation/AssignIfChanged.h"
#include "input/Greeting.h"

namespace velmoran {

InputField::InputField(QObject* parent) : QObject(parent), greeting_(greetingForBucket(0)) {}

void InputField::set(const QString& text, qint64 cursor, bool composing) {
    // The text goes before the cursor, so that the cursor is set against the line it belongs to.
    assignIfChanged(this, text_, text, &InputField::textChanged);
    setCursor(cursor);
    assignIfChanged(this, isComposing_, composing, &InputField::isComposingChanged);
}

void InputField::setCursor(qint64 cursor) {
    assignIfChanged(this, cursor_, cursor, &InputField::cursorChanged);
}

void InputField::setGreeting(const QString& greeting) {
    assignIfChanged(this, greeting_, greeting, &InputField::greetingChanged);
}

void InputField::setTabStop(InputKeys::TabStop stop) {
    assignIfChanged(this, tabStop_, stop, &InputField::tabStopChanged);
}

void InputField::focus() {
    setTabStop(InputKeys::TabStop::input);
    askForFocus();
}

void InputField::askForFocus() {
    // A growing number is a change on each request, even if the last one was never answered; a
    // flag already set would not be.
    ++inputFocusToken_;
    Q_EMIT inputFocusTokenChanged();
}

}  // namespace velmoran
