// The model behind the feedback form (free text and a reply address) and the bug-report form
// (free text and a diagnostics attachment): it keeps the text within its limits, decides when
// sending is allowed, builds the request (shrinking a bug report's attachment until it fits),
// sends it once through the transport and reports the outcome in `state`, the journal and the
// log. The window makes a new model each time it opens and cancels it when it closes.
//
// Main thread only. Lengths count characters as the user sees them (grapheme clusters).
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "foundation/Journal.h"
#include "foundation/Scheduler.h"
#include "services/Diagnostics.h"
#include "services/ExternalActions.h"
#include "services/FeedbackRequest.h"
#include "services/FeedbackTransport.h"

namespace velmoran {

struct FeedbackSendState {
    enum class Kind { idle, sending, sent, failed };
    Kind kind = Kind::idle;
    FeedbackFailureKind failure = FeedbackFailureKind::network;  // with `failed` only

    static FeedbackSendState failed(FeedbackFailureKind failure) { return {Kind::failed, failure}; }

    friend bool operator==(const FeedbackSendState& a, const FeedbackSendState& b) {
        return a.kind == b.kind && (a.kind != Kind::failed || a.failure == b.failure);
    }
};

// A bug report's size limits: the attachment's UTF-8 and the JSON body.
inline constexpr qsizetype bugReportAttachmentLimit = 49'152;
inline constexpr qsizetype feedbackBodyLimit = 131'072;
// A message this short is never cut further.
inline constexpr qsizetype bugReportShortestCut = 40;

using FeedbackFits = std::function<bool(const FeedbackRequest&)>;

// The attachment within its limit, and the body encodable and within its limit.
[[nodiscard]] bool fitsFeedbackLimits(const FeedbackRequest& request);

// A bug report of the trimmed text (cut to 2000 characters; "(내용 없음)" when empty) with the
// diagnostics of `input` attached and no contact. Until it fits, the oldest quarter of the
// activity records (at least one) goes; with none left, the message is cut to three quarters
// of its length, and a message of 40 characters or fewer that still does not fit gives none.
[[nodiscard]] std::optional<FeedbackRequest> makeBugReport(
    const QString& text, DiagnosticsInput input, const QString& appVersion, const QString& os,
    const FeedbackFits& fits = fitsFeedbackLimits);

class FeedbackFormModel : public QObject {
    Q_OBJECT
    /// The message; longer text is cut to 2000 characters.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// The reply address of feedback; longer text is cut to 100 characters.
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY contactChanged)
    /// Where the send stands.
    Q_PROPERTY(velmoran::FeedbackSendState state READ state NOTIFY stateChanged)
    /// True for 5 s after the text was last cut to its limit.
    Q_PROPERTY(bool clamped READ clamped NOTIFY clampedChanged)
    /// "57 / 2000".
    Q_PROPERTY(QString counterText READ counterText NOTIFY textChanged)
    /// Whether the send button is active.
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)

public:
    static constexpr std::chrono::seconds clampedFor{5};

    // `input` only for a bug report. The transport, the actions and the scheduler outlive the
    // model.
    FeedbackFormModel(FeedbackKind kind, bool hasEndpoint, std::optional<DiagnosticsInput> input,
                      FeedbackTransport& transport, ExternalActions& actions, Journal journal,
                      QString appVersion, QString os, Scheduler& scheduler,
                      QObject* parent = nullptr);

    [[nodiscard]] FeedbackKind kind() const { return kind_; }
    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] const QString& contact() const { return contact_; }
    [[nodiscard]] const FeedbackSendState& state() const { return state_; }
    [[nodiscard]] bool clamped() const { return clamped_; }
    [[nodiscard]] bool hasEndpoint() const { return hasEndpoint_; }
    // The bug report opens the crash-report folder through them.
    [[nodiscard]] ExternalActions& actions() const { return actions_; }
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool canSend() const;

    void setText(const QString& text);
    void setContact(const QString& contact);

    // Starts a send when allowed; the outcome arrives in `state`. A bug report that cannot be
    // brought under the size limits fails at once as `tooLarge`.
    void send();
    // The window closes: a running send is abandoned (its result is dropped) and the state
    // goes back to idle.
    void cancelPending();
    [[nodiscard]] std::optional<FeedbackRequest> makeRequest() const;

    // Whether a bug report fits the size limits; tests replace it.
    FeedbackFits fits = fitsFeedbackLimits;

Q_SIGNALS:
    void textChanged();
    void contactChanged();
    void stateChanged();
    void clampedChanged();
    void canSendChanged();

private:
    void complete(const FeedbackOutcome& outcome);
    void setState(const FeedbackSendState& state);
    void setClamped(bool clamped);
    void refreshCanSend();

    const FeedbackKind kind_;
    QString text_;
    QString contact_;
    FeedbackSendState state_;
    bool clamped_ = false;
    bool canSend_ = false;
    const bool hasEndpoint_;
    const std::optional<DiagnosticsInput> input_;
    FeedbackTransport& transport_;
    ExternalActions& actions_;
    const Journal journal_;
    const QString appVersion_;
    const QString os_;
    Scheduler& scheduler_;
    QFuture<FeedbackOutcome> sendTask_;
    quint64 sendNumber_ = 0;  // a result of an older number is dropped
    ScheduledAction clampTask_;
};

}  // namespace velmoran
