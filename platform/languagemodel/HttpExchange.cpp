/*
 * Carries out one HTTP/1.1 request over its own socket and reports one outcome through onFinished.
 * Arriving bytes gather in pending_, and parse moves through the stages from the head to a sized,
 * chunked or until-close body. Success, errors, the deadline and abort all pass through finish,
 * which runs its work once, closes the socket and schedules the object's deletion. Callers must
 * therefore not keep using the object after the outcome.
 */
#include "languagemodel/HttpExchange.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <utility>

namespace velmoran::platform {
namespace {

// What the socket takes from the system at a time: the most it holds beyond what was counted.
constexpr qint64 readChunk = 64 * 1024;
// A status line and headers past this, or a chunk's size line past the second, are no server's.
constexpr qsizetype maxHeadBytes = 64 * 1024;
constexpr qsizetype maxLineBytes = 1024;

HttpFailure failure(HttpFailure::Kind kind, const QString& detail = {}) { return {kind, detail}; }

// The value of the header `name` (lowercase) in a head's lines; empty when it has none.
QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name) {
    // Split at line feeds, the lines still end in a carriage return, which trimming removes. The
    // first match wins.
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray requestText(const HttpExchange::Request& request) {
    const QUrl& url = request.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() != -1) host += ':' + QByteArray::number(url.port());
    QByteArray text = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host +
                      "\r\nAccept: application/json\r\nConnection: close\r\n";
    if (request.method != "GET") {
        text += "Content-Type: application/json\r\nContent-Length: " +
                QByteArray::number(request.body.size()) + "\r\n";
    }
    return text + "\r\n" + request.body;
}

}  // namespace

HttpExchange::HttpExchange(const Request& request, std::chrono::milliseconds deadline, qint64 cap,
                           QObject* parent)
    : QObject(parent), cap_(cap) {
    const bool tls = request.url.scheme() == QLatin1String("https");
    socket_ = tls ? new QSslSocket(this) : new QTcpSocket(this);
    socket_->setProxy(QNetworkProxy::NoProxy);
    // A bounded buffer makes the system hold back further data until read has counted what came,
    // so a large answer cannot pile up in memory.
    socket_->setReadBufferSize(readChunk);
    // The text is built now and captured by value, because the request reference need not outlive
    // the constructor.
    const auto sendRequest = [this, text = requestText(request)] { socket_->write(text); };
    if (tls) {
        // Over TLS the request waits for the finished handshake; at connected the channel is not
        // yet encrypted.
        connect(static_cast<QSslSocket*>(socket_), &QSslSocket::encrypted, this, sendRequest);
    } else {
        connect(socket_, &QTcpSocket::connected, this, sendRequest);
    }
    connect(socket_, &QTcpSocket::readyRead, this, &HttpExchange::read);
    connect(socket_, &QTcpSocket::disconnected, this, &HttpExchange::closed);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A server's regular close also arrives as an error, though it may be the proper end of
        // the answer, so closed decides.
        if (error == QAbstractSocket::RemoteHostClosedError) return closed();
        finish(failure(HttpFailure::Kind::unreachable, socket_->errorString()));
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { finish(failure(HttpFailure::Kind::deadline)); });
    // Started once and not renewed by arriving data, it limits the whole exchange, connecting
    // included.
    deadline_.start(deadline);
    const auto port = static_cast<quint16>(request.url.port(tls ? 443 : 80));
    if (tls) {
        static_cast<QSslSocket*>(socket_)->connectToHostEncrypted(request.url.host(), port);
    } else {
        socket_->connectToHost(request.url.host(), port);
    }
}

HttpExchange::~HttpExchange() = default;

void HttpExchange::abort() {
    // Cleared first, so that finish still cleans up but nobody is told.
    onFinished = nullptr;
    finish(failure(HttpFailure::Kind::unreachable, QStringLiteral("aborted")));
}

void HttpExchange::read() {
    while (stage_ != Stage::done && socket_->bytesAvailable() > 0) {
        const QByteArray bytes = socket_->read(readChunk);
        pending_ += bytes;
        // While the head is incomplete nothing is counted; parseHead then sets the count to the
        // body bytes that came along. Afterwards everything counts, chunk size lines included.
        if (stage_ != Stage::head) taken_ += bytes.size();
        parse();
        if (stage_ != Stage::done && taken_ > cap_) finish(failure(HttpFailure::Kind::tooLarge));
    }
}

void HttpExchange::parse() {
    bool progressed = true;
    // One read may hold several parts, so steps repeat until one needs more bytes or the exchange
    // is done.
    while (progressed && stage_ != Stage::done)
        progressed = stage_ == Stage::head ? parseHead() : parseBody();
}

bool HttpExchange::parseHead() {
    const qsizetype end = pending_.indexOf("\r\n\r\n");
    if (end < 0) {
        if (pending_.size() > maxHeadBytes)
            finish(failure(HttpFailure::Kind::malformed, QStringLiteral("no HTTP answer")));
        return false;
    }
    const QList<QByteArray> lines = pending_.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.front().trimmed().split(' ');
    bool numeric = false;
    // "HTTP/1.1 200 OK" splits into three parts, the second giving 200.
    answer_.status = statusLine.size() > 1 ? statusLine[1].toInt(&numeric) : 0;
    if (!statusLine.front().startsWith("HTTP/1.") || !numeric) {
        finish(failure(HttpFailure::Kind::malformed, QStringLiteral("no HTTP answer")));
        return false;
    }
    pending_.remove(0, end + 4);
    // With a 300-byte head in the first 1000 bytes, 700 count towards the cap.
    taken_ = pending_.size();
    const QByteArray length = headerValue(lines, "content-length");
    // Chunked encoding is tested first and overrides a content length.
    if (headerValue(lines, "transfer-encoding").toLower().contains("chunked")) {
        stage_ = Stage::chunkSize;
    } else if (!length.isEmpty()) {
        remaining_ = length.toLongLong(&numeric);
        if (!numeric || remaining_ < 0) {
            finish(failure(HttpFailure::Kind::malformed, QStringLiteral("bad length")));
            return false;
        }
        // A declared length beyond the cap is refused before its body is read.
        if (remaining_ > cap_) {
            finish(failure(HttpFailure::Kind::tooLarge));
            return false;
        }
        stage_ = Stage::sized;
    } else {
        stage_ = Stage::untilClose;
    }
    // Even with nothing left pending the loop must go on: a length of 0 is completed by the next
    // parseBody step.
    return true;
}

bool HttpExchange::parseBody() {
    switch (stage_) {
        case Stage::untilClose:
            // No length is known here, so the body grows until closed ends it.
            answer_.body += std::exchange(pending_, {});
            return false;
        case Stage::sized:
        case Stage::chunkData: {
            // Takes no more than the part still owed: with 5 remaining and "hello\r\n" pending,
            // the line end stays for chunkEnd.
            const qint64 part = std::min<qint64>(remaining_, pending_.size());
            answer_.body += pending_.left(part);
            pending_.remove(0, part);
            remaining_ -= part;
            if (remaining_ > 0) return false;
            if (stage_ == Stage::sized) {
                finish(std::move(answer_));
                return false;
            }
            stage_ = Stage::chunkEnd;
            return true;
        }
        case Stage::chunkEnd:
            // The two bytes may arrive in separate reads, so a lone one waits.
            if (pending_.size() < 2) return false;
            if (!pending_.startsWith("\r\n")) {
                finish(failure(HttpFailure::Kind::malformed, QStringLiteral("bad chunk")));
                return false;
            }
            pending_.remove(0, 2);
            stage_ = Stage::chunkSize;
            return true;
        case Stage::chunkSize:
            return parseChunkSize();
        case Stage::trailer: {
            QByteArray line;
            if (!parseLine(line)) return false;
            // Trailer lines are read and discarded; the empty one completes the answer.
            if (line.isEmpty()) finish(std::move(answer_));
            return stage_ != Stage::done;
        }
        default:
            return false;
    }
}

bool HttpExchange::parseChunkSize() {
    QByteArray line;
    if (!parseLine(line)) return false;
    bool numeric = false;
    const qsizetype extension = line.indexOf(';');
    // Sizes are hexadecimal and may carry an extension: "1a;x=1" gives 26.
    remaining_ = (extension < 0 ? line : line.left(extension)).trimmed().toLongLong(&numeric, 16);
    if (!numeric || remaining_ < 0) {
        finish(failure(HttpFailure::Kind::malformed, QStringLiteral("bad chunk")));
        return false;
    }
    // A chunk of size 0 ends the body: "5\r\nhello\r\n0\r\n\r\n" yields "hello".
    stage_ = remaining_ == 0 ? Stage::trailer : Stage::chunkData;
    return true;
}

// Takes one CRLF-ended line off what is pending; false while it has not come whole.
bool HttpExchange::parseLine(QByteArray& line) {
    const qsizetype end = pending_.indexOf("\r\n");
    if (end < 0) {
        if (pending_.size() > maxLineBytes)
            finish(failure(HttpFailure::Kind::malformed, QStringLiteral("bad chunk")));
        return false;
    }
    line = pending_.left(end);
    pending_.remove(0, end + 2);
    return true;
}

void HttpExchange::closed() {
    // Bytes may still be buffered when the connection ends, and they may complete the answer.
    read();
    if (stage_ == Stage::done) return;
    if (stage_ == Stage::untilClose) return finish(std::move(answer_));
    // In any other stage the close cut the answer short, so the partial body is not delivered.
    finish(failure(HttpFailure::Kind::unreachable, QStringLiteral("connection closed")));
}

void HttpExchange::finish(HttpOutcome outcome) {
    if (stage_ == Stage::done) return;
    stage_ = Stage::done;
    deadline_.stop();
    // Disconnected before the abort, whose own signals would otherwise call back into closed.
    socket_->disconnect(this);
    socket_->abort();
    pending_.clear();
    deleteLater();
    // The callback is moved out and run last, when the state is settled; deleteLater keeps the
    // object alive until control returns to the event loop.
    if (const auto done = std::exchange(onFinished, nullptr)) done(std::move(outcome));
}

}  // namespace velmoran::platform
