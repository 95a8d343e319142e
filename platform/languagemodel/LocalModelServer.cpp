/*
 * Talks to a chat-completions server on the loopback interface: the configured address is checked,
 * each request travels in an HttpExchange of its own, and the outcome becomes a value or a named
 * error. availability(), probe() and chat() ask refusal() first, so a refused address creates no
 * exchange. A probe leaves its result in lastProbe_ and the first listed model in listedModel_,
 * which chat() falls back on when the settings name no model, so probe first in that case. A chat
 * that cannot reach the server overwrites lastProbe_ and asks for a new probe.
 */
#include "languagemodel/LocalModelServer.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <memory>
#include <utility>

#include "defaults/UserDefaults.h"
#include "languagemodel/HttpExchange.h"

namespace velmoran::platform {
namespace {

// Every request ends by these deadlines, however slowly the server answers: the probe's is
// short, a chat's leaves room for a model that loads first.
constexpr std::chrono::milliseconds probeDeadline{3000};
constexpr std::chrono::milliseconds chatDeadline{60000};
// A model list or a chat answer is a few kilobytes; an answer past this is no model server's.
constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;

bool isLocalhost(const QString& host) {
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool isLoopbackHost(const QString& host) {
    if (isLocalhost(host)) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Why an answer is no answer: how the exchange failed, or its status when that is not 2xx.
std::optional<ModelServerError> answerError(const HttpOutcome& outcome) {
    if (!outcome.ok()) {
        const HttpFailure& failure = outcome.error();
        switch (failure.kind) {
            case HttpFailure::Kind::tooLarge:
                return ModelServerError{"malformedReply", QStringLiteral("answer too large")};
            case HttpFailure::Kind::deadline:
                return ModelServerError{"unreachable", QStringLiteral("no answer in time")};
            case HttpFailure::Kind::malformed:
                return ModelServerError{"malformedReply", failure.detail};
            case HttpFailure::Kind::unreachable:
                return ModelServerError{"unreachable", failure.detail};
        }
    }
    // Each failure kind has returned above, so value() may be read here.
    const int code = outcome.value().status;
    if (code < 200 || code > 299) return ModelServerError{"httpStatus", QString::number(code)};
    return std::nullopt;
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
    // Inserting copies the array, so this has to follow the last append. The order is
    // instructions, the schema message if there is one, then the prompt.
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
    // Strict parsing leaves a malformed address invalid instead of repairing it, and refusal()
    // tests for that.
    const QString url = pick("VELMORAN_MODEL_URL", "VelmoranModelURL");
    return {url.isEmpty() ? QUrl() : QUrl(url, QUrl::StrictMode),
            pick("VELMORAN_MODEL_NAME", "VelmoranModelName")};
}

QString ModelServerError::description() const {
    return detail.isEmpty() ? name : name + QLatin1Char('(') + detail + QLatin1Char(')');
}

// Copies share state_, so cancelling one cancels them all. The flag is set before the abort, so
// isRunning() is already false while abort() runs. Once the call has finished, only the flag
// changes.
void ChatCall::cancel() const {
    if (!state_ || state_->cancelled) return;
    state_->cancelled = true;
    if (HttpExchange* exchange = state_->exchange) exchange->abort();
}

bool ChatCall::isRunning() const { return state_ && !state_->cancelled && state_->exchange; }

LocalModelServer::LocalModelServer(ModelServerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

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
    // Trailing slashes go so that the join has exactly one: "/api/" and "/v1/models" give
    // "/api/v1/models", and a bare "/" gives "/v1/models".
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
        // The list is emptied before the waiters run, so one that calls probe() again adds to a
        // new list and not to the one being walked. In this branch they run before probe()
        // returns.
        for (const auto& waiter : std::exchange(probeWaiters_, {})) waiter();
        return;
    }
    auto* exchange = new HttpExchange({"GET", endpoint(QStringLiteral("/v1/models")), {}},
                                      probeDeadline, maxAnswerBytes, this);
    probing_ = exchange;
    exchange->onFinished = [this](const HttpOutcome& outcome) { probeFinished(outcome); };
}

void LocalModelServer::probeFinished(const HttpOutcome& outcome) {
    // Cleared before the waiters run, so a waiter that calls probe() starts a new request instead
    // of joining this finished one.
    probing_ = nullptr;
    lastProbe_ = answerError(outcome);
    if (!lastProbe_) {
        const QJsonDocument models = QJsonDocument::fromJson(outcome.value().body);
        const QJsonValue data = models.object().value(QStringLiteral("data"));
        if (!data.isArray()) {
            lastProbe_ = ModelServerError{"malformedReply", QStringLiteral("no model list")};
        } else {
            // An empty list still counts as a server that answers: at(0) is then undefined and
            // listedModel_ becomes empty. A failed probe leaves the earlier name in place.
            listedModel_ = data.toArray().at(0).toObject().value(QStringLiteral("id")).toString();
        }
    }
    for (const auto& waiter : std::exchange(probeWaiters_, {})) waiter();
}

ChatCall LocalModelServer::chat(const ChatRequest& request, std::function<void(Reply)> done) {
    ChatCall call;
    call.state_ = std::make_shared<ChatCall::State>();
    if (auto refused = refusal()) {
        // Runs before chat() returns, so the caller does not hold the ChatCall yet.
        done(*refused);
        return call;
    }
    const QString model = settings_.model.isEmpty() ? listedModel_ : settings_.model;
    auto* exchange = new HttpExchange(
        {"POST", endpoint(QStringLiteral("/v1/chat/completions")), chatBody(request, model)},
        chatDeadline, maxAnswerBytes, this);
    call.state_->exchange = exchange;
    exchange->onFinished = [this, state = call.state_,
                            done = std::move(done)](const HttpOutcome& outcome) {
        if (state->cancelled) return;
        // Cleared first, so isRunning() is false inside done. chatReply() also runs before done,
        // so availability() asked there already reflects a lost server.
        state->exchange = nullptr;
        done(chatReply(outcome));
    };
    return call;
}

LocalModelServer::Reply LocalModelServer::chatReply(const HttpOutcome& outcome) {
    if (auto error = answerError(outcome)) {
        // A missed deadline carries this name too, while a 503 or a malformed answer leaves
        // lastProbe_ alone. If a probe is already running, its result replaces the one set here.
        if (error->name == QLatin1String("unreachable")) {
            lastProbe_ = error;
            probe();
        }
        return *error;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.value().body, &parseError);
    const QJsonValue content = document.object()
                                   .value(QStringLiteral("choices"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("message"))
                                   .toObject()
                                   .value(QStringLiteral("content"));
    // The lookup above yields undefined for missing parts, so broken JSON has to be told apart
    // before the type test. An empty string passes as a reply; a null content does not.
    if (parseError.error != QJsonParseError::NoError)
        return ModelServerError{"malformedReply", parseError.errorString()};
    if (!content.isString())
        return ModelServerError{"malformedReply", QStringLiteral("no message text")};
    return content.toString();
}

}  // namespace velmoran::platform
