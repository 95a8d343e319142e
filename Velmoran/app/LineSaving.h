// Saving a confirmed add line from either input: the request goes to the add writer under the
// session's own source, and the outcome comes back to the same session as a result line or a
// short failure text. It reaches the writer and the models through the application state,
// which owns it. Main thread only.
#pragma once

#include <QFuture>
#include <QString>
#include <optional>

#include "input/InputSave.h"

namespace velmoran {

class AppState;
class InputSession;
class WriteResult;
struct NewEventRequest;
struct ParsedEvent;

class LineSaving final {
public:
    // `app` owns the object and outlives it.
    explicit LineSaving(AppState& app) : app_(app) {}

    // Ties `session`'s save to this, a turn of the loop after the line is confirmed.
    void install(InputSession& session);
    // Writes a confirmed add line of `session` and reports the outcome in that session.
    QFuture<void> save(const ParsedEvent& event, InputSession& session);
    // The failure line of a refused or failed add; none for `saved`.
    [[nodiscard]] static std::optional<QString> failureText(const WriteResult& result);

private:
    [[nodiscard]] InputSave::ResultLine savedLine(const NewEventRequest& request) const;

    AppState& app_;
};

}  // namespace velmoran
