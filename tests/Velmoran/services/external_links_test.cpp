/*
 * Checks the values that lead out of the app: the feedback address and its switch, the crash
 * report folder and the project link. The feedback tests put one entry into a BundleInfo and read
 * it back through the function under test, and an unusable entry gives no address, or false,
 * instead of an error. The folder tests pass a home directory where the exact path matters, and
 * check only the form of the path for the user running them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>

#include "foundation/BundleInfo.h"
#include "services/ExternalLinks.h"

namespace velmoran {
namespace {

// An undefined value is not stored by QJsonObject, so the cases named "missing" get a bundle
// without the key.
BundleInfo bundleWith(const char* key, const QJsonValue& value) {
    return BundleInfo(QJsonObject{{QLatin1String(key), value}});
}

struct EndpointCase {
    const char* name;
    QJsonValue entry;
    const char* expected;  // nullptr: none
};

class FeedbackEndpoint : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(FeedbackEndpoint, IsATrimmedHttpsURLWithAHost) {
    const std::optional<QUrl> endpoint =
        feedbackEndpointURL(bundleWith(InfoKey::feedbackURL, GetParam().entry));
    if (GetParam().expected == nullptr) {
        // The message is built only when the expectation fails, that is when there is an address,
        // so reading the optional here is fine.
        EXPECT_FALSE(endpoint.has_value()) << endpoint->toString().toStdString();
    } else {
        ASSERT_TRUE(endpoint.has_value());
        EXPECT_EQ(*endpoint, QUrl(QString::fromUtf8(GetParam().expected)));
    }
}

// Space around the text is trimmed, space inside it is not accepted. QUrl writes the scheme in
// small letters, so HTTPS counts as https. An entry whose $(...) was not replaced has no valid
// host and gives no address.
INSTANTIATE_TEST_SUITE_P(
    Entries, FeedbackEndpoint,
    ::testing::Values(EndpointCase{"plain", "https://feedback.example.org/v1",
                                   "https://feedback.example.org/v1"},
                      EndpointCase{"spacesAndNewline", "  https://feedback.example.org/v1 \n",
                                   "https://feedback.example.org/v1"},
                      EndpointCase{"capitalScheme", "HTTPS://feedback.example.org/",
                                   "https://feedback.example.org/"},
                      EndpointCase{"http", "http://feedback.example.org/v1", nullptr},
                      EndpointCase{"noHost", "https:///v1", nullptr},
                      EndpointCase{"unexpanded", "https://$(FEEDBACK_HOST)/v1", nullptr},
                      EndpointCase{"empty", "   ", nullptr}, EndpointCase{"notAText", 1, nullptr},
                      EndpointCase{"missing", QJsonValue(QJsonValue::Undefined), nullptr},
                      EndpointCase{"notAURL", "https://exa mple.org/", nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct SwitchCase {
    const char* name;
    QJsonValue entry;
    bool expected;
};

class FeedbackSwitch : public ::testing::TestWithParam<SwitchCase> {};

// A JSON boolean counts as it is. A text is trimmed and compared without regard to case, and only
// yes, true and 1 switch feedback on.
TEST_P(FeedbackSwitch, ReadsBooleansAndYesTrueOne) {
    EXPECT_EQ(isFeedbackEnabled(bundleWith(InfoKey::feedbackEnabled, GetParam().entry)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FeedbackSwitch,
    ::testing::Values(SwitchCase{"true", true, true}, SwitchCase{"false", false, false},
                      SwitchCase{"yes", " YES\n", true}, SwitchCase{"trueText", "True", true},
                      SwitchCase{"one", " 1 ", true}, SwitchCase{"on", "on", false},
                      SwitchCase{"zero", "0", false}, SwitchCase{"no", "no", false},
                      SwitchCase{"number", 1, false},
                      SwitchCase{"missing", QJsonValue(QJsonValue::Undefined), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DiagnosticReportsFolder, IsTheAppsCrashFolderUnderTheRecordsHome) {
    const QUrl folder = diagnosticReportsFolderURL(QStringLiteral("/home/someone"));
    EXPECT_EQ(folder, QUrl::fromLocalFile(QStringLiteral("/home/someone/.local/state/") +
                                          bundleIdentifier() + QStringLiteral("/crash-reports/")));
    // The closing slash marks the address as that of a folder.
    EXPECT_TRUE(folder.toLocalFile().endsWith(u'/'));
}

TEST(DiagnosticReportsFolder, FallsBackToTheHomePathWithoutARecordHome) {
    // Without a given home the same path is built under Qt's home directory.
    EXPECT_EQ(diagnosticReportsFolderURL(std::nullopt).toLocalFile(),
              QDir::homePath() + QStringLiteral("/.local/state/") + bundleIdentifier() +
                  QStringLiteral("/crash-reports/"));
}

TEST(DiagnosticReportsFolder, OfThisUserIsALocalDirectory) {
    // The home differs from machine to machine, so only the form of the path is checked.
    const QUrl folder = diagnosticReportsFolderURL();
    EXPECT_TRUE(folder.isLocalFile());
    EXPECT_TRUE(folder.path().endsWith(QStringLiteral("/crash-reports/")));
}

TEST(ExternalLink, GithubIsAFixedHttpsAddress) {
    EXPECT_EQ(rawValue(ExternalLink::github), QStringLiteral("github"));
    EXPECT_EQ(url(ExternalLink::github).scheme(), QStringLiteral("https"));
    EXPECT_FALSE(url(ExternalLink::github).host().isEmpty());
}

}  // namespace
}  // namespace velmoran
