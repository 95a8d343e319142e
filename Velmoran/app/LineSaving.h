// Saving a confirmed add line from either input: the request goes to the add writer under the
// session's own source, and the outcome comes back to the same session as a result line or a
// short failure text. The writer and the models it reads come in its Context. Main thread only.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "calendar/AppClock.h"
#include "foundation/Journal.h"
#include "input/InputSave.h"

namespace velmoran {

class AccessState;
class DisplayState;
class EventWriter;
class InputSession;
class ScheduleModel;
class SettingsModel;
class WriteResult;
struct NewEventRequest;
struct ParsedEvent;

class LineSaving final : public QObject {
    Q_OBJECT

public:
    // Every model outlives the object.
    struct Context {
        ScheduleModel& schedule;
        AccessState& access;
        EventWriter& writer;
        DisplayState& display;
        SettingsModel& settings;
        AppClock clock;
        std::function<bool()> uses24Hour;
        Journal journal;
    };

    explicit LineSaving(Context context) : context_(std::move(context)) {}

    // Ties `session`'s save to this, a turn of the loop after the line is confirmed.
    void install(InputSession& session);
    // Writes a confirmed add line of `session` and reports the outcome in that session.
    QFuture<void> save(const ParsedEvent& event, InputSession& session);
    // The failure line of a refused or failed add; none for `saved`.
    [[nodiscard]] static std::optional<QString> failureText(const WriteResult& result);

private:
    [[nodiscard]] InputSave::ResultLine savedLine(const NewEventRequest& request) const;

    Context context_;
};

}  // namespace velmoran
