/*
 * Asks the local model server to split a line into intent, title, date text and location, and
 * reads the JSON reply back into a `ModelOutput` or a short error name. `segmentInput` starts the
 * model's request through `raceModelCall`, which sets it against a timeout. A prewarm sends the
 * instructions ahead with an empty text and leaves a session behind; the next request uses that
 * session up. `lock_` guards the prepared session and the session count, which callers may read at
 * any time, while the warm-up call is left to the main thread.
 */
#include "input/SegmentModel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "languagemodel/LocalModelServer.h"

namespace velmoran {
namespace {

// The schema "VelmoranSegments": the intent as one of three words, then title, date text and
// location, all required.
constexpr char segmentsSchema[] =
    R"({"title":"VelmoranSegments","type":"object","properties":{)"
    R"("intent":{"title":"Intent","type":"string","enum":["add","search","unknown"]},)"
    R"("title":{"type":"string"},"dateText":{"type":"string"},"location":{"type":"string"}},)"
    R"("required":["intent","title","dateText","location"],"additionalProperties":false})";

SegmentModelError modelError(const platform::ModelServerError& error) {
    return {shortErrorName(error.description())};
}

}  // namespace

QString ModelAvailability::text() const {
    if (!unavailableReason) return QStringLiteral("available");
    return QStringLiteral("unavailable(\"") + *unavailableReason + QStringLiteral("\")");
}

// "timedOut: no reply" gives "timedOut"; a text with none of the three separators is returned
// whole, and one that begins with a separator gives an empty name.
QString shortErrorName(const QString& description) {
    qsizetype end = 0;
    while (end < description.size()) {
        const QChar c = description.at(end);
        if (c == QLatin1Char('(') || c == QLatin1Char(' ') || c == QLatin1Char(':')) break;
        ++end;
    }
    return description.left(end);
}

const QString& segmentInstructions() {
    static const QString text = QString::fromUtf8(
        R"text(너는 캘린더 앱 입력창에 들어온 한국어 한 줄을 세 부분으로 나눈다. 날짜를 계산하지 않는다.
- intent: 새 일정을 적어 두려는 말이면 add. 일정이 있는지 묻거나 보여 달라는 말
  (뭐 있어, 언제야, 있나, 알려줘, 비어?, ?로 끝남)이면 search. 일정과 상관없는 말이면 unknown.
- title: 일정 이름. 날짜·요일·시각·반복·길이 표현과 명령어(잡아줘, 넣어놔, 추가, 알려줘)만 빼고
  나머지 낱말(장소 포함)은 원문 그대로 둔다. search면 찾는 대상 낱말, 없으면 빈 문자열.
- dateText: 날짜·요일·시각·반복·길이 표현만. 제목 낱말은 넣지 않는다.

예시
입력: 다음 주 목요일 오전 10시 반 거래처 방문 잡아줘
→ intent: add, title: 거래처 방문, dateText: 다음 주 목요일 오전 10시 반
입력: 매주 화목 아침 7시 수영
→ intent: add, title: 수영, dateText: 매주 화목 아침 7시
입력: 다음 달 3일부터 5일까지 부산 출장
→ intent: add, title: 부산 출장, dateText: 다음 달 3일부터 5일까지
입력: 모레 저녁 6시 시청역에서 동창 모임
→ intent: add, title: 시청역에서 동창 모임, dateText: 모레 저녁 6시
입력: 금욜 뭐 있지
→ intent: search, title: , dateText: 금욜
입력: 미용실 언제 가더라?
→ intent: search, title: 미용실, dateText:
입력: 고마워
→ intent: unknown, title: , dateText:
- location: 장소가 있으면 입력에 적힌 장소 글자만(조사는 뗀다). 없으면 빈 문자열.)text");
    return text;
}

// `text` is copied into the starter but `model` is held by reference, so the model must still be
// alive when the starter runs.
ModelCall segmentInput(SegmentModel& model, const QString& text, std::chrono::milliseconds timeout,
                       Scheduler& scheduler, ModelCompletion<ModelOutput> done) {
    return raceModelCall<ModelOutput>(
        scheduler, timeout,
        [&model, text](ModelCompletion<ModelOutput> finish) {
            return model.respondWithSegments(text, std::move(finish));
        },
        std::move(done));
}

ModelAvailability localModelAvailability(const platform::LocalModelServer& server) {
    const platform::ServerAvailability availability = server.availability();
    if (availability.isAvailable()) return ModelAvailability::available();
    // An unavailable server must carry a reason, since it is dereferenced here without a check.
    return ModelAvailability::unavailable(availability.reason->description());
}

ModelAvailability LocalSegmentModel::modelAvailability() const {
    return localModelAvailability(server_);
}

void LocalSegmentModel::refreshAvailability(std::function<void()> done) {
    server_.probe(std::move(done));
}

// Call with `lock_` held, as the count is changed here. Numbers start at 1, so the latest number
// equals the count of sessions made.
LocalSegmentModel::Session LocalSegmentModel::makeSession() { return {++sessionsMade_}; }

// Returns before a session is numbered when the server is known to be unavailable, so
// `sessionsMade` does not grow. Prewarming twice without a request between makes two sessions and
// keeps the second.
void LocalSegmentModel::prewarm() {
    if (!modelAvailability().isAvailable()) return;
    Session session;
    {
        const std::lock_guard guard(lock_);
        session = makeSession();
    }
    // One token is enough for the server to read the instructions in.
    platform::ChatRequest request{segmentInstructions(), QString(), std::nullopt, QString(), 1};
    // Its answer is not waited for: an earlier one still on its way is given up.
    warmUp_.cancel();
    warmUp_ = server_.chat(request, [](const platform::LocalModelServer::Reply&) {});
    const std::lock_guard guard(lock_);
    // Set only after the warm-up has been handed to the server, in a second short lock, so that
    // `lock_` is not held across the call to `chat`.
    prepared_ = session;
}

ModelCall LocalSegmentModel::respondWithSegments(const QString& text,
                                                 ModelCompletion<ModelOutput> done) {
    {
        // A prepared session serves exactly one request; later ones make their own.
        const std::lock_guard guard(lock_);
        // The exchange reads and clears `prepared_` in one step under the lock, so two requests
        // cannot take the same session. After one prewarm the first request leaves the count at 1,
        // and the second finds nothing prepared and raises it to 2.
        if (!std::exchange(prepared_, std::nullopt)) makeSession();
    }
    platform::ChatRequest request{segmentInstructions(), text, QByteArray(segmentsSchema),
                                  QStringLiteral("VelmoranSegments"), std::nullopt};
    // The callback captures `done` but not `this`, and decoding is static, so a reply does not
    // touch this object. The returned `ModelCall` holds its own copy of the chat call for
    // cancelling.
    const platform::ChatCall call =
        server_.chat(request, [done = std::move(done)](platform::LocalModelServer::Reply reply) {
            if (!reply.ok()) return done(modelError(reply.error()));
            done(decodeSegments(reply.value()));
        });
    return ModelCall([call] { call.cancel(); });
}

std::optional<LocalSegmentModel::Session> LocalSegmentModel::preparedSession() const {
    const std::lock_guard guard(lock_);
    return prepared_;
}

int LocalSegmentModel::sessionsMade() const {
    const std::lock_guard guard(lock_);
    return sessionsMade_;
}

// Checks run in order and the first failure names the error: text that is not a JSON object is
// "malformedReply", then intent, title and date text are tested. `{"intent":"plan"}` therefore
// gives "badIntent", although its title is missing too. Location alone may be absent, which leaves
// it empty in the output; further properties are ignored.
ModelResult<ModelOutput> LocalSegmentModel::decodeSegments(const QString& reply) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return SegmentModelError{QStringLiteral("malformedReply")};
    const QJsonObject content = document.object();
    // A value of another type, such as null or a number, counts as missing. An empty string is a
    // value and passes, which a search without a title relies on.
    const auto property = [&content](const char* name) -> std::optional<QString> {
        const QJsonValue value = content.value(QLatin1String(name));
        if (!value.isString()) return std::nullopt;
        return value.toString();
    };
    const auto missing = [] { return SegmentModelError{QStringLiteral("missingProperty")}; };
    const std::optional<QString> intent = property("intent");
    if (!intent) return missing();
    if (*intent != QLatin1String("add") && *intent != QLatin1String("search") &&
        *intent != QLatin1String("unknown"))
        return SegmentModelError{QStringLiteral("badIntent")};
    const std::optional<QString> title = property("title");
    if (!title) return missing();
    const std::optional<QString> dateText = property("dateText");
    if (!dateText) return missing();
    return ModelOutput{*intent, *title, *dateText, property("location")};
}

}  // namespace velmoran
