/*
 * Routes log records to one process-wide sink, the systemd journal or stderr. writeLog() creates
 * the system sink on first use, takes a reference to the current one under sinkMutex and writes
 * after letting go of the lock, while setLogSink() swaps the pointer under the same lock. The
 * journal sink falls back to the stderr path when a send fails.
 */
#include "log/LogSink.h"

// The journal's CODE_FILE/CODE_LINE would always name this file, so leave them out.
#define SD_JOURNAL_SUPPRESS_LOCATION
#include <systemd/sd-journal.h>

#include <QFileInfo>
#include <cstdio>
#include <mutex>
#include <utility>

namespace velmoran::platform {
namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::notice:
            return "notice";
        case LogLevel::error:
            return "error";
        case LogLevel::fault:
            return "fault";
    }
    return "notice";
}

void writeStderr(const LogRecord& record) {
    const QByteArray line = stderrLine(record).toUtf8() + '\n';
    // One call per line, so lines of different threads do not interleave.
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

std::mutex sinkMutex;
std::shared_ptr<LogSink> currentSink;  // guarded by sinkMutex; empty until first use

}  // namespace

int journalPriority(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return 7;
        case LogLevel::info:
            return 6;
        case LogLevel::notice:
            return 5;
        case LogLevel::error:
            return 3;
        case LogLevel::fault:
            return 2;
    }
    return 5;
}

QString stderrLine(const LogRecord& record) {
    QString message;
    message.reserve(record.message.size());
    for (const QChar c : record.message) {
        const char16_t u = c.unicode();
        if (u == u'\n') {
            message += QLatin1String("\\n");
        } else if (u == u'\r') {
            message += QLatin1String("\\r");
        } else if ((u < 0x20 && u != u'\t') || u == 0x7F) {
            // Two lowercase hex digits: the escape character 0x1B becomes \x1b. A tab is kept as
            // it is.
            message +=
                QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QLatin1Char('0'));
        } else {
            message += c;
        }
    }
    // The arguments go in together, so a "%1" inside a message is not taken for a placeholder.
    return QStringLiteral("%1 [%2] %3: %4")
        .arg(record.subsystem, record.category, QLatin1String(levelName(record.level)), message);
}

void JournalLogSink::write(const LogRecord& record) {
    const QByteArray message = record.message.toUtf8();
    const QByteArray identifier = record.subsystem.toUtf8();
    const QByteArray category = record.category.toUtf8();
    // The texts are passed as arguments of %s, so a percent sign in them is not read as a format.
    // The list has to end in nullptr.
    const int sent = sd_journal_send("MESSAGE=%s", message.constData(),               //
                                     "PRIORITY=%i", journalPriority(record.level),    //
                                     "SYSLOG_IDENTIFIER=%s", identifier.constData(),  //
                                     "VELMORAN_CATEGORY=%s", category.constData(), nullptr);
    if (sent < 0) writeStderr(record);
}

void StderrLogSink::write(const LogRecord& record) { writeStderr(record); }

std::shared_ptr<LogSink> makeSystemLogSink() {
    if (QFileInfo::exists(QStringLiteral("/run/systemd/journal/socket"))) {
        return std::make_shared<JournalLogSink>();
    }
    return std::make_shared<StderrLogSink>();
}

std::shared_ptr<LogSink> setLogSink(std::shared_ptr<LogSink> sink) {
    if (!sink) sink = makeSystemLogSink();
    const std::lock_guard lock(sinkMutex);
    // Before the first log line there is no earlier sink and nullptr is returned; passing that
    // back later brings in the system sink.
    return std::exchange(currentSink, std::move(sink));
}

void writeLog(const LogRecord& record) {
    std::shared_ptr<LogSink> sink;
    {
        const std::lock_guard lock(sinkMutex);
        if (!currentSink) currentSink = makeSystemLogSink();
        // The copied reference keeps the sink alive if it is replaced during the write, so a
        // replaced sink may still receive a line after setLogSink() has returned.
        sink = currentSink;
    }
    // Written outside the lock: a slow sink does not hold up a replacement.
    sink->write(record);
}

}  // namespace velmoran::platform
