/*
 * Steps months by counting them from year 0, and words the edge pill from the stepped month.
 */
#include "layout/MonthKey.h"

#include <cmath>

namespace velmoran {

MonthKey MonthKey::adding(int months) const {
    // {2026, 11} plus 3 gives 24312 + 10 + 3 = 24325: year 2027, remainder 1, so month 2.
    const long long t = static_cast<long long>(year) * 12 + (month - 1) + months;
    // Rounding down matches the remainder fix below: t = -1 gives year -1, month 12.
    const auto newYear = static_cast<long long>(std::floor(static_cast<double>(t) / 12.0));
    long long remainder = t % 12;
    if (remainder < 0) remainder += 12;
    return {static_cast<int>(newYear), static_cast<int>(remainder) + 1};
}

QString label(MonthEdge edge, const MonthKey& shown) {
    const MonthKey k = shown.adding(edge == MonthEdge::next ? 1 : -1);
    const QString text = k.year == shown.year
                             ? QStringLiteral("%1월").arg(k.month)
                             : QStringLiteral("%1년 %2월").arg(k.year).arg(k.month);
    return edge == MonthEdge::previous ? QStringLiteral("‹ ") + text : text + QStringLiteral(" ›");
}

}  // namespace velmoran
