// A language model served on this machine through the OpenAI-compatible chat API: where it
// is, whether it answers, and one chat request at a time per call.
//
//     LocalModelServer server(ModelServerSettings::read(defaults, environment));
//     server.probe();                          // GET /v1/models; availability() then answers
//     ChatCall call = server.chat({instructions, prompt}, [](auto reply) { ... });
//     call.cancel();                           // aborts; the completion never runs
//
// Typed text must never leave the machine: an address whose host is not a loopback address
// is refused before anything is sent, "localhost" is asked at 127.0.0.1 whatever the name
// resolves to, redirects are not followed and no proxy is used. Every request has a total
// deadline and every answer a size cap, counted as the answer comes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "languagemodel/HttpExchange.h"
#include "result/Result.h"

namespace velmoran::platform {

class UserDefaults;

// Where the server is and which of its models answers.
struct ModelServerSettings {
    QUrl baseURL;   // the server's root, e.g. http://127.0.0.1:8080; empty: none configured
    QString model;  // empty: the first model the server lists

    // The environment's VELMORAN_MODEL_URL and VELMORAN_MODEL_NAME win over the preferences'
    // "VelmoranModelURL" and "VelmoranModelName".
    static ModelServerSettings read(const UserDefaults& preferences,
                                    const QProcessEnvironment& environment);
};

// Why a request or the server failed. Its text starts with the name, so that the first word
// names the kind: "httpStatus(503)", "unreachable(Connection refused)".
struct ModelServerError {
    QString name;  // notConfigured, notLoopback, notChecked, unreachable, httpStatus,
                   // malformedReply
    QString detail;

    [[nodiscard]] QString description() const;
    friend bool operator==(const ModelServerError&, const ModelServerError&) = default;
};

// What the last probe found; none means the server answered.
struct ServerAvailability {
    std::optional<ModelServerError> reason;
    [[nodiscard]] bool isAvailable() const { return !reason.has_value(); }
};

struct ChatRequest {
    QString instructions;  // the system message
    QString prompt;        // the user's message
    // The shape the reply must take, as the JSON text of a JSON schema, sent as the response
    // format and told to the model in a second system message. Its key order is kept: the
    // model writes the properties in that order.
    std::optional<QByteArray> schema;
    QString schemaName;
    std::optional<int> maxTokens;  // none: the server's own limit
};

// One chat request in flight; copies share it. Cancelling aborts the request, and its
// completion does not run.
class ChatCall {
public:
    ChatCall() = default;
    void cancel() const;
    [[nodiscard]] bool isRunning() const;

private:
    friend class LocalModelServer;
    struct State {
        QPointer<HttpExchange> exchange;
        bool cancelled = false;
    };
    std::shared_ptr<State> state_;
};

// Main thread only.
class LocalModelServer final : public QObject {
    Q_OBJECT

public:
    using Reply = Result<QString, ModelServerError>;  // the assistant's message text

    explicit LocalModelServer(ModelServerSettings settings, QObject* parent = nullptr);
    ~LocalModelServer() override;

    // Answers at once: a refused address, else what the last probe found ("notChecked"
    // before the first one).
    [[nodiscard]] ServerAvailability availability() const;
    // Asks the server for its models; `done` runs when the answer is known.
    void probe(std::function<void()> done = {});
    // Temperature 0, no streaming. A transport failure also marks the server unreachable and
    // probes it again.
    ChatCall chat(const ChatRequest& request, std::function<void(Reply)> done);

private:
    [[nodiscard]] std::optional<ModelServerError> refusal() const;
    [[nodiscard]] QUrl endpoint(const QString& path) const;
    void probeFinished(const HttpOutcome& outcome);
    Reply chatReply(const HttpOutcome& outcome);

    ModelServerSettings settings_;
    std::optional<ModelServerError> lastProbe_ = ModelServerError{"notChecked", {}};
    QString listedModel_;  // the first model of the last successful probe
    QPointer<HttpExchange> probing_;
    std::vector<std::function<void()>> probeWaiters_;
};

}  // namespace velmoran::platform
