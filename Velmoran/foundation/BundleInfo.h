// The app's bundle information: the build's Info.json, compiled in as the resource
// ":/Info.json" and filled from the build options.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace velmoran {

// Names of the entries.
namespace InfoKey {
inline constexpr char bundleIdentifier[] = "CFBundleIdentifier";
inline constexpr char displayName[] = "CFBundleDisplayName";
inline constexpr char shortVersion[] = "CFBundleShortVersionString";
inline constexpr char buildVersion[] = "CFBundleVersion";
inline constexpr char updatesEnabled[] = "VelmoranUpdatesEnabled";
inline constexpr char updatePublicKey[] = "UpdatePublicKey";
inline constexpr char updateFeedURL[] = "UpdateFeedURL";  // https
inline constexpr char feedbackURL[] = "FeedbackURL";
inline constexpr char feedbackEnabled[] = "FeedbackEnabled";
inline constexpr char gitHubLinkEnabled[] = "VelmoranGitHubLinkEnabled";
}  // namespace InfoKey

class BundleInfo {
public:
    explicit BundleInfo(QJsonObject info = {});

    // The app's own bundle, read once from the resource. An unreadable resource gives a
    // bundle without entries.
    static const BundleInfo& main();

    // The entry under the key; an undefined value when there is none.
    QJsonValue value(const char* key) const;
    const QJsonObject& entries() const { return info_; }

private:
    QJsonObject info_;
};

// The identifier the app uses when its bundle names none. It equals the bundle's own.
QString builtInBundleIdentifier();

// The bundle's identifier when it is a non-empty text, else the built-in one.
QString bundleIdentifier(const BundleInfo& bundle = BundleInfo::main());

// The bundle's display name when it is a non-empty text, else "Velmoran".
QString appDisplayName(const BundleInfo& bundle = BundleInfo::main());

// The bundle's short version ("1.2.0") and build number when they are texts, else empty.
QString appShortVersion(const BundleInfo& bundle = BundleInfo::main());
QString appBuildNumber(const BundleInfo& bundle = BundleInfo::main());

}  // namespace velmoran
