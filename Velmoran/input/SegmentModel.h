// The on-device model's split of a line the rules leave open: intent, title, date text and
// location. The input session reaches it through `SegmentModel`; `LocalSegmentModel` asks
// the model server on this machine.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "foundation/Scheduler.h"
#include "input/ModelCall.h"
#include "input/ParsedInput.h"
#include "languagemodel/LocalModelServer.h"

namespace velmoran {

// Whether the model can be asked; an unavailable model says why.
struct ModelAvailability {
    std::optional<QString> unavailableReason;

    static ModelAvailability available() { return {}; }
    static ModelAvailability unavailable(QString reason) { return {std::move(reason)}; }
    [[nodiscard]] bool isAvailable() const { return !unavailableReason.has_value(); }
    // "available", or the case with its quoted reason: unavailable("notConfigured").
    [[nodiscard]] QString text() const;

    bool operator==(const ModelAvailability&) const = default;
};

class SegmentModel {
public:
    virtual ~SegmentModel() = default;

    // Answers at once, from what is known of the model now.
    [[nodiscard]] virtual ModelAvailability modelAvailability() const = 0;
    // Looks again whether the model can be asked; `done` runs on the main thread after.
    virtual void refreshAvailability(std::function<void()> done) = 0;
    // Prepares one session ahead of the next request.
    virtual void prewarm() = 0;
    virtual ModelCall respondWithSegments(const QString& text,
                                          ModelCompletion<ModelOutput> done) = 0;
};

// The first word of an error's text: everything before the first "(", space or ":".
QString shortErrorName(const QString& description);

// The instructions every session of the segment model starts with.
const QString& segmentInstructions();

// The split raced against `timeout` (see raceModelCall).
ModelCall segmentInput(SegmentModel& model, const QString& text, std::chrono::milliseconds timeout,
                       Scheduler& scheduler, ModelCompletion<ModelOutput> done);

// The availability of the model server, as both model adapters report it: a server that
// answers counts as able to read Korean.
ModelAvailability localModelAvailability(const platform::LocalModelServer& server);

class LocalSegmentModel final : public SegmentModel {
public:
    // One session: the instructions it was made with, numbered in the order of making.
    struct Session {
        int number = 0;
    };

    explicit LocalSegmentModel(platform::LocalModelServer& server) : server_(server) {}
    ~LocalSegmentModel() override { warmUp_.cancel(); }
    LocalSegmentModel(const LocalSegmentModel&) = delete;
    LocalSegmentModel& operator=(const LocalSegmentModel&) = delete;

    [[nodiscard]] ModelAvailability modelAvailability() const override;
    void refreshAvailability(std::function<void()> done) override;
    void prewarm() override;
    ModelCall respondWithSegments(const QString& text, ModelCompletion<ModelOutput> done) override;

    // The session the next request takes, if one was prepared.
    [[nodiscard]] std::optional<Session> preparedSession() const;
    [[nodiscard]] int sessionsMade() const;

    // A reply's JSON read into a split; "badIntent" for an intent outside the three words.
    static ModelResult<ModelOutput> decodeSegments(const QString& reply);

private:
    Session makeSession();

    platform::LocalModelServer& server_;
    platform::ChatCall warmUp_;  // the last prewarming's request; main thread only
    mutable std::mutex lock_;
    std::optional<Session> prepared_;  // guarded by lock_
    int sessionsMade_ = 0;             // guarded by lock_
};

}  // namespace velmoran
