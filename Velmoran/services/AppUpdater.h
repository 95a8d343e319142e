// The real update driver: the platform updater, whose delegate answers it turns into events.
#pragma once

#include <QDateTime>
#include <QSslConfiguration>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/BundleInfo.h"
#include "foundation/Scheduler.h"
#include "services/UpdateDriver.h"
#include "updates/Updater.h"

namespace velmoran {

class AppUpdater final : public UpdateDriver, private platform::UpdaterDelegate {
public:
    struct Environment {
        Scheduler& scheduler;
        std::function<QDateTime()> now;  // the app clock
        const BundleInfo& bundle = BundleInfo::main();
        std::optional<QSslConfiguration> tls;  // none: the system's trust
    };

    // The channel is read from, and the updater's own settings kept in, `channelDefaults`
    // (the preference store's). The updater is stopped until start(). Main thread only.
    AppUpdater(platform::UserDefaults& channelDefaults, Environment environment);
    ~AppUpdater() override;

    [[nodiscard]] bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    [[nodiscard]] std::optional<QDateTime> lastUpdateCheckDate() const override;
    [[nodiscard]] const UpdateEventHandler& onEvent() const override { return onEvent_; }
    void setOnEvent(UpdateEventHandler handler) override { onEvent_ = std::move(handler); }
    void start() override;
    void checkForUpdates() override;

private:
    QSet<QString> allowedChannels() override;
    bool mayPerformCheck(platform::UpdateCheckKind kind) override;
    void didFindValidUpdate(const platform::FeedItem& item) override;
    void didNotFindUpdate(const platform::UpdateError& error) override;
    void didAbort(const platform::UpdateError& error) override;
    void didFinishCycle(const std::optional<platform::UpdateError>& error) override;
    void emitEvent(const UpdateEvent& event) const;

    UpdateEventHandler onEvent_;
    std::unique_ptr<platform::Updater> controller_;
    platform::UserDefaults& channelDefaults_;
};

}  // namespace velmoran
