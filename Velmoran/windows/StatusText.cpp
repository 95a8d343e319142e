/*
 * Turns a list of events and an instant into the short label for the event in progress, and into
 * the moment at which that label has to be computed again. Choosing the event and finding the next
 * moment share one eligibility test, and the label and that moment share one rounding of the time
 * left, so a recomputation falls exactly where the minutes change. The label is picked by
 * measuring ready-made candidates in order of preference. Nothing is kept between calls; only the
 * font functions at the end ask the system for anything.
 */
#include "windows/StatusText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/Graphemes.h"

namespace velmoran {
namespace {

// Title lengths in characters, tried in this order, so the longer form wins whenever it fits.
constexpr int titleLimits[] = {12, 4};
constexpr double secondsPerMinute = 60;

// Also decides which starts count as boundaries, so an event that can't be shown never causes a
// wake-up either.
bool isEligible(const CalendarEvent& event, const QSet<QString>& hidden) {
    return !event.isAllDay && !hidden.contains(event.calendarID) && event.end > event.start;
}

// ⌈seconds / 60⌉ for a positive remainder, else 0.
int roundedUpMinutes(double remaining) {
    return remaining > 0 ? static_cast<int>(std::ceil(remaining / secondsPerMinute)) : 0;
}

// Compares each digit's advance with that of 0 exactly, without a tolerance.
bool digitsOfOneWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) return false;
    }
    return true;
}

}  // namespace

std::optional<CalendarEvent> currentEventForStatus(const std::vector<CalendarEvent>& events,
                                                   const QDateTime& now,
                                                   const QSet<QString>& hidden) {
    const CalendarEvent* best = nullptr;
    for (const CalendarEvent& event : events) {
        // The end is exclusive: of two events that meet at 10:00, only the second is current at
        // 10:00.
        if (!isEligible(event, hidden) || event.start > now || now >= event.end) continue;
        // Ending first wins, so a short meeting inside a long one is shown. The id settles full
        // ties, which keeps the choice independent of the list's order.
        if (!best || std::tie(event.end, event.start, event.id) <
                         std::tie(best->end, best->start, best->id)) {
            best = &event;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

std::optional<QDateTime> nextStatusBoundary(const std::vector<CalendarEvent>& events,
                                            const QDateTime& now, const QSet<QString>& hidden) {
    std::optional<QDateTime> nextStart;
    for (const CalendarEvent& event : events) {
        if (isEligible(event, hidden) && event.start > now &&
            (!nextStart || event.start < *nextStart)) {
            nextStart = event.start;
        }
    }
    const std::optional<CalendarEvent> current = currentEventForStatus(events, now, hidden);
    // With nothing running and no start ahead the result is empty: time alone won't change the
    // text.
    if (!current) return nextStart;
    const double remaining = static_cast<double>(now.msecsTo(current->end)) / 1000;
    QDateTime tick = current->end;
    const int minutes = roundedUpMinutes(remaining);
    // With 150 s left the minutes are 3, so the tick is 120 s before the end, 30 s from now, when
    // they become 2. The tick is always later than now, because the time left exceeds (minutes -
    // 1) * 60.
    if (minutes >= 2) tick = current->end.addSecs(-static_cast<qint64>(minutes - 1) * 60);
    return nextStart && *nextStart < tick ? *nextStart : tick;
}

QString statusDurationText(int minutes) {
    if (minutes < 2) return QStringLiteral("1분 미만");
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("분");
    const int hours = minutes / 60;
    if (minutes % 60 == 0) return QString::number(hours) + QStringLiteral("시간");
    return QString::number(hours) + QStringLiteral("시간 ") + QString::number(minutes % 60) +
           QStringLiteral("분");
}

QString statusAccessibilityDetail(const QString& title, int minutes, bool includeTitle) {
    const QString remaining = minutes > 1 ? statusDurationText(minutes) + QStringLiteral(" 남음")
                                          : QStringLiteral("1분 미만 남음");
    return includeTitle ? QStringLiteral("진행 중: ") + title + QStringLiteral(", ") + remaining
                        : QStringLiteral("진행 중, ") + remaining;
}

StatusText makeStatusText(const std::optional<QString>& title, double remaining, bool showsTitle,
                          bool occluded, const std::function<qreal(const QString&)>& measure,
                          qreal maxWidth) {
    // A missing title means no event, so even the spoken detail stays unset; an empty title still
    // counts as an event.
    if (!title) return {};
    const int rawMinutes = roundedUpMinutes(remaining);
    // The last minute is stored as 0, so statuses made at 50 s and at 20 s left compare equal.
    const int minutes = rawMinutes < 2 ? 0 : rawMinutes;
    const QString detail = statusAccessibilityDetail(*title, rawMinutes, showsTitle);
    const QString duration = statusDurationText(rawMinutes);
    // Still carries the detail and the minutes, so the spoken description survives when no text is
    // shown.
    const StatusText iconOnly{StatusTextMode::icon, QString(), detail, minutes, 0, false};
    if (occluded) return iconOnly;

    std::vector<StatusText> candidates;
    if (showsTitle) {
        const int length = static_cast<int>(characterCount(*title));
        for (int limit : titleLimits) {
            const bool truncated = length > limit;
            const QString shown =
                truncated ? leadingCharacters(*title, limit) + QStringLiteral("…") : *title;
            const QString text = shown + QStringLiteral(" · ") + duration;
            // A title of at most 4 characters gives the same text under both limits; the repeat is
            // dropped.
            if (!candidates.empty() && candidates.back().text == text) continue;
            candidates.push_back(
                {StatusTextMode::titleTime, text, detail, minutes, length, truncated});
        }
    }
    candidates.push_back(
        {StatusTextMode::time, QStringLiteral("진행 중 · ") + duration, detail, minutes, 0, false});
    candidates.push_back({StatusTextMode::time, duration, detail, minutes, 0, false});
    // The search stops at the first fit, so later candidates aren't measured.
    const auto fits = std::find_if(candidates.begin(), candidates.end(), [&](const StatusText& c) {
        return measure(c.text) <= maxWidth;
    });
    return fits != candidates.end() ? *fits : iconOnly;
}

QFont statusFont() {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (digitsOfOneWidth(font)) return font;
    // Changing minutes must not make the label jitter: borrow the fixed-pitch family's digits.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(font.pointSizeF());
    // If the fixed-pitch family fails the test too, the general font is kept.
    return digitsOfOneWidth(fixed) ? fixed : font;
}

// The result holds only for text drawn in statusFont.
qreal statusTextWidth(const QString& text) {
    return QFontMetricsF(statusFont()).horizontalAdvance(text);
}

}  // namespace velmoran
