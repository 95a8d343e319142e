// A failed core call as a value: the core's own parse error when it gave one, else the
// description of the bindings' failure. It travels back from the worker; nothing is thrown
// across threads.
#pragma once

#include <QLatin1String>
#include <QString>
#include <optional>

#include "input/CoreRecords.h"
#include "result/Result.h"

namespace velmoran {

struct CoreError {
    std::optional<velmoran_core::ParseError> parseError;
    QString description;

    static CoreError parse(const velmoran_core::ParseError& error);
    static CoreError other(const char* what);
    // A civil date or time that gives no instant in the calendar.
    static CoreError invalidDateTime(const QString& detail);

    // "invalidDateTime", "invalidContext", "dateOutOfRange" or "other", for the log.
    QLatin1String kind() const;

    bool operator==(const CoreError&) const = default;
};

// Runs one core call, turning whatever it throws into a CoreError.
template <typename F>
auto catchingCore(F&& call) -> Result<decltype(call()), CoreError> {
    try {
        return call();
    } catch (const velmoran_core::ParseError& error) {
        return CoreError::parse(error);
    } catch (const std::exception& error) {
        return CoreError::other(error.what());
    } catch (...) {
        return CoreError::other("unknown failure");
    }
}

}  // namespace velmoran
