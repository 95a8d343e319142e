// The one-line field of an input as the session keeps it: the text, the caret, uncommitted
// input-method text, the placeholder, and where the keyboard stop is, with a token the view
// follows to take the focus. Main thread only.
//
//     field.set(text, caret, composing);  field.focus();  // the view focuses the field
#pragma once

#include <QObject>
#include <QString>

#include "input/InputKeys.h"

namespace velmoran {

class InputField final : public QObject {
    Q_OBJECT
    /// The line in the input field.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    /// The cursor position in the field, in UTF-16 units.
    Q_PROPERTY(qint64 cursor READ cursor NOTIFY cursorChanged)
    /// The field holds uncommitted input-method text.
    Q_PROPERTY(bool isComposing READ isComposing NOTIFY isComposingChanged)
    /// The placeholder of the empty field.
    Q_PROPERTY(QString greeting READ greeting WRITE setGreeting NOTIFY greetingChanged)
    /// Incremented to ask the view to focus the input field.
    Q_PROPERTY(qint64 inputFocusToken READ inputFocusToken NOTIFY inputFocusTokenChanged)

public:
    explicit InputField(QObject* parent = nullptr);

    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] qint64 cursor() const { return cursor_; }
    [[nodiscard]] bool isComposing() const { return isComposing_; }
    [[nodiscard]] const QString& greeting() const { return greeting_; }
    [[nodiscard]] qint64 inputFocusToken() const { return inputFocusToken_; }
    [[nodiscard]] InputKeys::TabStop tabStop() const { return tabStop_; }

    void set(const QString& text, qint64 cursor, bool composing);
    void setCursor(qint64 cursor);
    void setGreeting(const QString& greeting);
    void setTabStop(InputKeys::TabStop stop);
    // The keyboard goes back to the field: its stop, and a new token for the view.
    void focus();
    // Only the token: the view takes the focus, the stop stays.
    void askForFocus();

Q_SIGNALS:
    void textChanged();
    void cursorChanged();
    void isComposingChanged();
    void greetingChanged();
    void inputFocusTokenChanged();
    void tabStopChanged();

private:
    QString text_;
    qint64 cursor_ = 0;
    bool isComposing_ = false;
    QString greeting_;
    qint64 inputFocusToken_ = 0;
    InputKeys::TabStop tabStop_ = InputKeys::TabStop::input;
};

}  // namespace velmoran
