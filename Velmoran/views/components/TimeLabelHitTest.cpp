/*
 * Finds which part of a time label a horizontal position falls on: the start or end time, and its
 * period word, hour or minute. Piece edges are the measured widths of the text before them, so `x`
 * counts from the text's left edge in `font`. The first two times are tried left to right, and the
 * first that claims `x` wins.
 */
#include "views/components/TimeLabelHitTest.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace velmoran {
namespace {

using Anchor = std::pair<DetailTimePart, TimePiece>;

DetailTimePart partOf(int index) {
    return index == 0 ? DetailTimePart::start : DetailTimePart::end;
}

// Trimming lets a space stand between the period word and the hour.
bool endsInPeriod(const QString& before) {
    const QString trimmed = before.trimmed();
    return trimmed.endsWith(QStringLiteral("오전")) || trimmed.endsWith(QStringLiteral("오후"));
}

}  // namespace

Anchor timePieceAnchors(const QString& text, const QFont& font, double x) {
    static const QRegularExpression time(QStringLiteral("(\\d{1,2}):(\\d{2})"));
    const Anchor fallback{DetailTimePart::start, TimePiece::hour};
    if (!time.isValid()) return fallback;
    const QFontMetricsF metrics(font);
    const auto width = [&](qsizetype n) { return metrics.horizontalAdvance(text.left(n)); };

    QRegularExpressionMatchIterator matches = time.globalMatch(text);
    if (!matches.hasNext()) return fallback;
    double boundary = 0;
    for (int i = 0; i < 2 && matches.hasNext(); ++i) {
        const QRegularExpressionMatch match = matches.next();
        const double hourStart = width(match.capturedStart(1));
        const double hourEnd = width(match.capturedEnd(1));
        const double minuteStart = width(match.capturedStart(2));
        const double minuteEnd = width(match.capturedEnd(2));
        const DetailTimePart part = partOf(i);
        // For the second time this span starts where the first one's minutes end, so the separator
        // counts as its period.
        if (endsInPeriod(text.left(match.capturedStart(1))) && boundary <= x && x < hourStart) {
            return {part, TimePiece::period};
        }
        // The colon is split at its middle: between 20 and 24, 21 is the hour and 22 the minute.
        if (x < hourEnd + (minuteStart - hourEnd) * 0.5) return {part, TimePiece::hour};
        if (x <= minuteEnd || i == 1 || !matches.hasNext()) return {part, TimePiece::minute};
        boundary = minuteEnd;
    }
    return fallback;
}

}  // namespace velmoran
