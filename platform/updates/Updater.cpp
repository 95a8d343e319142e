/*
 * Runs update checks as a chain of asynchronous steps over one shared Cycle: runCycle sets the
 * time limit and fetches the feed, feedReceived keeps its bytes and fetches the signature, and
 * signatureReceived has both evaluated. Once a cycle has begun, success, failure and timeout all
 * go through finish, which reports to the delegate and schedules the next background check. Since
 * runAfter returns no handle to cancel with, a late callback is recognised by its outdated cycle
 * or schedule number and does nothing.
 */
#include "updates/Updater.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "defaults/UserDefaults.h"

namespace velmoran::platform {

namespace {

constexpr char automaticChecksKey[] = "VelmoranAutomaticallyChecksForUpdates";
constexpr char lastCheckKey[] = "VelmoranLastUpdateCheck";
// 1,048,576 bytes, applied to the feed and the signature separately; a body of exactly this size
// still passes.
constexpr qint64 maximumFeedBytes = 1 << 20;

UpdateError updaterError(int code, const QString& description) {
    return {updaterErrorDomain, code, description};
}

// A failed fetch (an aborted one included), or none when the body arrived whole.
std::optional<UpdateError> fetchError(QNetworkReply* reply) {
    // A body cut off by the progress check in fetch arrives here as a cancelled operation, so it
    // is reported in the network domain and not as "feed too large".
    if (reply->error() != QNetworkReply::NoError)
        return UpdateError{networkErrorDomain, static_cast<int>(reply->error()),
                           reply->errorString()};
    // A body that came whole before the progress check could stop it.
    if (reply->bytesAvailable() > maximumFeedBytes)
        return updaterError(UpdaterErrorCode::feedUnreadable, QStringLiteral("feed too large"));
    return std::nullopt;
}

}  // namespace

Updater::Updater(UpdaterConfiguration configuration, UserDefaults& settings,
                 UpdaterDelegate& delegate, QObject* parent)
    : QObject(parent),
      configuration_(std::move(configuration)),
      settings_(settings),
      delegate_(delegate),
      network_(new QNetworkAccessManager(this)) {}

Updater::~Updater() = default;

void Updater::start() {
    started_ = true;
    scheduleBackgroundCheck();
}

bool Updater::automaticallyChecksForUpdates() const {
    return settings_.boolean(automaticChecksKey).value_or(true);
}

void Updater::setAutomaticallyChecksForUpdates(bool on) {
    settings_.setBoolean(automaticChecksKey, on);
    // Switching off needs no cancelling: backgroundCheckDue reads the setting again before it
    // acts.
    scheduleBackgroundCheck();
}

std::optional<QDateTime> Updater::lastUpdateCheckDate() const {
    const std::optional<QString> text = settings_.string(lastCheckKey);
    if (!text) return std::nullopt;
    // A stored text that does not parse counts as no check so far, which makes a background check
    // due at once.
    const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return date;
}

void Updater::checkForUpdates() {
    if (!cycle_.running) runCycle(UpdateCheckKind::userInitiated);
}

void Updater::runCycle(UpdateCheckKind kind) {
    if (!delegate_.mayPerformCheck(kind)) return;
    // Replacing the whole struct drops the last cycle's reply and feed, while the raised number
    // makes timeouts still pending from earlier cycles miss.
    cycle_ = {true, cycle_.number + 1, nullptr, {}};
    const unsigned long number = cycle_.number;
    configuration_.runAfter(cycleTimeLimit, this, [this, number] { timeOut(number); });
    const QUrl& url = configuration_.feedURL;
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        finish(updaterError(UpdaterErrorCode::feedUnreadable,
                            QStringLiteral("feed address is not an https address")));
        return;
    }
    fetch(url, &Updater::feedReceived);
}

void Updater::fetch(const QUrl& url, void (Updater::*received)(QNetworkReply*)) {
    QNetworkRequest request(url);
    if (configuration_.tls) request.setSslConfiguration(*configuration_.tls);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_->get(request);
    cycle_.reply = reply;
    // A feed is small: a body past the limit is not read to its end.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 bytes, qint64) {
        if (bytes > maximumFeedBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, received] {
        // Comes before the stale check so that a reply given up by timeOut is freed too.
        reply->deleteLater();
        if (cycle_.reply != reply) return;  // timed out already
        cycle_.reply = nullptr;
        (this->*received)(reply);
    });
}

void Updater::feedReceived(QNetworkReply* reply) {
    if (const std::optional<UpdateError> error = fetchError(reply)) return finish(*error);
    cycle_.feed = reply->readAll();
    QUrl signatureURL = configuration_.feedURL;
    // Only the path grows, so a query in the address is kept: "/feed.json?a=1" becomes
    // "/feed.json.sig?a=1".
    signatureURL.setPath(signatureURL.path() + QStringLiteral(".sig"));
    fetch(signatureURL, &Updater::signatureReceived);
}

void Updater::signatureReceived(QNetworkReply* reply) {
    if (const std::optional<UpdateError> error = fetchError(reply)) return finish(*error);
    const Result<FeedItem, UpdateError> outcome =
        evaluateSignedFeed(cycle_.feed, reply->readAll(), configuration_.publicKey,
                           configuration_.currentVersion, delegate_.allowedChannels());
    // A feed that verified is a completed check, whatever it holds.
    if (outcome.ok() || outcome.error().isUpdater(UpdaterErrorCode::noUpdate))
        settings_.setString(lastCheckKey, configuration_.now().toUTC().toString(Qt::ISODateWithMs));
    // Must follow the storing of the date, because finish works out the next background check from
    // it.
    finish(outcome);
}

void Updater::finish(const Result<FeedItem, UpdateError>& outcome) {
    // Cleared first, as scheduleBackgroundCheck below returns without doing anything while a cycle
    // is marked as running.
    cycle_.running = false;
    cycle_.feed.clear();
    if (outcome.ok()) {
        delegate_.didFindValidUpdate(outcome.value());
        delegate_.didFinishCycle(std::nullopt);
    } else if (outcome.error().isUpdater(UpdaterErrorCode::noUpdate)) {
        delegate_.didNotFindUpdate(outcome.error());
        delegate_.didFinishCycle(outcome.error());
    } else {
        delegate_.didAbort(outcome.error());
        delegate_.didFinishCycle(outcome.error());
    }
    scheduleBackgroundCheck();
}

void Updater::timeOut(unsigned long cycleNumber) {
    if (!cycle_.running || cycle_.number != cycleNumber) return;
    // abort() emits finished before it returns. Were the reply still set in cycle_, the handler in
    // fetch would finish the cycle, and the call below would finish it a second time.
    if (QNetworkReply* reply = cycle_.reply) {
        cycle_.reply = nullptr;  // its finished signal is now ignored
        reply->abort();
    }
    finish(updaterError(UpdaterErrorCode::timedOut, QStringLiteral("update check timed out")));
}

void Updater::scheduleBackgroundCheck() {
    if (!started_ || !automaticallyChecksForUpdates() || cycle_.running) return;
    // One pending background check at a time: a newer schedule makes older ones void. The
    // wait is looked at again every hour, as the wall clock may jump or the system sleep.
    const unsigned long number = ++scheduleNumber_;
    configuration_.runAfter(std::min(untilNextBackgroundCheck(), recheckInterval), this,
                            [this, number] { backgroundCheckDue(number); });
}

std::chrono::milliseconds Updater::untilNextBackgroundCheck() const {
    const std::optional<QDateTime> last = lastUpdateCheckDate();
    if (!last) return std::chrono::milliseconds(0);
    const std::chrono::milliseconds since(last->msecsTo(configuration_.now()));
    // A check 20 hours ago leaves 4 hours; one 25 hours ago gives -1, raised to 0. If the clock
    // was set back and the last check lies 5 hours ahead, the 29 hours are cut to 24.
    return std::clamp(checkInterval - since, std::chrono::milliseconds(0), checkInterval);
}

void Updater::backgroundCheckDue(unsigned long scheduleNumber) {
    // A running cycle needs nothing from here, since its finish schedules anew.
    if (scheduleNumber != scheduleNumber_ || cycle_.running) return;
    if (!automaticallyChecksForUpdates()) return;
    // Reached when the hourly limit cut the wait short: with 4 hours to go the action runs after
    // 1, finds 3 left and waits again.
    if (untilNextBackgroundCheck() > std::chrono::milliseconds(0)) return scheduleBackgroundCheck();
    runCycle(UpdateCheckKind::background);
}

}  // namespace velmoran::platform
