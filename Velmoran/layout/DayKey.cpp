/*
 * Formats an instant's calendar day as zero-padded text, with a fixed all-zero key for invalid
 * days.
 */
#include "layout/DayKey.h"

namespace velmoran {

QString dayKeyString(const QDateTime& date, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    if (!day.isValid()) return QStringLiteral("0000-00-00");
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

}  // namespace velmoran
