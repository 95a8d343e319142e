// The clipboard line under an empty input: whether copied text seems to hold an event, read
// through one interface with a system and an inert variant; and the record behind the
// input's analysis indicator.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>

#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"

class QClipboard;

namespace velmoran {

namespace ClipboardOffer {
enum class Kind { none, paste, enable };
}  // namespace ClipboardOffer

// The clipboard as the offer needs it; main thread only.
class ClipboardReading {
public:
    virtual ~ClipboardReading() = default;
    // Changes whenever anything is copied.
    virtual qint64 changeCount() const = 0;
    // Whether the copied content holds an event; answered on the main thread.
    virtual QFuture<bool> detectCalendarEvents() = 0;
    virtual std::optional<QString> string() const = 0;
};

// Over the desktop's clipboard. Nothing tells calendar content without reading it, so the
// text is read here on the main thread and handed to the core off it; it goes nowhere else.
class SystemClipboardReader final : public QObject, public ClipboardReading {
    Q_OBJECT

public:
    SystemClipboardReader(QClipboard* clipboard, AppClock clock, CalendarSource calendars,
                          QObject* parent = nullptr);
    ~SystemClipboardReader() override;

    qint64 changeCount() const override { return changeCount_; }
    // True when the core reads the first non-blank line as an add that names its date.
    QFuture<bool> detectCalendarEvents() override;
    std::optional<QString> string() const override;

private:
    QClipboard* clipboard_;
    AppClock clock_;
    CalendarSource calendars_;
    qint64 changeCount_ = 0;
    QThreadPool pool_;
};

class InertClipboardReader final : public ClipboardReading {
public:
    qint64 changeCount() const override { return 0; }
    QFuture<bool> detectCalendarEvents() override;
    std::optional<QString> string() const override { return std::nullopt; }
};

// When the running on-device model step began, in seconds on the session's analysis clock.
struct AnalysisIndicator {
    std::optional<double> askedAt;
    bool operator==(const AnalysisIndicator&) const = default;
};

}  // namespace velmoran
