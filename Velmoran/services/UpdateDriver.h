// The app's narrow way to its updater: events of one check cycle, the two drivers (the real
// one over platform/updates is AppUpdater), and the rules that decide which driver runs.
#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "foundation/BundleInfo.h"
#include "updates/UpdateError.h"

namespace velmoran {

namespace platform {
class UserDefaults;
}

// What a check found.
struct UpdateResult {
    struct Available {
        QString version;  // the display version
        friend bool operator==(const Available&, const Available&) = default;
    };
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    struct Failed {
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    std::variant<Available, None, Failed> value;

    static UpdateResult available(QString version) { return {Available{std::move(version)}}; }
    static UpdateResult none() { return {None{}}; }
    static UpdateResult failed() { return {Failed{}}; }

    friend bool operator==(const UpdateResult&, const UpdateResult&) = default;
};

enum class UpdateCycleOutcome { finished, noUpdate, canceled, failure };

// One step of a cycle: checkStarted, at most one result, one cycleFinished.
struct UpdateEvent {
    struct CheckStarted {
        bool userInitiated = false;
        friend bool operator==(const CheckStarted&, const CheckStarted&) = default;
    };
    struct Result {
        UpdateResult result;
        friend bool operator==(const Result&, const Result&) = default;
    };
    struct CycleFinished {
        UpdateCycleOutcome outcome = UpdateCycleOutcome::finished;
        friend bool operator==(const CycleFinished&, const CycleFinished&) = default;
    };
    std::variant<CheckStarted, Result, CycleFinished> value;

    static UpdateEvent checkStarted(bool userInitiated) { return {CheckStarted{userInitiated}}; }
    static UpdateEvent result(UpdateResult r) { return {Result{std::move(r)}}; }
    static UpdateEvent cycleFinished(UpdateCycleOutcome o) { return {CycleFinished{o}}; }

    friend bool operator==(const UpdateEvent&, const UpdateEvent&) = default;
};

using UpdateEventHandler = std::function<void(const UpdateEvent&)>;

// Main thread only.
class UpdateDriver {
public:
    virtual ~UpdateDriver() = default;

    [[nodiscard]] virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    [[nodiscard]] virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;
    [[nodiscard]] virtual const UpdateEventHandler& onEvent() const = 0;
    virtual void setOnEvent(UpdateEventHandler handler) = 0;
    virtual void start() = 0;
    virtual void checkForUpdates() = 0;
};

// Stands in when no real updater may run; every check fails at once.
class InertUpdateDriver final : public UpdateDriver {
public:
    InertUpdateDriver(QString reason, bool automaticallyChecks = true);

    [[nodiscard]] bool automaticallyChecksForUpdates() const override { return automatic_; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic_ = on; }
    [[nodiscard]] std::optional<QDateTime> lastUpdateCheckDate() const override { return {}; }
    [[nodiscard]] const UpdateEventHandler& onEvent() const override { return onEvent_; }
    void setOnEvent(UpdateEventHandler handler) override { onEvent_ = std::move(handler); }
    void start() override {}
    // Logs the skip, then emits checkStarted(true), result(failed), cycleFinished(failure),
    // reading onEvent afresh before each.
    void checkForUpdates() override;

    [[nodiscard]] const QString& reason() const { return reason_; }

private:
    bool automatic_;
    UpdateEventHandler onEvent_;
    QString reason_;
};

// How a cycle ended, from the error it ended with (none: finished).
UpdateCycleOutcome classifyUpdateCycle(const std::optional<platform::UpdateError>& error);

// Whether an abort with this error is worth a failed result: no update, a cancelled or a
// postponed installation are not.
bool abortReportsFailure(const platform::UpdateError& error);

// The channels beyond the default one: {"beta"} when the defaults hold exactly the text
// "beta" under "VelmoranUpdateChannel", else none.
QSet<QString> allowedUpdateChannels(const platform::UserDefaults& channelDefaults);

enum class UpdatePublicKeyState { missing, malformed, valid };

// The bundle's "UpdatePublicKey": trimmed, empty is missing; else it must be strict Base64
// (padded, no inner white space) of exactly 32 bytes.
UpdatePublicKeyState hasUpdatePublicKey(const BundleInfo& bundle = BundleInfo::main());
UpdatePublicKeyState updatePublicKeyState(const QJsonValue& entry);

}  // namespace velmoran
