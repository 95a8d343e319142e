// The clock style every text is written in, as the state decides it from the locale, and a
// way to hear when it changes: what the parts and links that write times are handed in place
// of the state. Both hold the state weakly: gone, it answers 12-hour and calls nothing.
#pragma once

#include <QObject>
#include <functional>

namespace velmoran {

struct ClockStyleSource {
    std::function<bool()> uses24Hour;
    // Calls `changed` at each change while `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> follow;
};

}  // namespace velmoran
