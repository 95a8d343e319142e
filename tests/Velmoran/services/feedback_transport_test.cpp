/*
 * Sends feedback over real TLS connections to a server on the loopback address and checks which
 * outcome each answer or failure gives. The network runs in real time, but the time limits come
 * from a fake scheduler, so a timeout happens when a test advances it. Tests that break off a send
 * first set `stalls`, then send, then wait in serverHasRead(), so that the break falls in the
 * middle of a transfer. An outcome of nullopt means the feedback was accepted; a failure has a
 * kind and, if the server answered, its HTTP status.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "AwaitOnMainThread.h"
#include "LoopbackHttpServer.h"
#include "foundation/Scheduler.h"
#include "services/FeedbackTransport.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;
using testsupport::LoopbackHttpsServer;
using Kind = FeedbackFailureKind;

// Can be dereferenced without a check because the text is not blank. Each call builds an equal
// request, which lets a test compute the expected body separately.
FeedbackRequest sampleRequest() {
    return *makeFeedbackRequest(QStringLiteral("달력이 좋아요 / 고마워요"),
                                QStringLiteral("me@example.org"), QStringLiteral("1.4.0+212"),
                                QStringLiteral("Debian GNU/Linux 12"));
}

class FeedbackTransportTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test starts without a
    // working server.
    void SetUp() override { ASSERT_TRUE(server.isValid()); }

    // Only the scheme changes with the argument. An http endpoint still points at this server,
    // which would count the connection if one were made.
    std::unique_ptr<SystemFeedbackTransport> transport(const QString& scheme = "https") {
        return std::make_unique<SystemFeedbackTransport>(
            server.url(QStringLiteral("/feedback"), scheme), scheduler, server.clientTls());
    }
    // Spins the event loop until the server has read `count` requests.
    bool serverHasRead(int count) {
        // Waits up to ten seconds of real time, because the fake scheduler does not drive the
        // network. The count is a minimum, so tests that forbid an extra request check the exact
        // number afterwards.
        return QTest::qWaitFor([&] { return server.requests.size() >= count; }, 10000);
    }

    LoopbackHttpsServer server;
    FakeScheduler scheduler;
};

struct StatusCase {
    int status;
    FeedbackOutcome expected;
};

class FeedbackStatus : public FeedbackTransportTest,
                       public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FeedbackStatus, MapsTheServersAnswer) {
    // Has to be set before the send, since the server answers while the future is awaited.
    server.status = GetParam().status;
    auto sender = transport();
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())), GetParam().expected);
    EXPECT_FALSE(sender->inFlight());
    EXPECT_EQ(server.requests.size(), 1);
}

// Only 200 is a success: 201 and 204 count as server failures although HTTP calls them successful.
// 413 has a kind of its own, apart from the other 4xx answers here.
INSTANTIATE_TEST_SUITE_P(Statuses, FeedbackStatus,
                         ::testing::Values(StatusCase{200, std::nullopt},
                                           StatusCase{201, FeedbackFailure{Kind::server, 201}},
                                           StatusCase{204, FeedbackFailure{Kind::server, 204}},
                                           StatusCase{400, FeedbackFailure{Kind::rejected, 400}},
                                           StatusCase{405, FeedbackFailure{Kind::rejected, 405}},
                                           StatusCase{413, FeedbackFailure{Kind::tooLarge, 413}},
                                           StatusCase{500, FeedbackFailure{Kind::server, 500}}),
                         [](const auto& testCase) {
                             // Names each case after its status, such as 413. Test names must be
                             // unique, so a status can appear only once in the table.
                             return std::to_string(testCase.param.status);
                         });

TEST_F(FeedbackTransportTest, PostsTheJsonBodyWithoutCookies) {
    auto sender = transport();
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())), std::nullopt);
    ASSERT_EQ(server.requests.size(), 1);
    const LoopbackHttpsServer::Request& request = server.requests.front();
    EXPECT_TRUE(request.head.startsWith("POST /feedback HTTP/1.1\r\n"))
        << request.head.toStdString();
    // Header names may be written in either case, so the head is lowered first. The line breaks on
    // both sides make the match a whole header line.
    EXPECT_TRUE(request.head.toLower().contains("\r\ncontent-type: application/json\r\n"));
    EXPECT_FALSE(request.head.toLower().contains("\r\ncookie:"));
    EXPECT_EQ(request.body, feedbackRequestBody(sampleRequest()));
}

TEST_F(FeedbackTransportTest, SendsAgainOnceTheFirstHasEnded) {
    auto sender = transport();
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())), std::nullopt);
    // Would come back as busy if the transport still held on to the first send.
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())), std::nullopt);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(FeedbackTransportTest, AnHttpEndpointIsInvalidAndNothingIsSent) {
    auto sender = transport(QStringLiteral("http"));
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::invalid, std::nullopt}));
    // Lets a connection that was started by mistake reach the server before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(sender->inFlight());
}

TEST_F(FeedbackTransportTest, NoEndpointIsInvalid) {
    SystemFeedbackTransport sender(std::nullopt, scheduler);
    EXPECT_EQ(awaitOnMainThread(sender.sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::invalid, std::nullopt}));
}

TEST_F(FeedbackTransportTest, ACapitalHttpsSchemeIsAccepted) {
    QUrl endpoint = server.url(QStringLiteral("/feedback"));
    // Schemes do not depend on case, so the rule that only https is allowed must not turn this
    // spelling away.
    endpoint.setScheme(QStringLiteral("HTTPS"));
    SystemFeedbackTransport sender(endpoint, scheduler, server.clientTls());
    EXPECT_EQ(awaitOnMainThread(sender.sendFeedback(sampleRequest())), std::nullopt);
}

TEST_F(FeedbackTransportTest, ASecondSendWhileTheFirstWaitsIsBusy) {
    server.stalls = true;
    auto sender = transport();
    QFuture<FeedbackOutcome> first = sender->sendFeedback(sampleRequest());
    // Answered at once, while the first send is still waiting, and without disturbing it.
    EXPECT_EQ(awaitOnMainThread(sender->sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::busy, std::nullopt}));
    EXPECT_TRUE(sender->inFlight());
    EXPECT_FALSE(first.isFinished());
    ASSERT_TRUE(serverHasRead(1));
    // The exact count shows that the refused request was not posted.
    EXPECT_EQ(server.requests.size(), 1);
    first.cancel();
}

TEST_F(FeedbackTransportTest, CancellingTheFutureEndsTheSendAsCancelled) {
    server.stalls = true;
    auto sender = transport();
    QFuture<FeedbackOutcome> sent = sender->sendFeedback(sampleRequest());
    ASSERT_TRUE(serverHasRead(1));

    sent.cancel();
    // The transport learns of the cancel through the event loop, so its state is waited for and
    // not read straight away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sender->inFlight(); }, 10000));
    EXPECT_TRUE(sent.isCanceled());
    // A cancelled future may hold no result to read, so feedbackOutcome() is used, which turns
    // that case into a failure of kind cancelled.
    EXPECT_EQ(feedbackOutcome(sent), (FeedbackFailure{Kind::cancelled, std::nullopt}));
    // The request was given up: the connection closes and no time limit is left running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedBeforeAnswer == 1; }, 10000));
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(FeedbackTransportTest, AStalledServerTimesOutOnTheSchedulersTime) {
    server.stalls = true;
    auto sender = transport();
    QFuture<FeedbackOutcome> sent = sender->sendFeedback(sampleRequest());
    ASSERT_TRUE(serverHasRead(1));

    // One millisecond short of the limit the send must still be running; the next one ends it. No
    // event loop runs between that step and the check, so the timeout takes effect within
    // advance().
    scheduler.advance(SystemFeedbackTransport::idleLimit - 1ms);
    EXPECT_TRUE(sender->inFlight());
    scheduler.advance(1ms);
    EXPECT_FALSE(sender->inFlight());
    EXPECT_EQ(awaitOnMainThread(sent), (FeedbackFailure{Kind::timeout, std::nullopt}));
    // The limit on the whole send must be gone too, not only the one that ran out.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(FeedbackTransportTest, NoSendOutlivesThirtySeconds) {
    server.stalls = true;
    auto sender = transport();
    QFuture<FeedbackOutcome> sent = sender->sendFeedback(sampleRequest());
    ASSERT_TRUE(serverHasRead(1));
    // The whole limit passes in one step, without thirty seconds of waiting.
    scheduler.advance(SystemFeedbackTransport::totalLimit);
    EXPECT_EQ(awaitOnMainThread(sent), (FeedbackFailure{Kind::timeout, std::nullopt}));
}

TEST_F(FeedbackTransportTest, DestroyingTheTransportCancelsItsSend) {
    server.stalls = true;
    auto sender = transport();
    QFuture<FeedbackOutcome> sent = sender->sendFeedback(sampleRequest());
    ASSERT_TRUE(serverHasRead(1));
    sender.reset();
    // The future is finished as soon as the destructor returns, without the event loop, so whoever
    // waits for it is not left hanging.
    EXPECT_TRUE(sent.isFinished());
    EXPECT_EQ(feedbackOutcome(sent), (FeedbackFailure{Kind::cancelled, std::nullopt}));
    // A time limit left behind would fire for a transport that no longer exists.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(FeedbackTransportTest, AnUntrustedCertificateIsANetworkFailure) {
    // Built without clientTls(), so the server's certificate is unknown to it. The handshake fails
    // before any HTTP is exchanged, which is why there is no status and the server has read no
    // request.
    SystemFeedbackTransport sender(server.url(QStringLiteral("/feedback")), scheduler);
    EXPECT_EQ(awaitOnMainThread(sender.sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::network, std::nullopt}));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FeedbackTransportTest, NoServerListeningIsANetworkFailure) {
    QUrl closed = server.url(QStringLiteral("/feedback"));
    closed.setPort(1);  // nothing listens on port 1 of the loopback address
    SystemFeedbackTransport sender(closed, scheduler, server.clientTls());
    EXPECT_EQ(awaitOnMainThread(sender.sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::network, std::nullopt}));
}

TEST(FeedbackFailureKindForError, TimeOutCancelledAndTheRest) {
    EXPECT_EQ(feedbackFailureKindForError(QNetworkReply::TimeoutError), Kind::timeout);
    EXPECT_EQ(feedbackFailureKindForError(QNetworkReply::OperationCanceledError), Kind::cancelled);
    // Only a timeout and a cancel have kinds of their own; these quite different errors all end up
    // as network.
    for (const auto error :
         {QNetworkReply::ConnectionRefusedError, QNetworkReply::HostNotFoundError,
          QNetworkReply::SslHandshakeFailedError, QNetworkReply::TemporaryNetworkFailureError,
          QNetworkReply::UnknownNetworkError}) {
        EXPECT_EQ(feedbackFailureKindForError(error), Kind::network) << error;
    }
}

TEST(InertFeedbackTransport, AlwaysFailsWithNetwork) {
    InertFeedbackTransport inert;
    EXPECT_EQ(awaitOnMainThread(inert.sendFeedback(sampleRequest())),
              (FeedbackFailure{Kind::network, std::nullopt}));
}

// 299 lies in HTTP's range for success and 302 is a redirect, yet both are server failures that
// keep their status.
TEST(FeedbackOutcomeForStatus, OnlyTwoHundredIsAccepted) {
    EXPECT_EQ(feedbackOutcomeForStatus(200), std::nullopt);
    EXPECT_EQ(feedbackOutcomeForStatus(299), (FeedbackFailure{Kind::server, 299}));
    EXPECT_EQ(feedbackOutcomeForStatus(302), (FeedbackFailure{Kind::server, 302}));
}

}  // namespace
}  // namespace velmoran
