/*
 * Loads the app's Info.json once and answers lookups in it, with fallbacks for entries that are
 * absent or of the wrong type. The free functions take any bundle, so they work the same on one
 * built from a given JSON object.
 */
#include "foundation/BundleInfo.h"

#include <QFile>
#include <QJsonDocument>
#include <utility>

namespace velmoran {
namespace {

QJsonObject readMainBundle() {
    QFile file(QStringLiteral(":/Info.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Malformed JSON yields a null document, whose object() is empty, so it ends like an
    // unreadable resource.
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The entry as a text when it is a non-empty one.
QString nonEmptyText(const BundleInfo& bundle, const char* key) {
    // A wrong type becomes an empty text, leaving callers a single isEmpty() test before they fall
    // back.
    const QJsonValue value = bundle.value(key);
    return value.isString() ? value.toString() : QString();
}

}  // namespace

BundleInfo::BundleInfo(QJsonObject info) : info_(std::move(info)) {}

const BundleInfo& BundleInfo::main() {
    // A function-local static is initialised on first use, once, even with several threads.
    static const BundleInfo bundle(readMainBundle());
    return bundle;
}

QJsonValue BundleInfo::value(const char* key) const { return info_.value(QLatin1String(key)); }

QString builtInBundleIdentifier() { return QStringLiteral(VELMORAN_BUILTIN_BUNDLE_ID); }

QString bundleIdentifier(const BundleInfo& bundle) {
    const QString identifier = nonEmptyText(bundle, InfoKey::bundleIdentifier);
    return identifier.isEmpty() ? builtInBundleIdentifier() : identifier;
}

QString appDisplayName(const BundleInfo& bundle) {
    const QString name = nonEmptyText(bundle, InfoKey::displayName);
    return name.isEmpty() ? QStringLiteral("Velmoran") : name;
}

QString appShortVersion(const BundleInfo& bundle) {
    const QJsonValue value = bundle.value(InfoKey::shortVersion);
    return value.isString() ? value.toString() : QString();
}

QString appBuildNumber(const BundleInfo& bundle) {
    const QJsonValue value = bundle.value(InfoKey::buildVersion);
    return value.isString() ? value.toString() : QString();
}

}  // namespace velmoran
