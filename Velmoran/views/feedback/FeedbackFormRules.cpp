/*
 * Maps the form's kind and send state to its texts, identifiers and sizes. The functions keep no
 * state, so the form can call them on each read, and equal inputs give equal results.
 */
#include "views/feedback/FeedbackFormRules.h"

namespace velmoran {

using Kind = FeedbackSendState::Kind;

FeedbackFormIds makeFeedbackIDs(FeedbackKind kind) {
    const QString prefix =
        kind == FeedbackKind::bug ? QStringLiteral("bugreport-") : QStringLiteral("feedback-");
    // Filled by position, so the order must match the members of FeedbackFormIds.
    return {prefix + QStringLiteral("window"),  prefix + QStringLiteral("field"),
            prefix + QStringLiteral("counter"), prefix + QStringLiteral("send"),
            prefix + QStringLiteral("status"),  prefix + QStringLiteral("close")};
}

QString feedbackPlaceholder(FeedbackKind kind) {
    return kind == FeedbackKind::bug ? QStringLiteral("무슨 일이 있었나요? (선택)")
                                     : QStringLiteral("어떤 점이 좋거나 아쉬웠나요?");
}

QString feedbackFieldLabel(FeedbackKind kind) {
    return kind == FeedbackKind::bug ? QStringLiteral("무슨 일이 있었나요, 선택")
                                     : QStringLiteral("의견");
}

// The first match wins: a bug report with no endpoint and a cut message shows the endpoint line,
// and after a failed send the failure line replaces both.
QString feedbackStatusText(FeedbackKind kind, const FeedbackSendState& state, bool hasEndpoint,
                           bool clamped) {
    if (state.kind == Kind::failed) {
        return QStringLiteral("보내지 못했어요. 인터넷을 확인하고 다시 보내 주세요");
    }
    // Feedback without an endpoint passes this by and goes on to the checks below.
    if (!hasEndpoint && kind == FeedbackKind::bug)
        return QStringLiteral("이 빌드에는 보낼 곳이 없어요");
    // The number comes from the limit's constant, so the text follows a change to it.
    if (clamped) return QString::number(feedbackTextLimit) + QStringLiteral("자까지만 들어가요");
    if (kind == FeedbackKind::bug) {
        return QStringLiteral("입력한 글과 앱 정보·동작 기록이 함께 보내져요");
    }
    return QStringLiteral("연락처는 답장에만 써요");
}

QString feedbackSendTitle(const FeedbackSendState& state) {
    switch (state.kind) {
        case Kind::sending:
            return QStringLiteral("보내는 중…");
        case Kind::failed:
            return QStringLiteral("다시 보내기");
        case Kind::idle:
        case Kind::sent:
            break;
    }
    return QStringLiteral("보내기");
}

// An empty result tells announceState to stay silent, so a return to idle is not spoken.
std::optional<QString> feedbackAnnouncement(const FeedbackSendState& state) {
    switch (state.kind) {
        case Kind::sending:
            return QStringLiteral("보내는 중");
        case Kind::sent:
            return QStringLiteral("보냈어요");
        case Kind::failed:
            return QStringLiteral("보내지 못했어요");
        case Kind::idle:
            break;
    }
    return std::nullopt;
}

int feedbackStatusMinHeight(FeedbackKind kind) { return kind == FeedbackKind::bug ? 30 : 16; }

}  // namespace velmoran
