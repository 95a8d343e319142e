/*
 * Reads the app's build switches from the bundle information, turning loosely typed JSON entries
 * into plain Booleans.
 */
#include "foundation/BuildFlags.h"

#include <QString>

namespace velmoran {

bool boolFromInfoValue(const QJsonValue& value) {
    if (value.isBool()) return value.toBool();
    // Numbers end here as false: a JSON 1 is off, while the text "1" is on.
    if (!value.isString()) return false;
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("yes") || text == QLatin1String("true") ||
           text == QLatin1String("1");
}

bool isUpdatesEnabled(const BundleInfo& bundle) {
    return boolFromInfoValue(bundle.value(InfoKey::updatesEnabled));
}

bool isGitHubLinkEnabled(const BundleInfo& bundle) {
    return boolFromInfoValue(bundle.value(InfoKey::gitHubLinkEnabled));
}

}  // namespace velmoran
