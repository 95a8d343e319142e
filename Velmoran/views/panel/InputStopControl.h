// The controls beside a one-line input that take part in its tab stops (the paste chip's
// clear button, the clipboard offer's two buttons): what their keys and focus losses do to
// the session, and the session's waiting pasted lines that the chip counts.
//
//     InputStopControl { id: stops; session: root.session }
//     Keys.onTabPressed: event => event.accepted =
//         stops.key(InputStopControl.Stop.ChipClear, "tab")
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace velmoran {

class InputSession;

class InputStopControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The input session (an InputSession); none makes every call do nothing.
    Q_PROPERTY(QObject* session READ session WRITE setSession NOTIFY sessionChanged)
    /// The session's tab stop.
    Q_PROPERTY(Stop tabStop READ tabStop NOTIFY changed)
    /// Waiting pasted lines that are not blank.
    Q_PROPERTY(int pastedCount READ pastedCount NOTIFY changed)

public:
    // The input's tab stops, as InputKeys::TabStop; capitalised as QML reads only such names.
    enum class Stop { Input, ChipClear, OfferEnable, OfferLater };
    Q_ENUM(Stop)

    explicit InputStopControl(QObject* parent = nullptr);

    [[nodiscard]] QObject* session() const;
    void setSession(QObject* session);
    [[nodiscard]] Stop tabStop() const;
    [[nodiscard]] int pastedCount() const;

    // Tab, Shift-Tab ("backtab") or Escape ("escape") on the control of `stop` (a Stop): true
    // when handled. A Tab that leaves the input's stops is not, so the focus moves on as usual;
    // another moves the stop once control returns to the event loop.
    Q_INVOKABLE bool key(int stop, const QString& key);
    // The control of `stop` (a Stop) lost the keyboard focus.
    Q_INVOKABLE void focusLost(int stop);
    // Drops the waiting lines; the focus goes back to the field.
    Q_INVOKABLE void discardPastedRest();

Q_SIGNALS:
    void sessionChanged();
    void changed();

private:
    QPointer<InputSession> session_;
};

}  // namespace velmoran
