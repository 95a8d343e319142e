// One HTTP/1.1 request and its answer over a connection of its own, on the thread that makes
// it, read as the bytes come: the answer is counted while it arrives, whether its length is
// announced, its body chunked or running until the connection closes, and the exchange ends
// as soon as it passes the cap. The socket's own buffer holds at most one read, so nothing
// takes in much more than the cap, however long the server goes on.
//
//     auto* exchange = new HttpExchange({"POST", url, body}, deadline, cap, parent);
//     exchange->onFinished = [](HttpOutcome outcome) { ... };   // runs once, unless aborted
//
// No proxy, no redirect followed, no cookies, no compression asked for: the request goes
// where the URL's host and port say, and the answer's status is the caller's to judge.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

#include "result/Result.h"

class QTcpSocket;

namespace velmoran::platform {

struct HttpAnswer {
    int status = 0;
    QByteArray body;  // its chunks joined
};

struct HttpFailure {
    enum class Kind {
        unreachable,  // no connection, or it ended before the answer did
        deadline,     // no whole answer in time
        tooLarge,     // the answer passed the cap
        malformed,    // not an HTTP/1.x answer
    };
    Kind kind = Kind::unreachable;
    QString detail;
};

using HttpOutcome = Result<HttpAnswer, HttpFailure>;

class HttpExchange final : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;  // "GET", "POST"
        QUrl url;           // http or https; its host is connected to as it is written
        QByteArray body;    // sent as JSON when not empty
    };

    HttpExchange(const Request& request, std::chrono::milliseconds deadline, qint64 cap,
                 QObject* parent = nullptr);
    ~HttpExchange() override;

    // Runs once, on this thread, when the exchange ends; the exchange deletes itself after.
    std::function<void(HttpOutcome)> onFinished;

    // Ends the exchange at once; onFinished does not run.
    void abort();

private:
    enum class Stage { head, sized, chunkSize, chunkData, chunkEnd, trailer, untilClose, done };

    void send(const Request& request);
    void read();
    void parse();
    bool parseHead();
    bool parseBody();
    bool parseChunkSize();
    bool parseLine(QByteArray& line);
    void closed();
    void finish(HttpOutcome outcome);

    QTcpSocket* socket_ = nullptr;
    QTimer deadline_;
    const qint64 cap_;
    Stage stage_ = Stage::head;
    QByteArray pending_;    // read and not yet parsed
    qint64 taken_ = 0;      // every byte of the answer read so far
    qint64 remaining_ = 0;  // of the sized body or of the current chunk
    HttpAnswer answer_;
};

}  // namespace velmoran::platform
