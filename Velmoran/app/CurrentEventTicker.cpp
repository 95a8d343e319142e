/*
 * Keeps the status text in step with the clock by chaining one-shot timers. reloadEvents() fetches
 * the events and hands over to refreshStatus(), which publishes the text for this moment and arms
 * the timer for the next boundary. The timer calls wake(), which refreshes again from the events
 * already held, without a new load. When the ticker is switched off, both reload and refresh
 * publish an empty text and stop the timer.
 */
#include "app/CurrentEventTicker.h"

#include <QPointer>
#include <algorithm>
#include <limits>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

void SystemWakeTimer::arm(const QDateTime& at, const QDateTime& now, std::function<void()> action) {
    invalidate();
    // A boundary 300 ms away, or already past, waits the full 1000 ms; one beyond the int range
    // QTimer takes, about 24 days, is cut to that limit.
    const qint64 interval =
        std::clamp<qint64>(now.msecsTo(at), minimumMilliseconds, std::numeric_limits<int>::max());
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(),
                     [this, action = std::move(action)] {
                         // The timer is spent; forget it before the action arms the next one.
                         timer_.release()->deleteLater();
                         // Deferred deletion keeps the spent timer, and the running lambda its
                         // connection owns, alive while the action arms a successor.
                         action();
                     });
    timer_->start(static_cast<int>(interval));
}

void SystemWakeTimer::invalidate() { timer_.reset(); }

CurrentEventTicker::CurrentEventTicker(Sources sources, std::unique_ptr<WakeTimer> timer,
                                       QObject* parent)
    : QObject(parent), sources_(std::move(sources)), timer_(std::move(timer)) {}

void CurrentEventTicker::stopTimer() {
    timer_->invalidate();
    armedFor_.reset();
}

void CurrentEventTicker::refreshStatus() {
    if (!sources_.isEnabled()) {
        stopTimer();
        publishStatus(StatusText{});
        return;
    }
    // Read once, so the event, its remaining time and the next boundary all refer to the same
    // instant.
    const Context context = sources_.context();
    const QSet<QString> hidden = sources_.hiddenCalendarIDs();
    std::optional<QString> title;
    double remaining = 0;
    if (const auto event = currentEventForStatus(events_, context.now, hidden)) {
        title = event->title.isEmpty() ? QStringLiteral("제목 없음") : event->title;
        remaining = static_cast<double>(context.now.msecsTo(event->end)) / 1000.0;
    }
    publishStatus(makeStatusText(title, remaining, sources_.showsTitle(), occluded_,
                                 sources_.measure, maximumWidth));
    const std::optional<QDateTime> next = nextStatusBoundary(events_, context.now, hidden);
    if (!next) {
        stopTimer();
        return;
    }
    armedFor_ = next;
    QPointer<CurrentEventTicker> self(this);
    timer_->arm(*next, context.now, [self] {
        if (self) self->wake();
    });
}

void CurrentEventTicker::wake() {
    if (onStateChange) onStateChange();
    refreshStatus();
}

void CurrentEventTicker::publishStatus(const StatusText& text) {
    // An unchanged text is neither journaled nor passed to onChange, so an extra refresh goes
    // unnoticed by the listener.
    if (text == current_) return;
    current_ = text;
    if (journal) {
        JournalLine line{{QStringLiteral("t"), QStringLiteral("status.text")},
                         {QStringLiteral("mode"), rawValue(text.mode)},
                         {QStringLiteral("minutes"), QString::number(text.minutes)}};
        if (text.mode == StatusTextMode::titleTime) {
            line.insert(QStringLiteral("titleLength"), QString::number(text.titleLength));
            line.insert(QStringLiteral("truncated"),
                        text.titleTruncated ? QStringLiteral("1") : QStringLiteral("0"));
        }
        journal(line);
    }
    if (onChange) onChange(current_);
}

void CurrentEventTicker::reloadEvents() {
    if (onStateChange) onStateChange();
    // Raised before the enabled check, so a reload while switched off also discards a load still
    // running.
    const qint64 generation = ++generation_;
    if (!sources_.isEnabled()) {
        events_.clear();
        stopTimer();
        publishStatus(StatusText{});
        return;
    }
    const Context context = sources_.context();
    const QDateTime day = context.calendar.startOfDay(context.now);
    const QDate date = context.calendar.date(day);
    QDateTime start = context.calendar.startOfDay(date.addDays(-1));
    if (!start.isValid()) start = day;
    // On 5 March the window runs from the start of 4 March to the start of 7 March; without a
    // valid end it closes 48 hours after today's start.
    QDateTime end = context.calendar.startOfDay(date.addDays(2));
    if (!end.isValid()) end = day.addSecs(172800);
    sources_.fetch({start, end}).then(this, [this, generation](const Events& loaded) {
        if (generation != generation_) return;
        // A failed load keeps the earlier events, and the status is still refreshed from them.
        if (loaded.ok()) events_ = *loaded.value();
        refreshStatus();
    });
}

}  // namespace velmoran
