/*
 * Asks the local model server for a one-sentence summary of a prompt and tidies the reply into a
 * single short line. `summarizeSearch` runs the request against a timeout; the adapter sends the
 * instructions with the prompt and passes on either the cleaned text or a shortened error name.
 */
#include "input/SummaryModel.h"

#include "foundation/Graphemes.h"
#include "languagemodel/LocalModelServer.h"

namespace velmoran {
namespace {

constexpr int summaryCharacterLimit = 120;

// The space category includes the no-break and ideographic spaces but not the tab, which is a
// control character and so has its own test.
bool isSpaceOrNewline(char32_t c) {
    return c == U'\t' || isLineBreak(c) || QChar::category(c) == QChar::Separator_Space;
}

}  // namespace

const QString& summaryInstructions() {
    static const QString text = QString::fromUtf8(
        R"text(너는 캘린더 검색 결과를 한국어 한 문장으로 요약한다.
- 아래 "일정" 줄에 있는 것만 말한다. 줄에 없는 일정, 시각, 장소, 사람을 지어내지 않는다.
- 날짜 구간과 전체 개수는 "첫 줄"에 이미 있다. 그대로 되풀이하지 말고, 어떤 일정이 있는지 말한다(종일 일정, 겹치는 때, 눈에 띄는 일정).
- 존댓말 한 문장, 60자 안팎으로 쓴다. 줄을 그대로 늘어놓지 않는다.
- 일정이 하나면 그 일정을 짧게 말한다.

예시
질문: 내일 뭐 있어?
첫 줄: 3월 4일(수) · 일정 3개
일정:
- 3월 4일(수) 종일 · 휴가 · 개인
- 3월 4일(수) 09:00–10:00 · 병원 · 개인
- 3월 4일(수) 19:00–21:00 · 동창 모임 · 개인
→ 휴가인 날이고, 아침에 병원, 저녁에 동창 모임이 있어요.)text");
    return text;
}

// Works on whole code points, so a surrogate pair is not split. Breaks are replaced one for one
// without collapsing: two in a row inside the text leave two spaces. Trimming comes before the
// cut, so leading blanks do not use up the 120 characters. For blank text `first` meets `last` and
// the result is empty.
QString singleLineSummary(const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    std::u32string line;
    line.reserve(static_cast<std::size_t>(codePoints.size()));
    for (const uint c : codePoints)
        line.push_back(isLineBreak(c) ? U' ' : static_cast<char32_t>(c));
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && isSpaceOrNewline(line[first])) ++first;
    while (last > first && isSpaceOrNewline(line[last - 1])) --last;
    const QString trimmed =
        QString::fromUcs4(line.data() + first, static_cast<qsizetype>(last - first));
    return leadingCharacters(trimmed, summaryCharacterLimit);
}

ModelCall summarizeSearch(SummaryModel& model, const QString& prompt,
                          std::chrono::milliseconds timeout, Scheduler& scheduler,
                          ModelCompletion<QString> done) {
    return raceModelCall<QString>(
        scheduler, timeout,
        [&model, prompt](ModelCompletion<QString> finish) {
            return model.respondWithSummary(prompt, std::move(finish));
        },
        std::move(done));
}

ModelAvailability LocalSummaryModel::modelAvailability() const {
    return localModelAvailability(server_);
}

// No schema is passed, so the reply is taken as plain text. The callback holds only `done`, and
// the returned call cancels the request.
ModelCall LocalSummaryModel::respondWithSummary(const QString& prompt,
                                                ModelCompletion<QString> done) {
    // Each request is a session of its own: nothing is prepared or kept.
    platform::ChatRequest request{summaryInstructions(), prompt, std::nullopt, QString(),
                                  std::nullopt};
    const platform::ChatCall call =
        server_.chat(request, [done = std::move(done)](platform::LocalModelServer::Reply reply) {
            if (!reply.ok())
                return done(SegmentModelError{shortErrorName(reply.error().description())});
            done(singleLineSummary(reply.value()));
        });
    return ModelCall([call] { call.cancel(); });
}

}  // namespace velmoran
