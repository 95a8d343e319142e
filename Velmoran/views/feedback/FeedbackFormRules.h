// The feedback and bug-report form's texts, identifiers and sizes for its kind and send state.
//
//     makeFeedbackIDs(FeedbackKind::bug).send                         // "bugreport-send"
//     feedbackStatusText(FeedbackKind::feedback, {}, true, true)      // "2000자까지만 들어가요"
//     feedbackAnnouncement(FeedbackSendState{Kind::sent})             // "보냈어요"
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <optional>

#include "services/FeedbackFormModel.h"

namespace velmoran {

// The accessibility identifiers of the form's parts, "feedback-…" or "bugreport-…".
struct FeedbackFormIds {
    Q_GADGET
    QML_VALUE_TYPE(feedbackFormIds)
    /// The whole view.
    Q_PROPERTY(QString window MEMBER window)
    /// The message area.
    Q_PROPERTY(QString field MEMBER field)
    /// The character counter.
    Q_PROPERTY(QString counter MEMBER counter)
    /// The send button.
    Q_PROPERTY(QString send MEMBER send)
    /// The status line and the sent view's thanks.
    Q_PROPERTY(QString status MEMBER status)
    /// The sent view's close button.
    Q_PROPERTY(QString close MEMBER close)

public:
    QString window;
    QString field;
    QString counter;
    QString send;
    QString status;
    QString close;

    friend bool operator==(const FeedbackFormIds&, const FeedbackFormIds&) = default;
};

// The counter shows from this many characters on.
inline constexpr qsizetype feedbackCounterFrom = 1600;

[[nodiscard]] FeedbackFormIds makeFeedbackIDs(FeedbackKind kind);
[[nodiscard]] QString feedbackPlaceholder(FeedbackKind kind);
// The message area's accessibility label.
[[nodiscard]] QString feedbackFieldLabel(FeedbackKind kind);
// The status line: a failure first, then a bug report without an endpoint, then the cut
// message, then the kind's usual line.
[[nodiscard]] QString feedbackStatusText(FeedbackKind kind, const FeedbackSendState& state,
                                         bool hasEndpoint, bool clamped);
// "보내기", "보내는 중…" or "다시 보내기".
[[nodiscard]] QString feedbackSendTitle(const FeedbackSendState& state);
// What is spoken when the state becomes this one; nothing for idle.
[[nodiscard]] std::optional<QString> feedbackAnnouncement(const FeedbackSendState& state);
// The status row's least height: 16 for feedback, 30 for a bug report.
[[nodiscard]] int feedbackStatusMinHeight(FeedbackKind kind);

}  // namespace velmoran
