/*
 * Stateless rules that turn a part, a piece and a clock time into what a time row shows and what a
 * screen reader says. Hours come in on the 24-hour clock and are converted here or in the helpers
 * when the 12-hour style is used.
 */
#include "views/components/TimePiecesRow.h"

#include "detail/TimePieces.h"
#include "foundation/TimeStyle.h"

namespace velmoran {
namespace {

QString partName(DetailTimePart part) {
    return part == DetailTimePart::start ? QStringLiteral("start") : QStringLiteral("end");
}

}  // namespace

bool hidesEndPeriod(bool hidesSameEndPeriod, bool uses24Hour, const EventTimes& times,
                    const Calendar& calendar, std::optional<ActiveTimePiece> active) {
    if (!hidesSameEndPeriod || uses24Hour || times.isAllDay()) return false;
    // While the end's period is being edited it has to stay visible, even if it equals the
    // start's.
    if (active == ActiveTimePiece{DetailTimePart::end, TimePiece::period}) return false;
    // 22:00 to 0:00 spans two dates, so the end keeps its period.
    if (calendar.date(times.start) != calendar.date(times.end)) return false;
    const int startHour = hourMinute(times.start, calendar).hour;
    const int endHour = hourMinute(times.end, calendar).hour;
    // 15:00 to 16:30 hides it: both hours are past noon and 15 % 12 is 3. 10:00 to 13:00 shows it,
    // as the halves of the day differ.
    return (startHour < 12) == (endHour < 12) && startHour % 12 != 0;
}

QString timePieceText(TimePiece piece, int hour, int minute, bool uses24Hour, bool active,
                      const QString& pendingDigits) {
    if (active && !pendingDigits.isEmpty()) return pendingDigits;
    return TimePieceMath::label(piece, hour, minute, uses24Hour);
}

QString timePieceAccessibilityLabel(DetailTimePart part, TimePiece piece) {
    const QString side =
        part == DetailTimePart::start ? QStringLiteral("시작") : QStringLiteral("끝");
    switch (piece) {
        case TimePiece::period:
            return side + QStringLiteral(" 오전 오후");
        case TimePiece::hour:
            return side + QStringLiteral(" 시");
        case TimePiece::minute:
            return side + QStringLiteral(" 분");
    }
    // Reached only by a value outside the enumerators.
    return side;
}

QString timePieceAccessibilityValue(TimePiece piece, int hour, int minute, bool uses24Hour) {
    switch (piece) {
        case TimePiece::period:
            return meridiemText(hour);
        case TimePiece::hour:
            return QString::number(uses24Hour ? hour : dialHour(hour)) + QStringLiteral("시");
        case TimePiece::minute:
            // Padded to two digits, so minute 5 reads "05분".
            return QString::asprintf("%02d", minute) + QStringLiteral("분");
    }
    return {};
}

QString timePieceAccessibilityID(const QString& prefix, DetailTimePart part, TimePiece piece) {
    return prefix + u'-' + partName(part) + u'-' + rawValue(piece);
}

}  // namespace velmoran
