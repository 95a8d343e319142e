// The updater: checks a signed feed over HTTPS, by the user's request or once a day, and
// tells its delegate what each cycle found. It never downloads or installs a release.
//
// One cycle: the delegate allows the check, the feed and its signature (the feed's address
// with ".sig" added) are fetched, the feed is verified and read (UpdateFeed.h), and the
// delegate hears of a valid update, of no update, or of an abort, then of the cycle's end.
// Every cycle ends within 30 seconds.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "updates/UpdateError.h"
#include "updates/UpdateFeed.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace velmoran::platform {

class UserDefaults;

// What kind of check the delegate is asked about; the user's own comes first.
enum class UpdateCheckKind { userInitiated = 0, background = 1 };

class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    // Channels beyond the default one.
    virtual QSet<QString> allowedChannels() = 0;
    virtual bool mayPerformCheck(UpdateCheckKind kind) = 0;
    virtual void didFindValidUpdate(const FeedItem& item) = 0;
    virtual void didNotFindUpdate(const UpdateError& error) = 0;
    virtual void didAbort(const UpdateError& error) = 0;
    virtual void didFinishCycle(const std::optional<UpdateError>& error) = 0;
};

struct UpdaterConfiguration {
    QUrl feedURL;                          // https only
    QByteArray publicKey;                  // the 32 bytes that sign the feed
    QString currentVersion;                // compared with the items' "version"
    std::optional<QSslConfiguration> tls;  // none: the system's trust
    // Runs an action after a delay, unless its context is gone: the app's scheduler.
    std::function<void(std::chrono::milliseconds, QObject*, std::function<void()>)> runAfter;
    std::function<QDateTime()> now;  // wall time, for the last check date
};

class Updater : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds cycleTimeLimit{30'000};
    static constexpr std::chrono::milliseconds checkInterval{24 * 60 * 60 * 1000};
    static constexpr std::chrono::milliseconds recheckInterval{60 * 60 * 1000};

    // `settings` keeps the automatic-check switch and the last check date; it and the
    // delegate outlive the updater. Nothing runs until start().
    Updater(UpdaterConfiguration configuration, UserDefaults& settings, UpdaterDelegate& delegate,
            QObject* parent = nullptr);
    ~Updater() override;

    // Begins the daily background checks when they are switched on.
    void start();
    [[nodiscard]] bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    [[nodiscard]] std::optional<QDateTime> lastUpdateCheckDate() const;
    // A check the user asked for; ignored while a cycle runs.
    void checkForUpdates();
    [[nodiscard]] bool isChecking() const { return cycle_.running; }

private:
    struct Cycle {
        bool running = false;
        unsigned long number = 0;
        QPointer<QNetworkReply> reply;
        QByteArray feed;
    };

    void runCycle(UpdateCheckKind kind);
    void fetch(const QUrl& url, void (Updater::*received)(QNetworkReply*));
    void feedReceived(QNetworkReply* reply);
    void signatureReceived(QNetworkReply* reply);
    void finish(const Result<FeedItem, UpdateError>& outcome);
    void timeOut(unsigned long cycleNumber);
    void scheduleBackgroundCheck();
    [[nodiscard]] std::chrono::milliseconds untilNextBackgroundCheck() const;
    void backgroundCheckDue(unsigned long scheduleNumber);

    UpdaterConfiguration configuration_;
    UserDefaults& settings_;
    UpdaterDelegate& delegate_;
    QNetworkAccessManager* network_;
    Cycle cycle_;
    bool started_ = false;
    unsigned long scheduleNumber_ = 0;
};

}  // namespace velmoran::platform
