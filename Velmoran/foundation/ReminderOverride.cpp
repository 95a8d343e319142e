/*
 * Converts a reminder override to a short text and back: a bare lead in minutes, or a flag and a
 * lead joined by a colon.
 */
#include "foundation/ReminderOverride.h"

#include <QStringList>

#include "foundation/DecimalInteger.h"

namespace velmoran {

QString ReminderOverride::storedText() const {
    // Tests whether a choice exists, not its value: with a lead of 15, none gives "15", true
    // "1:15" and false "0:15".
    if (!enabled) return QString::number(leadMinutes);
    return QStringLiteral("%1:%2").arg(*enabled ? 1 : 0).arg(leadMinutes);
}

std::optional<ReminderOverride> parseReminderOverrides(const QString& text) {
    // Keeping empty parts makes ":15" two pieces; otherwise it would pass as a bare "15".
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (pieces.size() == 1) {
        const std::optional<int> lead = decimalInteger(pieces[0]);
        if (lead && *lead > 0) return ReminderOverride{std::nullopt, *lead};
        return std::nullopt;
    }
    if (pieces.size() == 2) {
        const std::optional<int> flag = decimalInteger(pieces[0]);
        const std::optional<int> lead = decimalInteger(pieces[1]);
        // A flag other than 0 counts as on, so "2:15" reads like "1:15"; a lead of 0 or less
        // rejects the whole text.
        if (flag && lead && *lead > 0) return ReminderOverride{*flag != 0, *lead};
    }
    return std::nullopt;
}

}  // namespace velmoran
