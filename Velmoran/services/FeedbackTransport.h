// How a feedback message leaves the app: one POST of its JSON body to the bundle's https
// endpoint, ending in acceptance or one failure kind. Nothing is retried, queued or stored.
//
//     QFuture<FeedbackOutcome> sent = transport.sendFeedback(request);
//     sent.then(this, [](FeedbackOutcome outcome) { … })           // none: accepted
//         .onCanceled(this, [] { … });                              // the `cancelled` kind
//
// Cancelling the returned future aborts the request; the future then carries no result, and
// `feedbackOutcome` reads such a future as `cancelled`.
#pragma once

#include <QFuture>
#include <QNetworkReply>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <QtGlobal>
#include <array>
#include <optional>
#include <utility>

#include "foundation/PreferenceEnums.h"
#include "foundation/Scheduler.h"
#include "services/FeedbackRequest.h"

namespace velmoran {

enum class FeedbackFailureKind {
    network,    // any failure not below, a reply that is not HTTP, or the inert transport
    timeout,    // no answer within the time limits
    server,     // a status other than 200, 400, 405 or 413
    tooLarge,   // status 413
    rejected,   // status 400 or 405
    invalid,    // no usable endpoint
    busy,       // another message of the same transport is still being sent
    cancelled,  // the send was cancelled
};

template <>
struct EnumCases<FeedbackFailureKind> {
    static constexpr std::array<std::pair<FeedbackFailureKind, const char*>, 8> cases{{
        {FeedbackFailureKind::network, "network"},
        {FeedbackFailureKind::timeout, "timeout"},
        {FeedbackFailureKind::server, "server"},
        {FeedbackFailureKind::tooLarge, "tooLarge"},
        {FeedbackFailureKind::rejected, "rejected"},
        {FeedbackFailureKind::invalid, "invalid"},
        {FeedbackFailureKind::busy, "busy"},
        {FeedbackFailureKind::cancelled, "cancelled"},
    }};
};

struct FeedbackFailure {
    FeedbackFailureKind kind = FeedbackFailureKind::network;
    std::optional<qint64> status;  // only for `server`, `tooLarge` and `rejected`

    friend bool operator==(const FeedbackFailure&, const FeedbackFailure&) = default;
};

// None: the server accepted the message.
using FeedbackOutcome = std::optional<FeedbackFailure>;

// The outcome of a finished send: its result, or `cancelled` when the future was cancelled.
FeedbackOutcome feedbackOutcome(const QFuture<FeedbackOutcome>& finished);

// The failure an HTTP status gives: none for 200, `rejected` for 400 and 405, `tooLarge` for
// 413, `server` for every other status; the status goes with each failure.
FeedbackOutcome feedbackOutcomeForStatus(qint64 status);

// The failure of a transfer that ended without an HTTP status: `timeout` for a time-out,
// `cancelled` for a cancelled request, `network` for everything else (no connection, host not
// found, a TLS failure, …).
FeedbackFailureKind feedbackFailureKindForError(QNetworkReply::NetworkError error);

// Used on the main thread only; destroy it there too.
class FeedbackTransport {
public:
    virtual ~FeedbackTransport() = default;
    [[nodiscard]] virtual QFuture<FeedbackOutcome> sendFeedback(const FeedbackRequest& request) = 0;
};

// Every send fails with `network`, at once.
class InertFeedbackTransport final : public FeedbackTransport {
public:
    [[nodiscard]] QFuture<FeedbackOutcome> sendFeedback(const FeedbackRequest& request) override;
};

// Posts to the endpoint over https, one send at a time. Each send has a network manager of
// its own without cookies, credentials or cache; it gives up as `timeout` after 15 s without
// progress or 30 s in all, timed by the app's scheduler.
class SystemFeedbackTransport final : public FeedbackTransport {
public:
    static constexpr std::chrono::seconds idleLimit{15};
    static constexpr std::chrono::seconds totalLimit{30};

    // `tls`: the TLS settings of every send (tests trust their own certificate with it); the
    // system's defaults when none. The scheduler outlives the transport.
    SystemFeedbackTransport(std::optional<QUrl> endpoint, Scheduler& scheduler,
                            std::optional<QSslConfiguration> tls = std::nullopt);
    ~SystemFeedbackTransport() override;
    SystemFeedbackTransport(const SystemFeedbackTransport&) = delete;
    SystemFeedbackTransport& operator=(const SystemFeedbackTransport&) = delete;

    [[nodiscard]] QFuture<FeedbackOutcome> sendFeedback(const FeedbackRequest& request) override;

    // A send has started and not yet ended.
    [[nodiscard]] bool inFlight() const { return send_ != nullptr; }
    [[nodiscard]] const std::optional<QUrl>& endpoint() const { return endpoint_; }

private:
    class Send;

    std::optional<QUrl> endpoint_;
    Scheduler& scheduler_;
    std::optional<QSslConfiguration> tls_;
    Send* send_ = nullptr;  // the running send; once ended, it deletes itself
};

}  // namespace velmoran
