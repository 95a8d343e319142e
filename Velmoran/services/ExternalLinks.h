// What the app points to outside itself: the named web links of the settings page, the
// crash-report folder, and the bundle's feedback endpoint and switch. Opening them is the
// external opener's job, sending the feedback transport's.
#pragma once

#include <QString>
#include <QUrl>
#include <array>
#include <optional>
#include <utility>

#include "foundation/BundleInfo.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class ExternalLink { github };

template <>
struct EnumCases<ExternalLink> {
    static constexpr std::array<std::pair<ExternalLink, const char*>, 1> cases{{
        {ExternalLink::github, "github"},
    }};
};

// The link's fixed https address.
QUrl url(ExternalLink link);

// The product's web site, "https://<site host>/", fixed at build time.
QUrl productSiteURL();

// The folder the app's crash reports go to, as a directory URL (ending in "/"):
// ".local/state/<bundle id>/crash-reports" under the user's home from the password database,
// or under QDir::homePath() when the user has no record or the record no home.
QUrl diagnosticReportsFolderURL();
// The same under a given home field of the user's record (none: no record or no home).
QUrl diagnosticReportsFolderURL(const std::optional<QString>& recordHome);

// "FeedbackURL" of the bundle when, trimmed, it is an https URL with a host and no
// unexpanded "$(" build variable; none otherwise.
std::optional<QUrl> feedbackEndpointURL(const BundleInfo& bundle = BundleInfo::main());

// "FeedbackEnabled" of the bundle, read as every switch of the bundle is (boolFromInfoValue).
bool isFeedbackEnabled(const BundleInfo& bundle = BundleInfo::main());

}  // namespace velmoran
