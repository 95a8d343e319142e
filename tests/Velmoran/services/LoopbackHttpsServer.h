// An HTTPS server on the loopback address, with a certificate that `openssl` makes for it,
// that answers every request with a chosen status, or never answers. Clients trust it through
// `clientTls()`.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrl>

namespace velmoran::testsupport {

// The constructor makes the certificate and starts listening; from then on each connection is
// served through signals, so the event loop has to run for a request to be read or answered. Tests
// set status and stalls beforehand, since both are looked up when a request is complete, and read
// the counters afterwards.
class LoopbackHttpsServer {
public:
    struct Request {
        QByteArray head;  // request line and headers
        QByteArray body;
    };

    LoopbackHttpsServer() {
        // Without a certificate the server never listens and isListening() stays false, so a test
        // should check that before asking for an address.
        if (!makeCertificate()) return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate_);
        tls.setPrivateKey(key_);
        // Clients are not asked for a certificate of their own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(tls);
        // This counts when a handshake begins, so a client that then refuses the certificate is
        // counted too, although it never gets as far as a request.
        QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, &server_,
                         [this](QSslSocket*) { ++connections; });
        // For a QSslServer this signal comes once the handshake is done, so accept() gets sockets
        // that are already encrypted.
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_,
                         [this] { accept(); });
        // No port is given, so the system picks a free one. url() reads it back, which makes its
        // result useful only while the server listens.
        listening_ = server_.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] bool isListening() const { return listening_; }

    // The address of a path on this server, with the given scheme.
    [[nodiscard]] QUrl url(const QString& path,
                           const QString& scheme = QStringLiteral("https")) const {
        QUrl address;
        address.setScheme(scheme);
        // The address is written as an IP because the certificate names exactly this IP; a host
        // name would not match it.
        address.setHost(QStringLiteral("127.0.0.1"));
        address.setPort(server_.serverPort());
        address.setPath(path);
        return address;
    }

    // The system's TLS settings, trusting only this server's certificate.
    [[nodiscard]] QSslConfiguration clientTls() const {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // This replaces the list of authorities instead of adding to it, so certificates signed by
        // the usual ones are refused.
        tls.setCaCertificates({certificate_});
        return tls;
    }

    int status = 200;
    bool stalls = false;  // read requests, never answer
    int connections = 0;  // TLS connections begun
    QList<Request> requests;
    // Counted when a socket disconnects, and only if stalls is on at that moment.
    int closedBeforeAnswer = 0;  // connections the client closed while waiting

private:
    bool makeCertificate() {
        const QString key = dir_.filePath(QStringLiteral("key.pem"));
        const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        // The key is written without a passphrase so that it can be loaded directly, and the IP
        // goes into the alternative names, where clients look for it.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // The wait also fails when the program cannot be started. The failure is recorded on the
        // running test without ending it, and the caller sees false.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl: " << openssl.readAllStandardError().toStdString();
            return false;
        }
        QFile keyFile(key);
        QFile certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) return false;
        // The algorithm has to be named here and must match the elliptic curve key requested
        // above, or the key loads as null.
        key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
        certificate_ = QSslCertificate(certFile.readAll());
        return !key_.isNull() && !certificate_.isNull();
    }

    void accept() {
        // The loop empties the queue, so connections that became ready together are all taken.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Each connection has its own buffer, shared with the handlers and kept alive by them,
            // because a request may arrive in several reads.
            auto buffer = std::make_shared<QByteArray>();
            auto answered = std::make_shared<bool>(false);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (auto request = completeRequest(*buffer)) {
                    requests.append(*request);
                    if (!stalls) answer(*socket);
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, buffer] {
                if (stalls) ++closedBeforeAnswer;
                socket->deleteLater();
            });
        }
    }

    // Gives nothing until the whole request is there, so it can be tried after each read. With the
    // head ending at byte 100 and a content length of 5, it waits for 109 bytes: the head, the
    // four bytes of the blank line and the body.
    static std::optional<Request> completeRequest(const QByteArray& buffer) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return std::nullopt;
        Request request{buffer.left(headEnd), {}};
        qsizetype length = 0;
        for (const QByteArray& line : request.head.split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                // The header name with its colon is 15 characters long. Trimming also removes the
                // carriage return that splitting on the newline leaves behind. Without this header
                // the length stays 0 and the body is empty.
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        if (buffer.size() - headEnd - 4 < length) return std::nullopt;
        request.body = buffer.mid(headEnd + 4, length);
        return request;
    }

    void answer(QTcpSocket& socket) const {
        // The length of 2 is that of the fixed body and has to change with it.
        socket.write("HTTP/1.1 " + QByteArray::number(status) +
                     " Status\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
                     "Connection: close\r\n\r\nok");
        // Closing this way first sends what is still waiting to be written, so the client gets the
        // full answer.
        socket.disconnectFromHost();
    }

    // The folder and the two files in it are removed with the server object; the key and
    // certificate have been read into memory by then.
    QTemporaryDir dir_;
    QSslKey key_;
    QSslCertificate certificate_;
    QSslServer server_;
    bool listening_ = false;
};

}  // namespace velmoran::testsupport
