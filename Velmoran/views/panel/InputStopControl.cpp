/*
 * Turns the stop numbers QML passes into the session's tab stops, and keys, focus losses and
 * discards on the controls beside the input into calls on one InputSession. The session is held by
 * a weak pointer, so each entry point tests it before use. A new tab stop in the field and a
 * change in the pasted lines both come out as changed(), on which QML reads the stop and the count
 * again.
 */
#include "views/panel/InputStopControl.h"

#include <algorithm>
#include <array>

#include "foundation/NextTurn.h"
#include "input/InputSession.h"
#include "views/input/InputRowRules.h"
#include "windows/KeyTextField.h"

namespace velmoran {

namespace {

// The session's stops by the views' names, in the order of InputStopControl::Stop.
constexpr std::array<InputKeys::TabStop, 4> sessionStops{
    InputKeys::TabStop::input, InputKeys::TabStop::chipClear, InputKeys::TabStop::offerEnable,
    InputKeys::TabStop::offerLater};

// QML hands over a plain int, so a number outside 0 to 3 gives nullopt instead of reading past the
// array; 1 gives chipClear.
std::optional<InputKeys::TabStop> sessionStop(int stop) {
    if (stop < 0 || stop >= static_cast<int>(sessionStops.size())) return std::nullopt;
    return sessionStops[static_cast<std::size_t>(stop)];
}

}  // namespace

InputStopControl::InputStopControl(QObject* parent) : QObject(parent) {}

QObject* InputStopControl::session() const { return session_.data(); }

void InputStopControl::setSession(QObject* session) {
    auto* input = qobject_cast<InputSession*>(session);
    if (session_ == input) return;
    // Without this the former session would go on emitting changed() here. One that has been
    // destroyed reads as null and is not touched.
    if (session_) {
        disconnect(session_->field(), nullptr, this, nullptr);
        disconnect(session_->pastedLines(), nullptr, this, nullptr);
    }
    session_ = input;
    if (input) {
        connect(input->field(), &InputField::tabStopChanged, this, &InputStopControl::changed);
        connect(input->pastedLines(), &PastedLines::restChanged, this, &InputStopControl::changed);
    }
    Q_EMIT sessionChanged();
    Q_EMIT changed();
}

InputStopControl::Stop InputStopControl::tabStop() const {
    const InputKeys::TabStop stop = session_ ? session_->tabStop() : InputKeys::TabStop::input;
    // The position in sessionStops is the Stop value itself, so both lists must keep one order:
    // offerEnable stands at index 2, which is OfferEnable.
    return static_cast<Stop>(std::find(sessionStops.begin(), sessionStops.end(), stop) -
                             sessionStops.begin());
}

int InputStopControl::pastedCount() const {
    return session_ ? pastedLineCount(session_->pastedLines()->rest()) : 0;
}

bool InputStopControl::key(int stopKind, const QString& keyName) {
    const std::optional<InputKeys::TabStop> stop = sessionStop(stopKind);
    const std::optional<KeyTextField::Key::Kind> kind = KeyTextField::keyKind(keyName);
    if (!session_ || !stop || !kind) return false;
    using Kind = KeyTextField::Key::Kind;
    if (*kind == Kind::escape) {
        session_->focusInput();
        return true;
    }
    if (*kind != Kind::tab && *kind != Kind::backtab) return false;
    const bool backward = *kind == Kind::backtab;
    if (session_->tabLeavesStops(*stop, backward)) return false;
    // The caller gets its answer now while the move waits for a later turn, so the lambda holds a
    // weak pointer in case the session goes away in between.
    const QPointer<InputSession> input = session_;
    onNextTurn(this, [input, stop, backward] {
        if (input) static_cast<void>(input->advanceTabStop(*stop, backward));
    });
    return true;
}

void InputStopControl::focusLost(int stopKind) {
    const std::optional<InputKeys::TabStop> stop = sessionStop(stopKind);
    if (session_ && stop) session_->clearTabStop(*stop);
}

void InputStopControl::discardPastedRest() {
    if (session_) session_->clearPastedLines();
}

}  // namespace velmoran
