// An HTTPS server on 127.0.0.1 for one test, with a certificate that `openssl` makes for it:
// it answers GET requests for the paths it was given, 404 for others, and never answers the
// paths it is told to hold. Clients trust it through clientTls().
#pragma once

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrl>

namespace velmoran::testsupport {

class LoopbackHttpsServer {
public:
    LoopbackHttpsServer() {
        if (!dir_.isValid() || !makeCertificate()) return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate_);
        tls.setPrivateKey(key_);
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_,
                         [this] { acceptAll(); });
        listening_ = server_.listen(QHostAddress::LocalHost);
    }

    bool isValid() const { return listening_ && !certificate_.isNull(); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // A client configuration that trusts this server's certificate only.
    QSslConfiguration clientTls() const {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({certificate_});
        return tls;
    }

    void serve(const QString& path, const QByteArray& body) { bodies_.insert(path, body); }
    void hold(const QString& path) { held_.insert(path); }
    int requestCount() const { return requests_; }

private:
    bool makeCertificate() {
        const QString key = dir_.filePath(QStringLiteral("key.pem"));
        const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) return false;
        QFile certFile(cert);
        QFile keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
        certificate_ = QSslCertificate(certFile.readAll(), QSsl::Pem);
        key_ = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        return !key_.isNull();
    }

    void acceptAll() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { answer(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0) answer(socket);
        }
    }

    void answer(QTcpSocket* socket) {
        QByteArray& buffer = partial_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.remove(0, end + 4);
        ++requests_;
        const QString path =
            requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
        if (held_.contains(path)) return;
        const bool found = bodies_.contains(path);
        const QByteArray body = bodies_.value(path);
        socket->write(
            (found ? QByteArray("HTTP/1.1 200 OK\r\n") : QByteArray("HTTP/1.1 404 Not Found\r\n")) +
            "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
            body);
        socket->disconnectFromHost();
    }

    QTemporaryDir dir_;
    QSslCertificate certificate_;
    QSslKey key_;
    QSslServer server_;
    bool listening_ = false;
    QHash<QString, QByteArray> bodies_;
    QSet<QString> held_;
    QHash<QTcpSocket*, QByteArray> partial_;
    int requests_ = 0;
};

}  // namespace velmoran::testsupport
