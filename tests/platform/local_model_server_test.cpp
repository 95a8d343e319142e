// The model server client against a plain HTTP server on 127.0.0.1: where the server is,
// what a probe finds, what a chat request sends, and the failures it reports.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <thread>

#include "LoopbackHttpServer.h"
#include "SpinUntil.h"
#include "defaults/UserDefaults.h"
#include "languagemodel/LocalModelServer.h"

namespace velmoran::platform {
namespace {

using testsupport::LoopbackHttpServer;
using Reply = LocalModelServer::Reply;

// Wraps the text in the smallest chat completion the tests need,
// `{"choices":[{"message":{"role":"assistant","content":...}}]}`, and lets QJsonDocument do the
// escaping, so the content may hold quotes or Korean text.
QByteArray chatAnswer(const QString& content) {
    const QJsonObject message{{"role", "assistant"}, {"content", content}};
    return QJsonDocument(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}})
        .toJson(QJsonDocument::Compact);
}

// Sets the two texts alone. The other fields keep their defaults, which is what lets a test check
// that no max_tokens or response_format is sent.
ChatRequest ask(const QString& instructions, const QString& prompt) {
    ChatRequest request;
    request.instructions = instructions;
    request.prompt = prompt;
    return request;
}

// A server on 127.0.0.1, on a thread of its own, that answers its first connection with a
// chunked answer of `total` bytes written as fast as the client takes them, and counts what the
// client took before it closed the connection. Every wait of its thread is bounded.
class ChunkedAnswerServer {
public:
    // Binds to port 0, so the kernel picks a free port, and getsockname reads back which one. If a
    // step fails, the constructor returns with port_ still 0 and no thread started, so a test has
    // to check port() before using it.
    explicit ChunkedAnswerServer(qint64 total) : total_(total) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        // Started last, when the socket already listens and port_ is set: a client may connect as
        // soon as the constructor returns, and port_ needs no atomic because the thread does not
        // touch it.
        thread_ = std::thread([this] { serve(); });
    }
    ~ChunkedAnswerServer() {
        // The order matters: stop_ makes the thread's loops give up, join waits until it has left
        // the members alone, and only then is the listening descriptor it polls closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    // Not copyable, because the object owns a descriptor and its thread holds `this`.
    ChunkedAnswerServer(const ChunkedAnswerServer&) = delete;
    ChunkedAnswerServer& operator=(const ChunkedAnswerServer&) = delete;

    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] bool finished() const { return finished_; }
    // The bytes of chunks the client's side took before the connection ended.
    [[nodiscard]] qint64 sent() const { return sent_; }

private:
    // Waits at most 100 ms for the descriptor; false when it is not ready.
    static bool ready(int descriptor, short events) {
        pollfd watched{descriptor, events, 0};
        // A hangup or an error on the descriptor also makes poll return a positive count, so true
        // means there is something to act on, not that the next call succeeds. A poll that fails
        // counts as not ready.
        return ::poll(&watched, 1, 100) > 0;
    }
    void serve() {
        int client = -1;
        // 600 waits of 100 ms give a client about a minute to connect. A failed accept leaves
        // client at -1 and the loop tries again.
        for (int i = 0; i < 600 && !stop_ && client < 0; ++i) {
            if (ready(listener_, POLLIN))
                client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (client >= 0) {
            answer(client);
            ::close(client);
        }
        // Set last and on every path, even when no client came, so once a test sees finished() the
        // value of sent() no longer changes.
        finished_ = true;
    }
    void answer(int client) {
        char request[4096];
        // Two waits of 100 ms for the request to arrive. What it says is read once and ignored:
        // any request gets the same answer.
        if (!ready(client, POLLIN) && !ready(client, POLLIN)) return;
        (void)::recv(client, request, sizeof request, 0);
        // There is no Content-Length, so the client cannot refuse the answer from its headers and
        // has to count the body as it comes.
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
            "Transfer-Encoding: chunked\r\n\r\n";
        if (!sendAll(client, head)) return;
        // The chunk size is written in hex: "10000" is 0x10000, or 65536 bytes of spaces. sent_
        // grows by that much only after a whole chunk has gone out, so framing and a partly
        // written chunk are not counted.
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
        while (sent_ < total_ && sendAll(client, chunk)) sent_ += 0x10000;
        // The closing zero-size chunk goes out only after the full total. A client that left
        // early, or a stop, ends the answer without it.
        if (sent_ >= total_) sendAll(client, "0\r\n\r\n");
    }
    // False once the client has closed, or takes nothing for ten seconds.
    bool sendAll(int client, const QByteArray& bytes) {
        qsizetype done = 0;
        // idle counts waits in a row without progress: 100 of 100 ms make the ten seconds, and any
        // bytes taken set it back to 0. A stop also ends the loop, and the size check below then
        // returns false.
        for (int idle = 0; done < bytes.size() && idle < 100 && !stop_;) {
            if (!ready(client, POLLOUT)) {
                ++idle;
                continue;
            }
            // send may take only part of the bytes, so each round goes on from done. MSG_NOSIGNAL
            // turns a write to a closed connection into an error return; without it SIGPIPE would
            // end the whole test process.
            const ssize_t wrote = ::send(client, bytes.constData() + done,
                                         static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
            if (wrote <= 0) return false;
            done += wrote;
            idle = 0;
        }
        return done == bytes.size();
    }

    const qint64 total_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    // These three are shared between threads, hence atomic: the destructor sets stop_ for the
    // serving thread, which in turn sets finished_ and sent_ for the test to read.
    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = false;
    std::atomic<qint64> sent_ = 0;
};

class LocalModelServerTest : public ::testing::Test {
protected:
    // The model list is in place before each test body runs. Its first entry, m1, is the name a
    // chat is expected to send when the settings choose no model.
    LocalModelServerTest() { stub.serve("/v1/models", R"({"data":[{"id":"m1"},{"id":"m2"}]})"); }

    ModelServerSettings settings() const {
        return {stub.url(QString(), QStringLiteral("http")), QString()};
    }

    // The reply to one chat request, once it has come back on the main thread.
    Reply chat(LocalModelServer& server, const ChatRequest& request) {
        // The completion may run inside chat() itself, as it does for a refused address, or later
        // from the event loop. The optional covers both.
        std::optional<Reply> reply;
        server.chat(request, [&](Reply r) { reply = std::move(r); });
        testsupport::spinUntil([&] { return reply.has_value(); });
        // If the wait ended without a reply, the caller gets an error named "none", which no test
        // expects, instead of an empty optional.
        return reply.value_or(ModelServerError{"none", {}});
    }

    // The callback says only that the probe has ended. What it found is read from availability()
    // afterwards.
    void probe(LocalModelServer& server) {
        bool done = false;
        server.probe([&] { done = true; });
        testsupport::spinUntil([&] { return done; });
    }

    // Needs at least one recorded request. A body that is not a JSON object comes back as an empty
    // object, so the checks on its values fail rather than crash.
    QJsonObject lastBody() const {
        return QJsonDocument::fromJson(stub.requests.last().body).object();
    }

    // A fixture member, so it outlives the LocalModelServer that a test body creates on its stack.
    LoopbackHttpServer stub;
};

TEST_F(LocalModelServerTest, SettingsComeFromTheEnvironmentBeforeThePreferences) {
    UserDefaults preferences(QStringLiteral("org.velmoran.test.modelserver"));
    preferences.setString("VelmoranModelURL", QStringLiteral("http://127.0.0.1:8080"));
    preferences.setString("VelmoranModelName", QStringLiteral("small"));
    // Starts empty, so variables set in the shell that runs the tests have no effect here.
    QProcessEnvironment environment;
    ModelServerSettings read = ModelServerSettings::read(preferences, environment);
    EXPECT_EQ(read.baseURL, QUrl(QStringLiteral("http://127.0.0.1:8080")));
    EXPECT_EQ(read.model, QStringLiteral("small"));

    // Only the address is overridden. The model still comes from the preferences, which shows that
    // each setting is looked up on its own.
    environment.insert(QStringLiteral("VELMORAN_MODEL_URL"), QStringLiteral("http://[::1]:9"));
    read = ModelServerSettings::read(preferences, environment);
    EXPECT_EQ(read.baseURL, QUrl(QStringLiteral("http://[::1]:9")));
    EXPECT_EQ(read.model, QStringLiteral("small"));

    // Removes what the test stored, so that nothing stays behind for a later run. The checks above
    // are EXPECTs, which do not return early, so this line is reached even when one fails.
    UserDefaults::removeDomain(preferences.domainName());
    EXPECT_TRUE(ModelServerSettings::read(UserDefaults(QStringLiteral("org.velmoran.test.none")),
                                          QProcessEnvironment())
                    .baseURL.isEmpty());
}

TEST_F(LocalModelServerTest, OnlyALoopbackAddressIsEverAsked) {
    struct Case {
        const char* url;
        const char* reason;
    };
    const Case cases[] = {
        {"", "notConfigured"},
        {"http://example.com:8080", "notLoopback"},
        {"http://192.168.1.20:8080", "notLoopback"},
        {"ftp://127.0.0.1:21", "notLoopback"},
        {"http://localhost:1", "notChecked"},
        {"http://[::1]:1", "notChecked"},
        {"http://127.0.0.2:1", "notChecked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LocalModelServer server({QUrl(QString::fromLatin1(c.url)), QString()});
        // ASSERT rather than EXPECT, because the next line dereferences the reason, which is there
        // only when the server is not available.
        ASSERT_FALSE(server.availability().isAvailable());
        EXPECT_EQ(server.availability().reason->description(), QLatin1String(c.reason));
    }
    // A refused address answers at once and sends nothing.
    LocalModelServer far({QUrl(QStringLiteral("http://example.com:1")), QString()});
    std::optional<Reply> reply;
    far.chat(ask(QStringLiteral("i"), QStringLiteral("p")), [&](Reply r) { reply = std::move(r); });
    // There is no spinUntil before this check: the completion must have run before chat()
    // returned.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error().description(), QStringLiteral("notLoopback"));
}

TEST_F(LocalModelServerTest, AvailabilityAnswersFromTheLastProbe) {
    LocalModelServer server(settings());
    EXPECT_EQ(server.availability().reason->name, QStringLiteral("notChecked"));
    probe(server);
    EXPECT_TRUE(server.availability().isAvailable());
    EXPECT_TRUE(stub.requests.last().head.startsWith("GET /v1/models "));

    // Each probe replaces the result of the one before: a good list, then a 503, then a 200 whose
    // JSON is an array instead of the expected object.
    stub.reply("/v1/models", {503, "busy"});
    probe(server);
    ASSERT_FALSE(server.availability().isAvailable());
    EXPECT_EQ(server.availability().reason->description(), QStringLiteral("httpStatus(503)"));

    stub.reply("/v1/models", {200, "[]"});
    probe(server);
    EXPECT_EQ(server.availability().reason->name, QStringLiteral("malformedReply"));
}

TEST_F(LocalModelServerTest, AChatSendsInstructionsAsTheSystemMessageAtTemperatureZero) {
    // The Korean texts here and below also check that text outside ASCII survives the trip in both
    // directions.
    stub.serve("/v1/chat/completions", chatAnswer(QStringLiteral("답")));
    LocalModelServer server(settings());
    probe(server);
    const Reply reply = chat(server, ask(QStringLiteral("지시"), QStringLiteral("질문")));
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.value(), QStringLiteral("답"));

    const QJsonObject body = lastBody();
    EXPECT_TRUE(stub.requests.last().head.startsWith("POST /v1/chat/completions "));
    EXPECT_EQ(body.value("model").toString(), QStringLiteral("m1"));  // the first one listed
    // The fallbacks are chosen to fail: a missing temperature would read as -1 and a missing
    // stream, in the next line, as true. With the usual defaults of 0 and false, absent fields
    // would pass unnoticed.
    EXPECT_EQ(body.value("temperature").toInt(-1), 0);
    EXPECT_FALSE(body.value("stream").toBool(true));
    EXPECT_FALSE(body.contains("max_tokens"));
    EXPECT_FALSE(body.contains("response_format"));
    const QJsonArray messages = body.value("messages").toArray();
    // Stops the test unless there are exactly two messages, since the lines below index both and
    // also fix their order, system before user.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject().value("role").toString(), QStringLiteral("system"));
    EXPECT_EQ(messages[0].toObject().value("content").toString(), QStringLiteral("지시"));
    EXPECT_EQ(messages[1].toObject().value("role").toString(), QStringLiteral("user"));
    EXPECT_EQ(messages[1].toObject().value("content").toString(), QStringLiteral("질문"));
}

TEST_F(LocalModelServerTest, ASchemaIsSentAsTheResponseFormatInItsOwnOrder) {
    stub.serve("/v1/chat/completions", chatAnswer(QStringLiteral("{}")));
    LocalModelServer server({settings().baseURL, QStringLiteral("chosen")});
    // The schema lists b before a on purpose. QJsonObject keeps its keys sorted, so a schema
    // passed through one would come out with a first. That is why the check below searches the raw
    // body and not the parsed one.
    ChatRequest request{QStringLiteral("지시"), QStringLiteral("질문"),
                        QByteArray(R"({"type":"object","properties":{"b":{},"a":{}}})"),
                        QStringLiteral("Shape"), 1};
    ASSERT_TRUE(chat(server, request).ok());
    EXPECT_TRUE(stub.requests.last().body.contains(
        R"("schema":{"type":"object","properties":{"b":{},"a":{}}})"));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("model").toString(), QStringLiteral("chosen"));
    EXPECT_EQ(body.value("max_tokens").toInt(), 1);
    const QJsonObject format = body.value("response_format").toObject();
    EXPECT_EQ(format.value("type").toString(), QStringLiteral("json_schema"));
    EXPECT_EQ(format.value("json_schema").toObject().value("name").toString(),
              QStringLiteral("Shape"));
    // One message more than the two of a plain chat: a request with a schema carries an extra one.
    EXPECT_EQ(body.value("messages").toArray().size(), 3);
}

TEST_F(LocalModelServerTest, FailuresAreNamedByTheirFirstWord) {
    LocalModelServer server(settings());
    struct Case {
        const char* name;
        // This is the stub's answer to send. The plain `Reply` in the loop below is the client's
        // result, a different type.
        LoopbackHttpServer::Reply reply;
        const char* description;
    };
    const Case cases[] = {
        {"server error", {503, "busy"}, "httpStatus(503)"},
        {"a redirect is not followed", {302, ""}, "httpStatus(302)"},
        {"not JSON", {200, "<html>"}, "malformedReply"},
        {"no message text", {200, R"({"choices":[]})"}, "malformedReply(no message text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stub.reply("/v1/chat/completions", c.reply);
        const Reply reply = chat(server, ask(QStringLiteral("i"), QStringLiteral("p")));
        ASSERT_FALSE(reply.ok());
        // Compares only the beginning, so "malformedReply" also matches a description that goes on
        // with details in brackets.
        EXPECT_TRUE(reply.error().description().startsWith(QLatin1String(c.description)))
            << reply.error().description().toStdString();
    }
}

TEST_F(LocalModelServerTest, AClosedConnectionMarksTheServerUnreachable) {
    LocalModelServer server(settings());
    probe(server);
    stub.reply("/v1/chat/completions", {200, {}, std::chrono::milliseconds(0), true});
    // The model list fails in the same way, so after this point neither path can give the client a
    // good answer.
    stub.reply("/v1/models", {200, {}, std::chrono::milliseconds(0), true});
    const Reply reply = chat(server, ask(QStringLiteral("i"), QStringLiteral("p")));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().name, QStringLiteral("unreachable"));
    // The test runs no probe after the chat, so it is the failed chat that changed what
    // availability() says.
    EXPECT_EQ(server.availability().reason->name, QStringLiteral("unreachable"));
}

// "localhost" is asked at 127.0.0.1: the name could lead anywhere /etc/hosts maps it.
TEST_F(LocalModelServerTest, LocalhostIsAskedAtItsLoopbackAddress) {
    QUrl url = settings().baseURL;
    url.setHost(QStringLiteral("localhost"));
    LocalModelServer server({url, QString()});
    probe(server);
    EXPECT_TRUE(server.availability().isAvailable());
    ASSERT_EQ(stub.requestCount(), 1);
    // The line breaks on both sides make this match the whole Host line, so "localhost" or another
    // port would not pass.
    EXPECT_TRUE(stub.requests.last().head.contains(
        "\r\nHost: 127.0.0.1:" + QByteArray::number(url.port()) + "\r\n"))
        << stub.requests.last().head.toStdString();
}

// An answer past the cap is cut off as soon as it passes it, for the probe and for a chat.
TEST_F(LocalModelServerTest, AnAnswerPastTheCapIsRefused) {
    // 6 MiB of spaces, over the 4 MiB cap. JSON allows white space before the value, so both
    // answers would parse if read whole, and only their size can make them fail.
    const QByteArray huge(6 * 1024 * 1024, ' ');
    stub.serve("/v1/chat/completions", huge + chatAnswer(QStringLiteral("답")));
    stub.serve("/v1/models", huge + R"({"data":[{"id":"m1"}]})");
    LocalModelServer server(settings());
    probe(server);
    ASSERT_FALSE(server.availability().isAvailable());
    EXPECT_EQ(server.availability().reason->description(),
              QStringLiteral("malformedReply(answer too large)"));
    const Reply reply = chat(server, ask(QStringLiteral("i"), QStringLiteral("p")));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().description(), QStringLiteral("malformedReply(answer too large)"));
}

// An answer that announces no length (it runs until the connection closes, which this one
// never does) is cut by what has come once that passes the cap, not left to the deadline.
TEST_F(LocalModelServerTest, AnAnswerOfNoAnnouncedLengthIsCutAtTheCap) {
    QTcpServer endless;
    ASSERT_TRUE(endless.listen(QHostAddress::LocalHost));
    // The handler runs from the event loop of the test's own thread, so this server answers while
    // probe() spins. One signal may stand for several connections, hence the loop until none is
    // pending.
    QObject::connect(&endless, &QTcpServer::newConnection, &endless, [&] {
        while (QTcpSocket* socket = endless.nextPendingConnection()) {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            socket->write(QByteArray(6 * 1024 * 1024, ' '));
        }
    });
    QUrl url = settings().baseURL;
    url.setPort(endless.serverPort());
    LocalModelServer server({url, QString()});
    probe(server);
    ASSERT_FALSE(server.availability().isAvailable());
    EXPECT_EQ(server.availability().reason->description(),
              QStringLiteral("malformedReply(answer too large)"));
}

// A chunked answer under the cap is read whole, its chunks joined, whatever pieces they come in.
TEST_F(LocalModelServerTest, AChunkedAnswerIsJoinedFromItsChunks) {
    QTcpServer chunks;
    ASSERT_TRUE(chunks.listen(QHostAddress::LocalHost));
    QObject::connect(&chunks, &QTcpServer::newConnection, &chunks, [&] {
        while (QTcpSocket* socket = chunks.nextPendingConnection()) {
            socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            // Sizes are in hex: 9 bytes for `{"data":[`, then d, or 13, for `{"id":"m7"}]}`. The
            // client has to skip the extension after the semicolon and the trailer after the zero
            // chunk, and the joined text is a list with one model.
            socket->write("9;note=x\r\n{\"data\":[\r\n");
            socket->write("d\r\n{\"id\":\"m7\"}]}\r\n0\r\nX-Trailer: 1\r\n\r\n");
        }
    });
    QUrl url = settings().baseURL;
    url.setPort(chunks.serverPort());
    LocalModelServer server({url, QString()});
    probe(server);
    EXPECT_TRUE(server.availability().isAvailable())
        << server.availability().reason.value_or(ModelServerError{}).description().toStdString();
}

// A chunked answer announces no length either: it is counted as it comes and the connection
// ends once it passes the cap, so the client never takes in much more than the cap, however
// long the answer would run.
TEST_F(LocalModelServerTest, AChunkedAnswerIsCutAtTheCapAsItComes) {
    // 1 GiB, or 16384 chunks of 64 KiB: far above the limit checked at the end, so a client that
    // read everything would clearly fail.
    constexpr qint64 answerBytes = qint64{1} << 30;
    ChunkedAnswerServer chunked(answerBytes);
    ASSERT_NE(chunked.port(), 0);
    QUrl url = settings().baseURL;
    url.setPort(chunked.port());
    LocalModelServer server({url, QString()});
    // No probe comes first: this server takes a single connection, and a probe would use it up.
    const Reply reply = chat(server, ask(QStringLiteral("i"), QStringLiteral("p")));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().description(), QStringLiteral("malformedReply(answer too large)"));
    // Waits for the serving thread to notice the closed connection, because sent() may still grow
    // until then.
    testsupport::spinUntil([&] { return chunked.finished(); });
    ASSERT_TRUE(chunked.finished()) << "the server still writes: the connection was not ended";
    // The cap, and what the sockets of both sides hold at most besides it.
    EXPECT_LT(chunked.sent(), qint64{64} << 20)
        << "the client took " << chunked.sent() << " bytes of an answer capped at 4 MiB";
}

// A server that answers a byte at a time, each soon after the last, never finishes: the
// probe ends at its deadline all the same.
TEST_F(LocalModelServerTest, AProbeEndsAtItsDeadlineHoweverSlowTheAnswer) {
    QTcpServer drip;
    ASSERT_TRUE(drip.listen(QHostAddress::LocalHost));
    QTimer bytes;
    // QPointer becomes null when its socket is deleted, so the timer skips connections that are
    // gone.
    QList<QPointer<QTcpSocket>> sockets;
    QObject::connect(&drip, &QTcpServer::newConnection, &drip, [&] {
        while (QTcpSocket* socket = drip.nextPendingConnection()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{");
            sockets.append(socket);
        }
    });
    QObject::connect(&bytes, &QTimer::timeout, &drip, [&] {
        for (const QPointer<QTcpSocket>& socket : sockets) {
            if (socket) socket->write(" ");
        }
    });
    // One byte every 200 ms is five a second, so the promised 100000 bytes would take over five
    // hours. A timeout that starts again with each byte would not fire; only a deadline for the
    // whole probe ends this.
    bytes.start(200);
    QUrl url = settings().baseURL;
    url.setPort(drip.serverPort());
    LocalModelServer server({url, QString()});
    QElapsedTimer took;
    took.start();
    probe(server);
    // An upper bound with room for a slow machine, not the deadline itself.
    EXPECT_LT(took.elapsed(), 9000);
    ASSERT_FALSE(server.availability().isAvailable());
    EXPECT_EQ(server.availability().reason->description(),
              QStringLiteral("unreachable(no answer in time)"));
}

TEST_F(LocalModelServerTest, CancellingAbortsTheRequestAndSkipsItsCompletion) {
    // The stub takes the request but holds back the answer, so the call is still running when it
    // is cancelled.
    stub.hold("/v1/chat/completions");
    LocalModelServer server(settings());
    bool completed = false;
    const ChatCall call = server.chat(ask(QStringLiteral("i"), QStringLiteral("p")),
                                      [&](Reply) { completed = true; });
    // Waits until the request has arrived, so that cancel() has to end a live connection and not
    // merely drop a request that was still to be sent.
    testsupport::spinUntil([&] { return stub.requestCount() == 1; });
    EXPECT_TRUE(call.isRunning());
    call.cancel();
    // Checked without spinning: the call stops counting as running as soon as cancel() returns.
    EXPECT_FALSE(call.isRunning());
    testsupport::spinUntil([&] { return stub.closedBeforeAnswer == 1; });
    // Checked after the event loop has run again, so a completion that was only delayed by
    // cancel() would have had the chance to show up.
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace velmoran::platform
