// Why an update cycle did not end with an update: an error of the updater's own domain with
// one of its codes, or an error that a lower layer (network, TLS, files) reported.
#pragma once

#include <QString>

namespace velmoran::platform {

// The updater's own error domain.
inline constexpr char updaterErrorDomain[] = "VelmoranUpdaterErrorDomain";

// Codes of the updater's own domain.
namespace UpdaterErrorCode {
inline constexpr int noUpdate = 1001;               // the feed holds nothing newer
inline constexpr int feedUnreadable = 1002;         // the feed or its signature is not valid
inline constexpr int timedOut = 1003;               // the cycle took too long
inline constexpr int installationCanceled = 4007;   // kept for the classification only:
inline constexpr int installationPostponed = 4008;  // this updater never installs
}  // namespace UpdaterErrorCode

// The domain of errors that the network layer reported.
inline constexpr char networkErrorDomain[] = "VelmoranNetworkErrorDomain";

struct UpdateError {
    QString domain;
    int code = 0;
    QString description;  // for the log; never shown

    bool isUpdater(int updaterCode) const {
        return domain == QLatin1String(updaterErrorDomain) && code == updaterCode;
    }
};

}  // namespace velmoran::platform
