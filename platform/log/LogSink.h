// Where the app's log lines end up: the systemd journal, or stderr when no journal is
// reachable. Every line passes through one process-wide sink, which tests replace to see
// the exact lines.
#pragma once

#include <QString>
#include <memory>

namespace velmoran::platform {

// Severity of a line. `notice` is the level of an ordinary line that names no level.
enum class LogLevel { debug, info, notice, error, fault };

struct LogRecord {
    QString subsystem;  // the bundle identifier; the journal's SYSLOG_IDENTIFIER
    QString category;   // the journal's VELMORAN_CATEGORY
    LogLevel level = LogLevel::notice;
    QString message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    // May be called from any thread, concurrently.
    virtual void write(const LogRecord& record) = 0;
};

// Sends each line to the journal with the fields MESSAGE, PRIORITY, SYSLOG_IDENTIFIER and
// VELMORAN_CATEGORY. A line the journal refuses goes to stderr instead.
class JournalLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override;
};

// Writes `stderrLine` and a newline to stderr.
class StderrLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override;
};

// syslog priority of a level: debug 7, info 6, notice 5, error 3, fault 2.
int journalPriority(LogLevel level);

// "<subsystem> [<category>] <level>: <message>", with line breaks and other control
// characters of the message escaped so that one record stays one line.
QString stderrLine(const LogRecord& record);

// The journal sink when the journal's socket exists, else the stderr sink.
std::shared_ptr<LogSink> makeSystemLogSink();

// Replaces the process-wide sink and returns the one it replaces; nullptr brings back the
// system sink. Safe while other threads log.
std::shared_ptr<LogSink> setLogSink(std::shared_ptr<LogSink> sink);

// Hands the record to the current sink (the system sink until one is set).
void writeLog(const LogRecord& record);

}  // namespace velmoran::platform
