#include "foundation/Log.h"

#include <utility>

#include "foundation/BundleInfo.h"

namespace velmoran {
namespace {

// Function-local statics: initialised once, thread-safe, subsystem before any logger.
const Logger& logger(const char* category) {
    return *new Logger(Log::subsystem(), QString::fromLatin1(category));
}

}  // namespace

Logger::Logger(QString subsystem, QString category)
    : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

void Logger::write(platform::LogLevel level, const QString& message) const {
    platform::writeLog({subsystem_, category_, level, message});
}

const QString& Log::subsystem() {
    static const QString value = bundleIdentifier(BundleInfo::main());
    return value;
}

// Never destroyed, so that lines logged while the process exits still find their logger.
const Logger& Log::app() {
    static const Logger& value = logger("app");
    return value;
}
const Logger& Log::panel() {
    static const Logger& value = logger("panel");
    return value;
}
const Logger& Log::debug() {
    static const Logger& value = logger("debug");
    return value;
}
const Logger& Log::calendar() {
    static const Logger& value = logger("calendar");
    return value;
}
const Logger& Log::input() {
    static const Logger& value = logger("input");
    return value;
}

}  // namespace velmoran
