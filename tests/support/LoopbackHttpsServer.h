// An HTTPS server on 127.0.0.1 for one test, with a certificate that `openssl` makes for it.
// It records every request; it answers a path given to `serve` with 200 and its body, never
// answers a path given to `hold` (or anything while `stalls`), and answers other paths with
// `status`. Clients trust it through `clientTls()`.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

namespace velmoran::testsupport {

// Serves TLS from within the test's event loop, so answers flow only while that loop runs.
// Construction makes a certificate, hands it to the listener and starts listening; a client then
// needs both the address and the TLS settings given here. Each socket that completes its handshake
// has its bytes gathered until one whole request is present, which is recorded before its path
// decides the answer. Paths are looked up at that moment, so a test registers them before the
// client sends.
class LoopbackHttpsServer {
public:
    struct Request {
        QByteArray head;  // request line and headers
        QByteArray body;
    };

    // A failed certificate leaves the server not listening, with port 0 in its addresses, so a
    // test checks isValid first.
    LoopbackHttpsServer() {
        if (!dir_.isValid() || !makeCertificate()) return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate_);
        tls.setPrivateKey(key_);
        // Clients are not asked for a certificate of their own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(tls);
        // Counts handshakes as they begin, including those the client breaks off over the
        // certificate; connections can therefore exceed the number of requests.
        QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, &server_,
                         [this](QSslSocket*) { ++connections; });
        // Raised once a handshake has finished, so what accept takes is ready for decrypted reads.
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_,
                         [this] { accept(); });
        // The system chooses a free port, which url reports.
        listening_ = server_.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] bool isValid() const { return listening_ && !certificate_.isNull(); }

    // The address of a path on this server, with the given scheme.
    [[nodiscard]] QUrl url(const QString& path,
                           const QString& scheme = QStringLiteral("https")) const {
        QUrl address;
        address.setScheme(scheme);
        address.setHost(QStringLiteral("127.0.0.1"));
        address.setPort(server_.serverPort());
        address.setPath(path);
        return address;
    }

    // The system's TLS settings, trusting only this server's certificate.
    [[nodiscard]] QSslConfiguration clientTls() const {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The list is replaced, not extended, so certificates from the usual authorities fail
        // under these settings.
        tls.setCaCertificates({certificate_});
        return tls;
    }

    // A served path gets 200 whatever status holds, and a later body for the same path replaces
    // the earlier one.
    void serve(const QString& path, const QByteArray& body) { bodies_.insert(path, body); }
    // Holding a path that is also served leaves it unanswered, as the held set is checked first.
    void hold(const QString& path) { held_.insert(path); }
    [[nodiscard]] int requestCount() const { return static_cast<int>(requests.size()); }

    int status = 200;     // the answer to a path neither served nor held
    bool stalls = false;  // read requests, never answer
    int connections = 0;  // TLS connections begun
    QList<Request> requests;
    int closedBeforeAnswer = 0;  // connections the client closed while waiting

private:
    // Waits for openssl, so the constructor can block for up to 30 seconds. A missing program and
    // a non-zero exit both fail the running test with its error output.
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
        key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
        certificate_ = QSslCertificate(certFile.readAll());
        // Parsing reports failure through null objects, so both are checked before the server uses
        // them.
        return !key_.isNull() && !certificate_.isNull();
    }

    void accept() {
        // Takes each connection waiting in the queue, as several may be ready by the time this
        // runs.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Buffer and flag are shared because the handler outlives this loop and is copied into
            // the signal connection.
            auto buffer = std::make_shared<QByteArray>();
            auto answered = std::make_shared<bool>(false);
            const auto read = [this, socket, buffer, answered] {
                buffer->append(socket->readAll());
                // The flag is set once a request is complete, even if it is then held, so later
                // bytes can't record a second one.
                if (*answered) return;
                if (auto request = completeRequest(*buffer)) {
                    *answered = true;
                    requests.append(*request);
                    answer(*socket, pathOf(request->head));
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, read);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                // The flag is read when the socket closes, so a test keeps stalls set until the
                // client has gone; leaving a held path adds nothing by itself.
                if (stalls) ++closedBeforeAnswer;
                socket->deleteLater();
            });
            // Handles bytes that arrived before readyRead was connected, for which no new signal
            // would come.
            if (socket->bytesAvailable() > 0) read();
        }
    }

    // Called again with the whole buffer after each read, so a request split over several packets
    // is parsed from its start. A body announced as 10 bytes with 4 received gives nothing; with
    // 12 received, the body is the first 10.
    static std::optional<Request> completeRequest(const QByteArray& buffer) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return std::nullopt;
        Request request{buffer.left(headEnd), {}};
        qsizetype length = 0;
        for (const QByteArray& line : request.head.split('\n')) {
            // Header names ignore case, hence the lower-casing; a value that isn't a number reads
            // as 0, meaning no body.
            if (line.toLower().startsWith("content-length:")) {
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        if (buffer.size() - headEnd - 4 < length) return std::nullopt;
        request.body = buffer.mid(headEnd + 4, length);
        return request;
    }

    static QString pathOf(const QByteArray& head) {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        // The second word of the request line, undecoded: percent escapes and any query stay in,
        // and must match the registered path exactly. A line without a space gives an empty path.
        return requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    }

    void answer(QTcpSocket& socket, const QString& path) const {
        // Returns with the socket open, leaving it to the client to time out or close.
        if (stalls || held_.contains(path)) return;
        const bool served = bodies_.contains(path);
        const QByteArray body = served ? bodies_.value(path) : QByteArray("ok");
        // The length counts bytes, so the default "ok" is announced as 2. Connection: close tells
        // the client not to reuse the connection, which takes only one request.
        socket.write("HTTP/1.1 " + QByteArray::number(served ? 200 : status) +
                     " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Sends what is still queued before closing, so the body isn't cut off.
        socket.disconnectFromHost();
    }

    // Owns the folder with the key and certificate files and deletes it with the server.
    QTemporaryDir dir_;
    QSslKey key_;
    QSslCertificate certificate_;
    QSslServer server_;
    bool listening_ = false;
    QHash<QString, QByteArray> bodies_;
    QSet<QString> held_;
};

}  // namespace velmoran::testsupport
