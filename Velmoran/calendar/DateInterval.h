// A span of time between two instants, as loads and searches ask for it.
#pragma once

#include <QDateTime>

namespace velmoran {

struct DateInterval {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateInterval&) const = default;
};

}  // namespace velmoran
