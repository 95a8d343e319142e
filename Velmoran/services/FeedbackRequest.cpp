/*
 * Turns what the user typed into a request and a request into its JSON bytes. Text and contact are
 * trimmed and cut before they enter a feedback request, and none is returned when no text remains.
 * The body writer does no cleaning of its own, so it relies on requests being built from cleaned
 * values.
 */
#include "services/FeedbackRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velmoran {
namespace {

constexpr qsizetype appVersionLimit = 32;

bool isVersionCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'.' || u == u'+' || u == u'_' || u == u'-';
}

}  // namespace

QString cleanFeedbackText(const QString& text) {
    // Trimmed before the cut, so blanks at the front do not use up the limit.
    return leadingCharacters(text.trimmed(), feedbackTextLimit);
}

std::optional<FeedbackRequest> makeFeedbackRequest(const QString& text, const QString& contact,
                                                   const QString& appVersion, const QString& os) {
    const QString cleaned = cleanFeedbackText(text);
    if (cleaned.isEmpty()) return std::nullopt;
    QString oneLine = contact;
    // Line feeds become spaces rather than vanish, so words on two lines stay apart; the trim
    // afterwards removes those at the ends.
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString cleanedContact = leadingCharacters(oneLine.trimmed(), feedbackContactLimit);
    return FeedbackRequest{
        .type = FeedbackKind::feedback,
        .text = cleaned,
        .contact = cleanedContact.isEmpty() ? std::nullopt : std::optional(cleanedContact),
        .attachments = {},
        .appVersion = appVersion,
        .os = os,
    };
}

QString feedbackAppVersion(const QString& shortVersion, const QString& build) {
    const QString joined = build.isEmpty() ? shortVersion : shortVersion + u'+' + build;
    QString kept;
    for (const QChar c : joined) {
        // The limit counts kept characters only. "1.4 (beta)" with build "57" gives "1.4beta+57",
        // the space and brackets taking no room.
        if (kept.size() == appVersionLimit) break;
        if (isVersionCharacter(c)) kept.append(c);
    }
    return kept.isEmpty() ? QStringLiteral("unknown") : kept;
}

QByteArray feedbackRequestBody(const FeedbackRequest& request) {
    // QJsonObject keeps its keys sorted and writes "/" as it is.
    QJsonObject body{
        {QStringLiteral("type"), rawValue(request.type)},
        {QStringLiteral("text"), request.text},
        {QStringLiteral("appVersion"), request.appVersion},
        {QStringLiteral("os"), request.os},
    };
    // An empty contact is left out just like none, so the key appears only with a value.
    if (request.contact && !request.contact->isEmpty()) {
        body.insert(QStringLiteral("contact"), *request.contact);
    }
    if (!request.attachments.isEmpty()) {
        body.insert(QStringLiteral("attachments"), QJsonArray::fromStringList(request.attachments));
    }
    // The compact form matters for size: fitsFeedbackLimits measures these bytes, and indentation
    // would count against the body limit.
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

}  // namespace velmoran
