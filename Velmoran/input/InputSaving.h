// The save of one input's line and what it leaves: whether a save runs and for which text, the
// result line shown after it and the failure shown when it stopped short. Main thread only.
//
//     saving.begin(whole);  …  if (saving.saves(whole)) clearTheLine();  saving.finish(line);
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "input/InputSave.h"

namespace velmoran {

class InputSaving final : public QObject {
    Q_OBJECT
    /// A save of this input is running.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    /// Incremented each time a result line is shown.
    Q_PROPERTY(qint64 resultToken READ resultToken NOTIFY resultTokenChanged)

public:
    explicit InputSaving(QObject* parent = nullptr);

    [[nodiscard]] bool isSaving() const { return isSaving_; }
    [[nodiscard]] const std::optional<InputSave::ResultLine>& resultLine() const {
        return resultLine_;
    }
    [[nodiscard]] qint64 resultToken() const { return resultToken_; }
    [[nodiscard]] const std::optional<QString>& saveFailure() const { return saveFailure_; }
    // Whether the running save is of `whole`, the text as it is now.
    [[nodiscard]] bool saves(const QString& whole) const { return savingText_ == whole; }

    // A save of `whole` starts; an earlier failure is no longer shown.
    void begin(const QString& whole);
    // The save ended and `line` tells of it.
    void finish(const InputSave::ResultLine& line);
    // The save ended without a result line; `failure`, if any, is shown.
    void stop(const std::optional<QString>& failure);
    void showResultLine(const InputSave::ResultLine& line);
    void dismissResultLine();
    void clearFailure();

Q_SIGNALS:
    void isSavingChanged();
    void resultLineChanged();
    void resultTokenChanged();
    void saveFailureChanged();

private:
    bool isSaving_ = false;
    std::optional<QString> savingText_;
    std::optional<InputSave::ResultLine> resultLine_;
    qint64 resultToken_ = 0;
    std::optional<QString> saveFailure_;
};

}  // namespace velmoran
