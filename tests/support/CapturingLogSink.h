// Installs a log sink that keeps every record, for as long as the object lives.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "log/LogSink.h"

namespace velmoran::testsupport {

// Each record is copied into the vector under the mutex, so threads that log at the same time
// append one after another.
class CapturingLogSink final : public platform::LogSink {
public:
    void write(const platform::LogRecord& record) override {
        const std::lock_guard lock(mutex_);
        records_.push_back(record);
    }
    std::vector<platform::LogRecord> records() const {
        // The copy is made under the lock, so a caller can walk its result while other threads go
        // on writing.
        const std::lock_guard lock(mutex_);
        return records_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<platform::LogRecord> records_;
};

class ScopedLogCapture {
public:
    ScopedLogCapture()
        : sink_(std::make_shared<CapturingLogSink>()), previous_(platform::setLogSink(sink_)) {}
    // Puts back the sink that was in place at construction. Nested captures must therefore end
    // innermost first.
    ~ScopedLogCapture() { platform::setLogSink(previous_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<platform::LogRecord> records() const { return sink_->records(); }
    QStringList messages() const {
        QStringList out;
        for (const platform::LogRecord& r : sink_->records()) out.append(r.message);
        return out;
    }

private:
    // Must stay declared before previous_: members are built in declaration order, and the
    // initializer of previous_ already hands sink_ to setLogSink.
    std::shared_ptr<CapturingLogSink> sink_;
    std::shared_ptr<platform::LogSink> previous_;
};

}  // namespace velmoran::testsupport
