/*
 * Takes a form from typed text to a reported outcome. The setters cut the input and signal only
 * real changes; send() builds the request, moves the state to sending and calls the transport;
 * complete() turns the outcome into state, a journal line and a log line. canSend() is computed
 * from the endpoint flag, kind, state and text, while canSend_ keeps the last announced answer so
 * that its signal fires only on a change. sendNumber_ ties each result to its send, which lets
 * cancelPending() disown a running one.
 */
#include "services/FeedbackFormModel.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "services/ActivityLog.h"

namespace velmoran {
namespace {

using Kind = FeedbackSendState::Kind;

// One shrink step: the oldest quarter of the records (at least one), else the message cut to
// three quarters; false when the message is already too short to cut.
bool shrink(DiagnosticsInput& input, QString& message) {
    auto& activity = input.activity;
    if (!activity.empty()) {
        // Ten records lose 2 and keep 8. With three, 3 / 4 is 0 and is raised to 1; without that,
        // nothing would be removed and the loop in makeBugReport would never end.
        const std::size_t drop = std::max<std::size_t>(1, activity.size() / 4);
        activity.erase(activity.begin(), activity.begin() + static_cast<std::ptrdiff_t>(drop));
        return true;
    }
    const qsizetype length = characterCount(message);
    if (length <= bugReportShortestCut) return false;
    // 2000 characters become 1500, then 1125. 41 become 123 / 4 = 30, which the check above
    // refuses to cut again.
    message = leadingCharacters(message, 3 * length / 4);
    return true;
}

}  // namespace

bool fitsFeedbackLimits(const FeedbackRequest& request) {
    for (const QString& attachment : request.attachments) {
        // Measured in bytes, not characters: a precomposed Hangul syllable takes 3 bytes in UTF-8,
        // so 16,384 of them fill the limit.
        if (attachment.toUtf8().size() > bugReportAttachmentLimit) return false;
    }
    const QByteArray body = feedbackRequestBody(request);
    return !body.isEmpty() && body.size() <= feedbackBodyLimit;
}

std::optional<FeedbackRequest> makeBugReport(const QString& text, DiagnosticsInput input,
                                             const QString& appVersion, const QString& os,
                                             const FeedbackFits& fits) {
    QString message = cleanFeedbackText(text);
    if (message.isEmpty()) message = QStringLiteral("(내용 없음)");
    // The request is built anew each round because the attachment text comes from the records just
    // shortened. The loop ends, since each successful shrink removes a record or shortens the
    // message.
    for (;;) {
        FeedbackRequest request{FeedbackKind::bug, message,
                                std::nullopt,      {diagnosticsText(diagnosticsLines(input))},
                                appVersion,        os};
        if (fits(request)) return request;
        if (!shrink(input, message)) return std::nullopt;
    }
}

FeedbackFormModel::FeedbackFormModel(FeedbackKind kind, bool hasEndpoint,
                                     std::optional<DiagnosticsInput> input,
                                     FeedbackTransport& transport, ExternalActions& actions,
                                     Journal journal, QString appVersion, QString os,
                                     Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      kind_(kind),
      hasEndpoint_(hasEndpoint),
      input_(std::move(input)),
      transport_(transport),
      actions_(actions),
      journal_(std::move(journal)),
      appVersion_(std::move(appVersion)),
      os_(std::move(os)),
      scheduler_(scheduler) {
    // Assigned directly, as nothing can be connected to the signal during construction. A bug
    // report with an endpoint starts out sendable, even without text.
    canSend_ = canSend();
}

QString FeedbackFormModel::counterText() const {
    return QString::number(characterCount(text_)) + QStringLiteral(" / ") +
           QString::number(feedbackTextLimit);
}

bool FeedbackFormModel::canSend() const {
    if (!hasEndpoint_) return false;
    // `sent` is final for a model, so one form cannot go out twice; `failed` leaves sending open
    // for another try.
    if (state_.kind == Kind::sending || state_.kind == Kind::sent) return false;
    return kind_ == FeedbackKind::bug || !text_.trimmed().isEmpty();
}

void FeedbackFormModel::setText(const QString& text) {
    const QString kept = leadingCharacters(text, feedbackTextLimit);
    if (assignIfChanged(this, text_, kept, &FeedbackFormModel::textChanged)) refreshCanSend();
    if (kept.size() == text.size()) return;
    // Cut: signal it for 5 s from this cut, a later cut starting the 5 s again.
    setClamped(true);
    clampTask_ = scheduler_.after(clampedFor, [this] { setClamped(false); });
}

void FeedbackFormModel::setContact(const QString& contact) {
    assignIfChanged(this, contact_, leadingCharacters(contact, feedbackContactLimit),
                    &FeedbackFormModel::contactChanged);
}

std::optional<FeedbackRequest> FeedbackFormModel::makeRequest() const {
    if (kind_ == FeedbackKind::feedback) {
        return makeFeedbackRequest(text_, contact_, appVersion_, os_);
    }
    if (!input_) return std::nullopt;
    // makeBugReport takes its input by value, so shrinking works on a copy and a retry starts
    // again from all the records.
    return makeBugReport(text_, *input_, appVersion_, os_, fits);
}

void FeedbackFormModel::send() {
    if (!canSend()) return;
    const std::optional<FeedbackRequest> request = makeRequest();
    if (!request) {
        // Nothing left to cut: the form says it failed, as for any other failure.
        complete(FeedbackFailure{FeedbackFailureKind::tooLarge, std::nullopt});
        return;
    }
    // Set before the transport is called: from here canSend() is false, so a second send(), even
    // one made from a stateChanged handler, returns at once.
    setState({Kind::sending});
    if (kind_ == FeedbackKind::bug) recordActivity(ActivityKind::sendBugReport);
    const quint64 number = ++sendNumber_;
    sendTask_ = transport_.sendFeedback(*request);
    // With the model gone its context drops the continuation; a cancelled send moved
    // sendNumber_ on.
    sendTask_
        .then(this,
              [this, number](const FeedbackOutcome& outcome) {
                  if (number == sendNumber_) complete(outcome);
              })
        .onCanceled(this, [this, number] {
            if (number == sendNumber_)
                complete(FeedbackFailure{FeedbackFailureKind::cancelled, {}});
        });
}

void FeedbackFormModel::cancelPending() {
    // Moved on before cancel(), because the cancellation can run the onCanceled handler, which
    // would otherwise report the abandoned send as a failure.
    ++sendNumber_;
    sendTask_.cancel();
    clampTask_.cancel();
    if (state_.kind == Kind::sending) setState({Kind::idle});
}

void FeedbackFormModel::complete(const FeedbackOutcome& outcome) {
    JournalLine entry{{"t", "feedback.send"}, {"type", rawValue(kind_)}};
    // An empty outcome means success; a value is the failure. Only success clears the text and
    // contact, so after a failure the user can send the same input again.
    if (!outcome) {
        entry.insert("result", "sent");
        setText({});
        setContact({});
        setState({Kind::sent});
    } else {
        entry.insert("result", "failed");
        entry.insert("kind", rawValue(outcome->kind));
        if (outcome->status) entry.insert("status", QString::number(*outcome->status));
        setState(FeedbackSendState::failed(outcome->kind));
    }
    if (journal_) journal_(entry);
    Log::app().log(QStringLiteral("feedback send type=%1 result=%2 kind=%3 status=%4")
                       .arg(entry.value("type"), entry.value("result"), entry.value("kind"),
                            entry.value("status")));
}

void FeedbackFormModel::setState(const FeedbackSendState& state) {
    if (assignIfChanged(this, state_, state, &FeedbackFormModel::stateChanged)) refreshCanSend();
}

void FeedbackFormModel::setClamped(bool clamped) {
    assignIfChanged(this, clamped_, clamped, &FeedbackFormModel::clampedChanged);
}

// Needed after each change of text_ or state_, the only inputs of canSend() that can change; the
// endpoint flag and the kind are const.
void FeedbackFormModel::refreshCanSend() {
    assignIfChanged(this, canSend_, canSend(), &FeedbackFormModel::canSendChanged);
}

}  // namespace velmoran
