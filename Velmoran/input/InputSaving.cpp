/*
 * Tracks one save from begin to either finish or stop, keeping the running flag and the saved text
 * in step. Both endings reset the text; finish then shows a result line, while stop records the
 * failure it was given.
 */
#include "input/InputSaving.h"

#include "foundation/AssignIfChanged.h"

namespace velmoran {

InputSaving::InputSaving(QObject* parent) : QObject(parent) {}

void InputSaving::begin(const QString& whole) {
    assignIfChanged(this, isSaving_, true, &InputSaving::isSavingChanged);
    clearFailure();
    savingText_ = whole;
}

void InputSaving::finish(const InputSave::ResultLine& line) {
    assignIfChanged(this, isSaving_, false, &InputSaving::isSavingChanged);
    // With no text held, saves() is false for every line, so callers must ask it before this.
    savingText_.reset();
    showResultLine(line);
}

void InputSaving::stop(const std::optional<QString>& failure) {
    assignIfChanged(this, isSaving_, false, &InputSaving::isSavingChanged);
    savingText_.reset();
    assignIfChanged(this, saveFailure_, failure, &InputSaving::saveFailureChanged);
}

// The token moves first, so that whoever hears of the new line reads its token with it.
void InputSaving::showResultLine(const InputSave::ResultLine& line) {
    ++resultToken_;
    assignIfChanged(this, resultLine_, line, &InputSaving::resultLineChanged);
    // Emitted even when the line equals the last one, so a repeated result is still noticed.
    Q_EMIT resultTokenChanged();
}

void InputSaving::dismissResultLine() {
    assignIfChanged(this, resultLine_, std::nullopt, &InputSaving::resultLineChanged);
}

void InputSaving::clearFailure() {
    assignIfChanged(this, saveFailure_, std::nullopt, &InputSaving::saveFailureChanged);
}

}  // namespace velmoran
