// A feedback message or bug report as it leaves the app, and the JSON body it travels in.
//
//     makeFeedbackRequest(u"  좋아요\n", u"me@example.org", u"1.4.0+212", u"Debian 12")
//     // body: {"appVersion":"1.4.0+212","contact":"me@example.org","os":"Debian 12",
//     //        "text":"좋아요","type":"feedback"}
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>

#include "foundation/Characters.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class FeedbackKind { feedback, bug };

template <>
struct EnumCases<FeedbackKind> {
    static constexpr std::array<std::pair<FeedbackKind, const char*>, 2> cases{{
        {FeedbackKind::feedback, "feedback"},
        {FeedbackKind::bug, "bug"},
    }};
};

struct FeedbackRequest {
    FeedbackKind type = FeedbackKind::feedback;
    QString text;                    // at most 2000 characters
    std::optional<QString> contact;  // at most 100 characters, never empty when present
    QStringList attachments;         // a bug report's one diagnostics text; none for feedback
    QString appVersion;              // feedbackAppVersion
    QString os;                      // the system's name and version

    friend bool operator==(const FeedbackRequest&, const FeedbackRequest&) = default;
};

inline constexpr qsizetype feedbackTextLimit = 2000;
inline constexpr qsizetype feedbackContactLimit = 100;

// The text trimmed of white space and newlines at both ends, cut to 2000 characters.
QString cleanFeedbackText(const QString& text);

// A `feedback` request, or none when the text is empty once cleaned. The contact's line feeds
// become spaces; trimmed and cut to 100 characters, an empty contact is left out.
std::optional<FeedbackRequest> makeFeedbackRequest(const QString& text, const QString& contact,
                                                   const QString& appVersion, const QString& os);

// The version, "+" and the build when there is one, keeping only ASCII letters, digits and
// ".+_-", at most 32 of them; "unknown" when none is left.
QString feedbackAppVersion(const QString& shortVersion, const QString& build);

// Compact JSON, keys sorted, "/" unescaped: "appVersion", "attachments" (only when there are
// any), "contact" (only when present), "os", "text", "type".
QByteArray feedbackRequestBody(const FeedbackRequest& request);

}  // namespace velmoran
