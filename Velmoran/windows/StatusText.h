// What the status item says about the event going on now: which event is current, when the
// text next has to change, and the shortest text that fits beside the icon, with its spoken
// description. Pure functions over today's events and an instant.
//
//     makeStatusText(u"회의", 125 * 60, true, false, statusTextWidth, 150)
//         // titleTime, "회의 · 2시간 5분", minutes 125
#pragma once

#include <QDateTime>
#include <QFont>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class StatusTextMode { icon, time, titleTime };

template <>
struct EnumCases<StatusTextMode> {
    static constexpr std::array<std::pair<StatusTextMode, const char*>, 3> cases{{
        {StatusTextMode::icon, "icon"},
        {StatusTextMode::time, "time"},
        {StatusTextMode::titleTime, "titleTime"},
    }};
};

struct StatusText {
    StatusTextMode mode = StatusTextMode::icon;
    QString text;  // empty in mode icon
    std::optional<QString> accessibilityDetail;
    int minutes = 0;  // rounded up, 0 when under 2
    int titleLength = 0;
    bool titleTruncated = false;

    bool operator==(const StatusText&) const = default;
};

// The eligible event with start ≤ now < end that ends first (then starts first, then has the
// smallest id). All-day events, hidden calendars and events without length never count.
std::optional<CalendarEvent> currentEventForStatus(const std::vector<CalendarEvent>& events,
                                                   const QDateTime& now,
                                                   const QSet<QString>& hidden);

// The next instant the text can change: the moment the current event's rounded-up minutes
// drop (its end under 2 minutes), or the next eligible start, whichever is earlier.
std::optional<QDateTime> nextStatusBoundary(const std::vector<CalendarEvent>& events,
                                            const QDateTime& now, const QSet<QString>& hidden);

// "1분 미만", "59분", "2시간", "2시간 5분".
QString statusDurationText(int minutes);

// "진행 중: <title>, 2분 남음" or "진행 중, 1분 미만 남음".
QString statusAccessibilityDetail(const QString& title, int minutes, bool includeTitle);

// The first of title + time, short title + time, "진행 중 · " + time, time alone that
// `measure` fits in `maxWidth`; else the icon alone. No title gives the empty status.
StatusText makeStatusText(const std::optional<QString>& title, double remaining, bool showsTitle,
                          bool occluded, const std::function<qreal(const QString&)>& measure,
                          qreal maxWidth);

// The status text's font: the application font with digits of one width.
QFont statusFont();
// The width of `text` set in statusFont.
qreal statusTextWidth(const QString& text);

}  // namespace velmoran
