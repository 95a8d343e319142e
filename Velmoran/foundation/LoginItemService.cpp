/*
 * Reports the app's autostart entry as a login item status and switches it on or off. Both paths
 * build the entry anew through mainAppEntry, so no state is kept between calls.
 */
#include "foundation/LoginItemService.h"

#include <QCoreApplication>

#include "foundation/BundleInfo.h"
#include "foundation/Log.h"

namespace velmoran {

// Needs a running QCoreApplication, which supplies the path of the executable.
platform::AutostartEntry SystemLoginItemService::mainAppEntry() {
    return {bundleIdentifier(), appDisplayName(), QCoreApplication::applicationFilePath()};
}

LoginItemStatus SystemLoginItemService::status() const {
    using Status = platform::AutostartEntry::Status;
    switch (mainAppEntry().status()) {
        case Status::enabled:
            return LoginItemStatus::on;
        case Status::requiresApproval:
            return LoginItemStatus::requiresApproval;
        case Status::notRegistered:
        case Status::notFound:
            return LoginItemStatus::off;
    }
    // A value outside the enumerators also counts as off.
    return LoginItemStatus::off;
}

bool SystemLoginItemService::setEnabled(bool enabled) {
    const platform::AutostartEntry entry = mainAppEntry();
    const std::optional<platform::AutostartError> error =
        enabled ? entry.registerEntry() : entry.unregisterEntry();
    if (error) {
        // The caller gets only false; the error's domain and code go to the log alone.
        Log::app().error(QStringLiteral("login item failed: %1 %2")
                             .arg(error->domain, QString::number(error->code)));
        return false;
    }
    Log::app().log(
        QStringLiteral("login item set enabled=%1").arg(QLatin1String(enabled ? "true" : "false")));
    return true;
}

}  // namespace velmoran
