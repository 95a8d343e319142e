/*
 * Sends a feedback message as one POST and folds the ways it can end into a single outcome.
 * `sendFeedback` answers with a ready future when a send is running or the endpoint is not https;
 * otherwise it creates a `Send` and returns the future of that object's promise. The reply, the
 * two time limits, a cancelled future and destruction all lead to `Send::end`, where the first
 * call decides the outcome.
 */
#include "services/FeedbackTransport.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPromise>

namespace velmoran {
namespace {

QFuture<FeedbackOutcome> readyOutcome(FeedbackOutcome outcome) {
    return QtFuture::makeReadyFuture(std::move(outcome));
}

FeedbackFailure failure(FeedbackFailureKind kind) { return {kind, std::nullopt}; }

bool isHttps(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QNetworkRequest makeRequest(const QUrl& endpoint, const std::optional<QSslConfiguration>& tls) {
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Nothing is read from or kept in a cache, and no cookie goes out or is kept.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (tls) request.setSslConfiguration(*tls);
    return request;
}

FeedbackOutcome outcomeOfReply(QNetworkReply& reply) {
    // Qt reports 4xx and 5xx replies as errors too, so the status is looked at first: a 413
    // becomes `tooLarge` with its status, where the error alone would give `network`.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) return feedbackOutcomeForStatus(status.toLongLong());
    if (reply.error() != QNetworkReply::NoError) {
        return failure(feedbackFailureKindForError(reply.error()));
    }
    return failure(FeedbackFailureKind::network);  // an answer that is not HTTP
}

}  // namespace

FeedbackFailureKind feedbackFailureKindForError(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::TimeoutError:
            return FeedbackFailureKind::timeout;
        case QNetworkReply::OperationCanceledError:
            return FeedbackFailureKind::cancelled;
        default:
            return FeedbackFailureKind::network;
    }
}

FeedbackOutcome feedbackOutcome(const QFuture<FeedbackOutcome>& finished) {
    // Expects a finished future: one still running has no result yet and would read as
    // `cancelled`. Both checks come before `result()`, which needs a result to return.
    if (finished.isCanceled() || finished.resultCount() == 0) {
        return failure(FeedbackFailureKind::cancelled);
    }
    return finished.result();
}

FeedbackOutcome feedbackOutcomeForStatus(qint64 status) {
    if (status == 200) return std::nullopt;
    if (status == 400 || status == 405)
        return FeedbackFailure{FeedbackFailureKind::rejected, status};
    if (status == 413) return FeedbackFailure{FeedbackFailureKind::tooLarge, status};
    return FeedbackFailure{FeedbackFailureKind::server, status};
}

QFuture<FeedbackOutcome> InertFeedbackTransport::sendFeedback(const FeedbackRequest&) {
    return readyOutcome(failure(FeedbackFailureKind::network));
}

// One send: its own network manager and reply, its two time limits and its promise. It ends
// once, with the reply, a time limit, the future's cancellation or the transport's end, and
// then deletes itself on a later turn of the event loop.
class SystemFeedbackTransport::Send final : public QObject {
public:
    Send(const QNetworkRequest& request, const QByteArray& body, Scheduler& scheduler,
         std::function<void()> onEnd)
        : scheduler_(scheduler),
          manager_(new QNetworkAccessManager(this)),
          onEnd_(std::move(onEnd)) {
        promise_.start();
        watcher_.setFuture(promise_.future());
        connect(&watcher_, &QFutureWatcherBase::canceled, this,
                [this] { end(failure(FeedbackFailureKind::cancelled)); });
        // Set once and not restarted, so an upload that keeps making progress still ends after 30
        // s.
        total_ =
            scheduler_.after(totalLimit, [this] { end(failure(FeedbackFailureKind::timeout)); });
        restartIdleLimit();
        reply_ = manager_->post(request, body);
        connect(reply_, &QNetworkReply::finished, this, [this] { end(outcomeOfReply(*reply_)); });
        connect(reply_, &QNetworkReply::uploadProgress, this, [this] { restartIdleLimit(); });
        connect(reply_, &QNetworkReply::downloadProgress, this, [this] { restartIdleLimit(); });
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { restartIdleLimit(); });
    }
    // After a normal end this does nothing, as `ended_` is set. For a send still running it gives
    // the future its outcome; the reply still exists here, because child objects are deleted
    // later, in the QObject destructor.
    ~Send() override { end(failure(FeedbackFailureKind::cancelled)); }
    Send(const Send&) = delete;
    Send& operator=(const Send&) = delete;

    [[nodiscard]] QFuture<FeedbackOutcome> future() { return promise_.future(); }

    void end(FeedbackOutcome outcome) {
        if (ended_) return;
        // Set before the other steps, so that a nested or later call returns above and the promise
        // is finished once.
        ended_ = true;
        idle_.cancel();
        total_.cancel();
        watcher_.disconnect(this);
        // Disconnected before the abort, which makes the reply emit `finished` and would otherwise
        // lead back here.
        reply_->disconnect(this);
        reply_->abort();
        onEnd_();  // the transport is free again before anyone learns the outcome
        promise_.addResult(std::move(outcome));  // dropped when the future was cancelled
        promise_.finish();
        // Deferred because this can run inside a signal of the reply or the watcher, which go away
        // with this object.
        deleteLater();
    }

private:
    void restartIdleLimit() {
        // The 15 s count from the latest progress: a signal at 10 s moves this limit to 25 s, and
        // one at 24 s moves it to 39 s, by which time the 30 s total has ended the send.
        idle_ = scheduler_.after(idleLimit, [this] { end(failure(FeedbackFailureKind::timeout)); });
    }

    Scheduler& scheduler_;
    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    QPromise<FeedbackOutcome> promise_;
    QFutureWatcher<FeedbackOutcome> watcher_;
    ScheduledAction idle_;
    ScheduledAction total_;
    std::function<void()> onEnd_;
    bool ended_ = false;
};

SystemFeedbackTransport::SystemFeedbackTransport(std::optional<QUrl> endpoint, Scheduler& scheduler,
                                                 std::optional<QSslConfiguration> tls)
    : endpoint_(std::move(endpoint)), scheduler_(scheduler), tls_(std::move(tls)) {}

SystemFeedbackTransport::~SystemFeedbackTransport() {
    // The end callback sets `send_` to null during this delete, while the member still exists. A
    // send that ended earlier has already cleared it and is left to its own deferred deletion.
    delete send_;  // a send still running ends as cancelled
}

QFuture<FeedbackOutcome> SystemFeedbackTransport::sendFeedback(const FeedbackRequest& request) {
    if (send_) return readyOutcome(failure(FeedbackFailureKind::busy));
    if (!endpoint_ || !isHttps(*endpoint_))
        return readyOutcome(failure(FeedbackFailureKind::invalid));
    const QByteArray body = feedbackRequestBody(request);
    send_ = new Send(makeRequest(*endpoint_, tls_), body, scheduler_, [this] { send_ = nullptr; });
    return send_->future();
}

}  // namespace velmoran
