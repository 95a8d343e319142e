/*
 * Holds the rules around the updater: how an error ends a cycle, which extra channels are allowed
 * and what state the public key is in. The rules are free functions that keep no state. The inert
 * driver plays a complete failed cycle, synchronously, to whatever handler is set, so a listener
 * needs no special case for it.
 */
#include "services/UpdateDriver.h"

#include "defaults/UserDefaults.h"
#include "foundation/Log.h"
#include "updates/UpdateFeed.h"

namespace velmoran {

namespace {

constexpr char updateChannelKey[] = "VelmoranUpdateChannel";
constexpr char betaChannel[] = "beta";

}  // namespace

InertUpdateDriver::InertUpdateDriver(QString reason, bool automaticallyChecks)
    : automatic_(automaticallyChecks), reason_(std::move(reason)) {}

void InertUpdateDriver::checkForUpdates() {
    Log::app().log(QStringLiteral("update check skipped: updater not started (%1)").arg(reason_));
    // The handler may replace or clear itself while it runs: read it before each event.
    const UpdateEvent events[] = {UpdateEvent::checkStarted(true),
                                  UpdateEvent::result(UpdateResult::failed()),
                                  UpdateEvent::cycleFinished(UpdateCycleOutcome::failure)};
    for (const UpdateEvent& event : events) {
        if (const UpdateEventHandler handler = onEvent_) handler(event);
    }
}

UpdateCycleOutcome classifyUpdateCycle(const std::optional<platform::UpdateError>& error) {
    using namespace platform::UpdaterErrorCode;
    if (!error) return UpdateCycleOutcome::finished;
    // The three codes tested here are the ones abortReportsFailure exempts; change both together,
    // or a cycle counted as canceled could still report a failed result.
    if (error->isUpdater(noUpdate)) return UpdateCycleOutcome::noUpdate;
    if (error->isUpdater(installationCanceled) || error->isUpdater(installationPostponed))
        return UpdateCycleOutcome::canceled;
    return UpdateCycleOutcome::failure;
}

bool abortReportsFailure(const platform::UpdateError& error) {
    using namespace platform::UpdaterErrorCode;
    return !(error.isUpdater(noUpdate) || error.isUpdater(installationCanceled) ||
             error.isUpdater(installationPostponed));
}

QSet<QString> allowedUpdateChannels(const platform::UserDefaults& channelDefaults) {
    const std::optional<QString> channel = channelDefaults.string(updateChannelKey);
    // Compared without trimming or case folding, so "Beta" gives the empty set.
    if (channel && *channel == QLatin1String(betaChannel))
        return {QString::fromLatin1(betaChannel)};
    return {};
}

UpdatePublicKeyState updatePublicKeyState(const QJsonValue& entry) {
    // A value that is not a string ends up as missing, not malformed.
    const QString key = entry.isString() ? entry.toString().trimmed() : QString();
    if (key.isEmpty()) return UpdatePublicKeyState::missing;
    // With padding, 32 bytes make 44 Base64 characters, so a shorter or longer key is malformed.
    return platform::decodeUpdatePublicKey(key) ? UpdatePublicKeyState::valid
                                                : UpdatePublicKeyState::malformed;
}

UpdatePublicKeyState hasUpdatePublicKey(const BundleInfo& bundle) {
    return updatePublicKeyState(bundle.value(InfoKey::updatePublicKey));
}

}  // namespace velmoran
