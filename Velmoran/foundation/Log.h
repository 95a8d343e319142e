// The app's five shared loggers. They share one subsystem, the bundle identifier, and differ
// in their category; every line goes to the platform log sink (the systemd journal).
//
// Messages are plain texts. Build them with the one-pass QString::arg(a, b, ...) so that an
// argument that itself contains "%1" is not substituted again.
#pragma once

#include <QString>

#include "log/LogSink.h"

namespace velmoran {

class Logger {
public:
    Logger(QString subsystem, QString category);

    const QString& subsystem() const { return subsystem_; }
    const QString& category() const { return category_; }

    // A line at the ordinary level.
    void log(const QString& message) const { write(platform::LogLevel::notice, message); }
    void info(const QString& message) const { write(platform::LogLevel::info, message); }
    void debug(const QString& message) const { write(platform::LogLevel::debug, message); }
    void error(const QString& message) const { write(platform::LogLevel::error, message); }
    void fault(const QString& message) const { write(platform::LogLevel::fault, message); }

    void write(platform::LogLevel level, const QString& message) const;

private:
    QString subsystem_;
    QString category_;
};

// Each logger is made on first use, from any thread, and lives for the process.
class Log {
public:
    Log() = delete;

    static const Logger& app();       // "app": start-up, system services, windows, status item
    static const Logger& panel();     // "panel": the panel window and its controller
    static const Logger& debug();     // "debug": drag sessions of the month and week layouts
    static const Logger& calendar();  // "calendar": calendar store, schedule, writing, detail
    static const Logger& input();     // "input": the input sessions and the bridge to the core

    // The subsystem of every logger: the main bundle's identifier, or the built-in one.
    static const QString& subsystem();
};

}  // namespace velmoran
