#include "languagemodel/LocalModelServer.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <utility>

#include "defaults/UserDefaults.h"

namespace velmoran::platform {
namespace {

// Every request ends by these deadlines, however slowly the server answers: the probe's is
// short, a chat's leaves room for a model that loads first.
constexpr std::chrono::milliseconds probeDeadline{3000};
constexpr std::chrono::milliseconds chatDeadline{60000};
// A model list or a chat answer is a few kilobytes; an answer past this is no model server's.
constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;
// Why the client cut a reply short, on the reply.
constexpr char cutProperty[] = "velmoranCut";

bool isLocalhost(const QString& host) {
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool isLoopbackHost(const QString& host) {
    if (isLocalhost(host)) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// What a reply has answered so far. It is read as it comes, so its size is known whatever
// Qt reports: the progress signal is throttled, and Qt's own read buffer may stop short of
// its limit, so neither shows reliably when an answer passes the cap.
using Answer = std::shared_ptr<QByteArray>;

// The reply ends at the deadline, and as soon as its answer is known to pass the cap: by its
// announced length when the headers come, else by what has come. It never holds more than
// the cap and one read.
Answer bound(QNetworkReply* reply, std::chrono::milliseconds deadline) {
    const auto cut = [reply](const char* why) {
        if (!reply->property(cutProperty).isValid()) reply->setProperty(cutProperty, why);
        reply->abort();
    };
    auto answer = std::make_shared<QByteArray>();
    reply->setReadBufferSize(maxAnswerBytes + 1);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [cut] { cut("deadline"); });
    timer->start(deadline);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cut] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxAnswerBytes) cut("size");
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, cut, answer] {
        answer->append(reply->readAll());
        if (answer->size() > maxAnswerBytes) {
            answer->clear();
            cut("size");
        }
    });
    return answer;
}

// The whole answer of a finished reply: what was read as it came and what is left.
QByteArray wholeAnswer(QNetworkReply* reply, const Answer& answer) {
    answer->append(reply->readAll());
    if (answer->size() > maxAnswerBytes && !reply->property(cutProperty).isValid()) {
        reply->setProperty(cutProperty, "size");
    }
    return std::exchange(*answer, {});
}

QNetworkRequest jsonRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A redirect could lead the typed text off this machine.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return request;
}

// The HTTP status or transport failure of a finished reply; none for a 2xx answer.
std::optional<ModelServerError> replyError(QNetworkReply* reply) {
    const QVariant cut = reply->property(cutProperty);
    if (cut.toString() == QLatin1String("size"))
        return ModelServerError{"malformedReply", QStringLiteral("answer too large")};
    if (cut.isValid()) return ModelServerError{"unreachable", QStringLiteral("no answer in time")};
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) return ModelServerError{"httpStatus", QString::number(code)};
        return std::nullopt;
    }
    if (reply->error() == QNetworkReply::NoError) return std::nullopt;
    return ModelServerError{"unreachable", reply->errorString()};
}

QJsonObject message(const char* role, const QString& content) {
    return {{QStringLiteral("role"), QLatin1String(role)}, {QStringLiteral("content"), content}};
}

QByteArray chatBody(const ChatRequest& request, const QString& model) {
    // Stands for the schema while the body is written: QJsonObject would sort its keys.
    static const QString schemaMark = QStringLiteral("\x01schema\x01");
    QJsonArray messages{message("system", request.instructions)};
    QJsonObject body{{QStringLiteral("temperature"), 0}, {QStringLiteral("stream"), false}};
    if (!model.isEmpty()) body.insert(QStringLiteral("model"), model);
    if (request.schema) {
        messages.append(message("system", QStringLiteral("Answer with JSON of this schema: ") +
                                              QString::fromUtf8(*request.schema)));
        body.insert(QStringLiteral("response_format"),
                    QJsonObject{{QStringLiteral("type"), QStringLiteral("json_schema")},
                                {QStringLiteral("json_schema"),
                                 QJsonObject{{QStringLiteral("name"), request.schemaName},
                                             {QStringLiteral("strict"), true},
                                             {QStringLiteral("schema"), schemaMark}}}});
    }
    messages.append(message("user", request.prompt));
    body.insert(QStringLiteral("messages"), messages);
    if (request.maxTokens) body.insert(QStringLiteral("max_tokens"), *request.maxTokens);
    QByteArray text = QJsonDocument(body).toJson(QJsonDocument::Compact);
    if (request.schema) text.replace(QByteArray(R"("\u0001schema\u0001")"), *request.schema);
    return text;
}

}  // namespace

ModelServerSettings ModelServerSettings::read(const UserDefaults& preferences,
                                              const QProcessEnvironment& environment) {
    const auto pick = [&](const char* variable, const char* key) {
        const QString fromEnvironment = environment.value(QLatin1String(variable)).trimmed();
        if (!fromEnvironment.isEmpty()) return fromEnvironment;
        return preferences.string(QLatin1String(key)).value_or(QString()).trimmed();
    };
    const QString url = pick("VELMORAN_MODEL_URL", "VelmoranModelURL");
    return {url.isEmpty() ? QUrl() : QUrl(url, QUrl::StrictMode),
            pick("VELMORAN_MODEL_NAME", "VelmoranModelName")};
}

QString ModelServerError::description() const {
    return detail.isEmpty() ? name : name + QLatin1Char('(') + detail + QLatin1Char(')');
}

void ChatCall::cancel() const {
    if (!state_ || state_->cancelled) return;
    state_->cancelled = true;
    if (QNetworkReply* reply = state_->reply) reply->abort();
}

bool ChatCall::isRunning() const { return state_ && !state_->cancelled && state_->reply; }

LocalModelServer::LocalModelServer(ModelServerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), network_(new QNetworkAccessManager(this)) {
    network_->setProxy(QNetworkProxy::NoProxy);
}

LocalModelServer::~LocalModelServer() = default;

std::optional<ModelServerError> LocalModelServer::refusal() const {
    const QUrl& url = settings_.baseURL;
    if (url.isEmpty()) return ModelServerError{"notConfigured", {}};
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || !isLoopbackHost(url.host()))
        return ModelServerError{"notLoopback", {}};
    return std::nullopt;
}

QUrl LocalModelServer::endpoint(const QString& path) const {
    QUrl url = settings_.baseURL;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    url.setPath(base + path);
    // Asked by its address: the name could be mapped anywhere (/etc/hosts).
    if (isLocalhost(url.host())) url.setHost(QStringLiteral("127.0.0.1"));
    return url;
}

ServerAvailability LocalModelServer::availability() const {
    if (auto refused = refusal()) return {refused};
    return {lastProbe_};
}

void LocalModelServer::probe(std::function<void()> done) {
    if (done) probeWaiters_.push_back(std::move(done));
    if (probing_) return;  // the running probe answers every waiter
    if (refusal()) {
        for (const auto& waiter : std::exchange(probeWaiters_, {})) waiter();
        return;
    }
    QNetworkReply* reply = network_->get(jsonRequest(endpoint(QStringLiteral("/v1/models"))));
    const Answer answer = bound(reply, probeDeadline);
    probing_ = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, answer] { probeFinished(reply, wholeAnswer(reply, answer)); });
}

void LocalModelServer::probeFinished(QNetworkReply* reply, const QByteArray& answer) {
    reply->deleteLater();
    probing_ = nullptr;
    lastProbe_ = replyError(reply);
    if (!lastProbe_) {
        const QJsonDocument models = QJsonDocument::fromJson(answer);
        const QJsonValue data = models.object().value(QStringLiteral("data"));
        if (!data.isArray()) {
            lastProbe_ = ModelServerError{"malformedReply", QStringLiteral("no model list")};
        } else {
            listedModel_ = data.toArray().at(0).toObject().value(QStringLiteral("id")).toString();
        }
    }
    for (const auto& waiter : std::exchange(probeWaiters_, {})) waiter();
}

ChatCall LocalModelServer::chat(const ChatRequest& request, std::function<void(Reply)> done) {
    ChatCall call;
    call.state_ = std::make_shared<ChatCall::State>();
    if (auto refused = refusal()) {
        done(*refused);
        return call;
    }
    const QString model = settings_.model.isEmpty() ? listedModel_ : settings_.model;
    QNetworkReply* reply = network_->post(
        jsonRequest(endpoint(QStringLiteral("/v1/chat/completions"))), chatBody(request, model));
    const Answer answer = bound(reply, chatDeadline);
    call.state_->reply = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, answer, state = call.state_, done = std::move(done)] {
                reply->deleteLater();
                if (state->cancelled) return;
                state->reply = nullptr;
                done(chatReply(reply, wholeAnswer(reply, answer)));
            });
    return call;
}

LocalModelServer::Reply LocalModelServer::chatReply(QNetworkReply* reply,
                                                    const QByteArray& answer) {
    if (auto error = replyError(reply)) {
        if (error->name == QLatin1String("unreachable")) {
            lastProbe_ = error;
            probe();
        }
        return *error;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    const QJsonValue content = document.object()
                                   .value(QStringLiteral("choices"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("message"))
                                   .toObject()
                                   .value(QStringLiteral("content"));
    if (parseError.error != QJsonParseError::NoError)
        return ModelServerError{"malformedReply", parseError.errorString()};
    if (!content.isString())
        return ModelServerError{"malformedReply", QStringLiteral("no message text")};
    return content.toString();
}

}  // namespace velmoran::platform
