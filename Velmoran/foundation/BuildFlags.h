// Build flags: Boolean switches of the bundle information, set when the app is built.
#pragma once

#include <QJsonValue>

#include "foundation/BundleInfo.h"

namespace velmoran {

// No value (undefined) gives false; a Boolean gives itself; a text gives true when, trimmed
// and lowercased, it is "yes", "true" or "1"; any other value gives false.
bool boolFromInfoValue(const QJsonValue& value);

// "VelmoranUpdatesEnabled" of the bundle.
bool isUpdatesEnabled(const BundleInfo& bundle = BundleInfo::main());

// "VelmoranGitHubLinkEnabled" of the bundle.
bool isGitHubLinkEnabled(const BundleInfo& bundle = BundleInfo::main());

}  // namespace velmoran
