// The status item's text while an event is going on: the events of yesterday, today and
// tomorrow, the text for this moment, and one wake timer for the next moment it changes (the
// next start, the next drop of the minutes left, the end). Between those nothing runs.
//
//     CurrentEventTicker ticker(services, std::make_unique<SystemWakeTimer>());
//     ticker.onChange = [&](const StatusText& text) { item.updateStatusText(text); };
//     ticker.reloadEvents();        // at launch, on a day change, wake, zone or store change
//
// Main thread only. Loads are numbered: a load finishing after a newer one began is dropped.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "calendarstore/StoreError.h"
#include "foundation/Journal.h"
#include "windows/StatusText.h"

namespace velmoran {

// A one-shot timer for a wall-clock instant.
class WakeTimer {
public:
    virtual ~WakeTimer() = default;
    // Replaces any pending timer with one that runs `action` once at `at`.
    virtual void arm(const QDateTime& at, const QDateTime& now, std::function<void()> action) = 0;
    virtual void invalidate() = 0;
};

// A precise single-shot Qt timer, at least one second ahead.
class SystemWakeTimer final : public WakeTimer {
public:
    static constexpr qint64 minimumMilliseconds = 1000;

    void arm(const QDateTime& at, const QDateTime& now, std::function<void()> action) override;
    void invalidate() override;
    [[nodiscard]] bool isPending() const { return timer_ != nullptr; }

private:
    std::unique_ptr<QTimer> timer_;
};

class CurrentEventTicker final : public QObject {
    Q_OBJECT

public:
    static constexpr double maximumWidth = 150;

    struct Context {
        Calendar calendar;
        QDateTime now;
    };
    using Events = platform::StoreResult<SharedEvents>;

    // What the ticker reads, each asked afresh when needed.
    struct Sources {
        std::function<QFuture<Events>(const DateInterval&)> fetch;
        std::function<bool()> isEnabled;
        std::function<bool()> showsTitle;
        std::function<QSet<QString>()> hiddenCalendarIDs;
        std::function<Context()> context;
        std::function<qreal(const QString&)> measure;
    };

    CurrentEventTicker(Sources sources, std::unique_ptr<WakeTimer> timer,
                       QObject* parent = nullptr);

    // Each new text; set by the status item.
    std::function<void(const StatusText&)> onChange;
    // At the start of every reload and every wake, before the refresh.
    std::function<void()> onStateChange;
    // One line per new text; the text itself is never journaled.
    Journal journal;

    [[nodiscard]] const std::vector<CalendarEvent>& events() const { return events_; }
    [[nodiscard]] const StatusText& current() const { return current_; }
    [[nodiscard]] bool occluded() const { return occluded_; }
    void setOccluded(bool occluded) { occluded_ = occluded; }
    [[nodiscard]] const std::optional<QDateTime>& armedFor() const { return armedFor_; }
    [[nodiscard]] qint64 generation() const { return generation_; }
    [[nodiscard]] WakeTimer& timer() { return *timer_; }

    // Loads the window of yesterday to the end of tomorrow again, then refreshes.
    void reloadEvents();
    // Publishes the text for now and arms the timer for its next change.
    void refreshStatus();

private:
    void publishStatus(const StatusText& text);
    void stopTimer();
    void wake();

    Sources sources_;
    std::unique_ptr<WakeTimer> timer_;
    std::vector<CalendarEvent> events_;
    StatusText current_;
    bool occluded_ = false;
    std::optional<QDateTime> armedFor_;
    qint64 generation_ = 0;
};

}  // namespace velmoran
