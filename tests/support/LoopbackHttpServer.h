// An HTTP server on 127.0.0.1 for one test, plain or (LoopbackHttpsServer) over TLS with a
// certificate that `openssl` makes for it. It records every request; it answers a path given
// a reply (`serve`, `reply`) with that reply, perhaps late or by closing the connection,
// never answers a path given to `hold` (or anything while `stalls`), and answers other paths
// with `status`. TLS clients trust it through `clientTls()`.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace velmoran::testsupport {

// Everything here runs on Qt signals, so a client in the same thread gets its answer only while
// the event loop turns. The constructor sets up the listener, and each accepted socket then gets
// its own small state, shared by the handlers that read, answer and close it. Bytes are gathered
// until a whole request is present; that request is recorded first and then looked up by path.
// Each connection carries one request. Replies and held paths are consulted when the request is
// complete, so a test sets them up before the client sends.
class LoopbackHttpServer {
public:
    enum class Transport { plain, tls };

    struct Request {
        QByteArray head;  // request line and headers
        QByteArray body;
    };

    // With closes set, status and body go unused, but delay still counts: the connection is
    // dropped once it has passed.
    struct Reply {
        int status = 200;
        QByteArray body;
        std::chrono::milliseconds delay{0};  // before the answer is written
        bool closes = false;                 // close the connection instead of answering
    };

    // When the certificate can't be made, this returns early with server_ still null and valid_
    // false, so a test checks isValid before it connects.
    explicit LoopbackHttpServer(Transport transport = Transport::plain) {
        if (transport == Transport::tls) {
            auto tlsServer = std::make_unique<QSslServer>();
            if (!dir_.isValid() || !makeCertificate()) return;
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(certificate_);
            tls.setPrivateKey(key_);
            tls.setPeerVerifyMode(QSslSocket::VerifyNone);
            tlsServer->setSslConfiguration(tls);
            // Counted as the handshake starts, so a client that then rejects the certificate still
            // adds one although no request follows.
            QObject::connect(tlsServer.get(), &QSslServer::startedEncryptionHandshake,
                             tlsServer.get(), [this](QSslSocket*) { ++connections; });
            server_ = std::move(tlsServer);
        } else {
            server_ = std::make_unique<QTcpServer>();
            QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(),
                             [this] { ++connections; });
        }
        // For TLS this fires only after the handshake is done, so accept sees sockets that are
        // already encrypted.
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(),
                         [this] { accept(); });
        // No port is given, so the system picks a free one and servers of several tests don't
        // collide; url reads it back.
        listening_ = server_->listen(QHostAddress::LocalHost);
        valid_ = listening_ && (transport == Transport::plain || !certificate_.isNull());
    }

    [[nodiscard]] bool isValid() const { return valid_; }

    // The address of a path on this server, with the given scheme.
    [[nodiscard]] QUrl url(const QString& path,
                           const QString& scheme = QStringLiteral("https")) const {
        QUrl address;
        // The default scheme suits TLS; a plain server needs http passed in.
        address.setScheme(scheme);
        address.setHost(QStringLiteral("127.0.0.1"));
        address.setPort(server_ ? server_->serverPort() : 0);
        address.setPath(path);
        return address;
    }

    // The system's TLS settings, trusting only this server's certificate.
    [[nodiscard]] QSslConfiguration clientTls() const {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // This replaces the system's authorities instead of adding to them, so a client with these
        // settings rejects other servers' certificates.
        tls.setCaCertificates({certificate_});
        return tls;
    }

    // A second call for the same path, here or through reply, replaces the first.
    void serve(const QString& path, const QByteArray& body) { replies_.insert(path, {200, body}); }
    void reply(const QString& path, const Reply& reply) { replies_.insert(path, reply); }
    // A hold wins over a reply for the same path, because answer checks the held set first.
    void hold(const QString& path) { held_.insert(path); }
    [[nodiscard]] int requestCount() const { return static_cast<int>(requests.size()); }

    int status = 200;     // the answer to a path neither served nor held
    bool stalls = false;  // read requests, never answer
    int connections = 0;  // connections begun (TLS: handshakes begun)
    QList<Request> requests;
    int closedBeforeAnswer = 0;  // connections the client closed while waiting

private:
    // Held by shared pointer in the read, close and delayed write handlers, so it lives as long as
    // the last of them.
    struct Connection {
        QByteArray buffer;
        bool requestRead = false;
        bool answered = false;
    };

    // Blocks the test until openssl ends, 30 seconds at most. The address must be in
    // subjectAltName because clients connect to an IP address and match it there.
    bool makeCertificate() {
        const QString key = dir_.filePath(QStringLiteral("key.pem"));
        const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl: " << openssl.readAllStandardError().toStdString();
            return false;
        }
        QFile keyFile(key);
        QFile certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) return false;
        // The algorithm has to match the kind of key requested above, otherwise the key loads as
        // null and the last check fails.
        key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
        certificate_ = QSslCertificate(certFile.readAll());
        return !key_.isNull() && !certificate_.isNull();
    }

    void accept() {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto connection = std::make_shared<Connection>();
            const auto read = [this, socket, connection] {
                connection->buffer.append(socket->readAll());
                // Bytes after the first complete request are kept but not parsed, so a connection
                // is recorded and answered once.
                if (connection->requestRead) return;
                if (auto request = completeRequest(connection->buffer)) {
                    connection->requestRead = true;
                    requests.append(*request);
                    answer(socket, connection, pathOf(request->head));
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, read);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, connection] {
                // Also counts a client that leaves during a delay, on a held path, or before its
                // request is complete.
                if (!connection->answered) ++closedBeforeAnswer;
                socket->deleteLater();
            });
            // Data that came before the handler was connected would raise no further readyRead, so
            // it is read here.
            if (socket->bytesAvailable() > 0) read();
        }
    }

    // Gives nothing until the head and the announced body are there. With a head of 35 bytes
    // announcing 5 and a buffer of 42, only 42 - 35 - 4 = 3 body bytes have come, so it waits for
    // two more.
    static std::optional<Request> completeRequest(const QByteArray& buffer) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return std::nullopt;
        Request request{buffer.left(headEnd), {}};
        qsizetype length = 0;
        for (const QByteArray& line : request.head.split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                // 15 is the length of "content-length:"; trimming also removes the carriage return
                // left by splitting at the line feed. Without this header the length stays 0 and
                // the request ends with its head.
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        if (buffer.size() - headEnd - 4 < length) return std::nullopt;
        request.body = buffer.mid(headEnd + 4, length);
        return request;
    }

    // Takes the target as sent, query included: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", which a
    // reply stored for "/a" doesn't match.
    static QString pathOf(const QByteArray& head) {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        return requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    }

    void answer(QTcpSocket* socket, const std::shared_ptr<Connection>& connection,
                const QString& path) const {
        // Nothing is written and the socket stays open, so the client waits until it gives up.
        if (stalls || held_.contains(path)) return;
        // A copy, so changing the reply or status during a delay doesn't alter this answer.
        const Reply reply = replies_.value(path, Reply{status, QByteArray("ok")});
        // The guarded pointer turns null if the socket is deleted before a delayed write runs.
        const auto write = [socket = QPointer<QTcpSocket>(socket), connection, reply] {
            if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
            // Set before the abort below, which emits disconnected at once; otherwise a deliberate
            // close would count as the client's.
            connection->answered = true;
            if (reply.closes) {
                socket->abort();
                return;
            }
            socket->write("HTTP/1.1 " + QByteArray::number(reply.status) +
                          " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply.body);
            // Closes only after the bytes queued above have been sent, unlike abort.
            socket->disconnectFromHost();
        };
        if (reply.delay.count() > 0) {
            // With the socket as context, the timer's call is dropped if the socket is deleted
            // first.
            QTimer::singleShot(reply.delay, socket, write);
        } else {
            write();
        }
    }

    // Removes the key and certificate files when the server goes.
    QTemporaryDir dir_;
    QSslKey key_;
    QSslCertificate certificate_;
    // Null only after a failed TLS setup, which is why url checks it.
    std::unique_ptr<QTcpServer> server_;
    bool listening_ = false;
    bool valid_ = false;
    QHash<QString, Reply> replies_;
    QSet<QString> held_;
};

// The same server over TLS.
class LoopbackHttpsServer : public LoopbackHttpServer {
public:
    LoopbackHttpsServer() : LoopbackHttpServer(Transport::tls) {}
};

}  // namespace velmoran::testsupport
