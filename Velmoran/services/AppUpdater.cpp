/*
 * Wraps the platform updater and translates its delegate calls into UpdateEvent values for one
 * handler. The constructor builds the updater from the bundle, the scheduler and the clock;
 * settings and checks are passed straight through to it. What it finds comes back through the
 * private delegate methods, which all report through emitEvent.
 */
#include "services/AppUpdater.h"

#include "defaults/UserDefaults.h"
#include "foundation/Log.h"

namespace velmoran {

namespace {

platform::UpdaterConfiguration configurationFrom(AppUpdater::Environment& environment) {
    const BundleInfo& bundle = environment.bundle;
    platform::UpdaterConfiguration configuration;
    // Strict parsing turns a malformed address into an invalid QUrl instead of a corrected one.
    configuration.feedURL = QUrl(bundle.value(InfoKey::updateFeedURL).toString(), QUrl::StrictMode);
    configuration.publicKey =
        platform::decodeUpdatePublicKey(bundle.value(InfoKey::updatePublicKey).toString())
            .value_or(QByteArray());
    configuration.currentVersion = bundle.value(InfoKey::buildVersion).toString();
    configuration.tls = environment.tls;
    // The capture binds to the Scheduler itself, not to the Environment, which is gone once the
    // constructor returns. The scheduler must therefore outlive the updater's use of this
    // function.
    configuration.runAfter = [&scheduler = environment.scheduler](std::chrono::milliseconds delay,
                                                                  QObject* context,
                                                                  std::function<void()> action) {
        scheduler.runAfter(delay, context, std::move(action));
    };
    configuration.now = environment.now;
    return configuration;
}

}  // namespace

// The updater is built before channelDefaults_ is bound, as the members' declaration order
// demands, so it is given the parameter and not the member. onEvent_ is declared ahead of
// controller_ and so outlives it on destruction.
AppUpdater::AppUpdater(platform::UserDefaults& channelDefaults, Environment environment)
    : controller_(std::make_unique<platform::Updater>(
          configurationFrom(environment), channelDefaults, static_cast<UpdaterDelegate&>(*this))),
      channelDefaults_(channelDefaults) {}

AppUpdater::~AppUpdater() = default;

bool AppUpdater::automaticallyChecksForUpdates() const {
    return controller_->automaticallyChecksForUpdates();
}

void AppUpdater::setAutomaticallyChecksForUpdates(bool on) {
    controller_->setAutomaticallyChecksForUpdates(on);
}

std::optional<QDateTime> AppUpdater::lastUpdateCheckDate() const {
    return controller_->lastUpdateCheckDate();
}

void AppUpdater::start() {
    Log::app().log(QStringLiteral("updater start"));
    controller_->start();
}

void AppUpdater::checkForUpdates() { controller_->checkForUpdates(); }

// Worked out again on each call, so a changed channel preference counts the next time the updater
// asks.
QSet<QString> AppUpdater::allowedChannels() { return allowedUpdateChannels(channelDefaults_); }

// Refuses no check; the call serves to announce the start and whether the user asked for it.
bool AppUpdater::mayPerformCheck(platform::UpdateCheckKind kind) {
    emitEvent(UpdateEvent::checkStarted(kind == platform::UpdateCheckKind::userInitiated));
    return true;
}

void AppUpdater::didFindValidUpdate(const platform::FeedItem& item) {
    emitEvent(UpdateEvent::result(UpdateResult::available(item.displayVersion)));
}

void AppUpdater::didNotFindUpdate(const platform::UpdateError&) {
    emitEvent(UpdateEvent::result(UpdateResult::none()));
}

void AppUpdater::didAbort(const platform::UpdateError& error) {
    Log::app().log(QStringLiteral("updater aborted domain=%1 code=%2")
                       .arg(error.domain, QString::number(error.code)));
    // Each abort is logged, but only those that abortReportsFailure accepts become a failed
    // result.
    if (abortReportsFailure(error)) emitEvent(UpdateEvent::result(UpdateResult::failed()));
}

void AppUpdater::didFinishCycle(const std::optional<platform::UpdateError>& error) {
    emitEvent(UpdateEvent::cycleFinished(classifyUpdateCycle(error)));
}

void AppUpdater::emitEvent(const UpdateEvent& event) const {
    // Without a handler the event is dropped, not kept for a later one.
    if (onEvent_) onEvent_(event);
}

}  // namespace velmoran
