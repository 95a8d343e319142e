#include "detail/TimePieces.h"

namespace velmoran {

QString durationText(int minutes) {
    if (minutes > -60 && minutes < 60) return QString::number(minutes) + QStringLiteral("분");
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0) return QString::number(hours) + QStringLiteral("시간");
    return QString::number(hours) + QStringLiteral("시간 ") + QString::number(rest) +
           QStringLiteral("분");
}

}  // namespace velmoran
