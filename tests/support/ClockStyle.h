// A clock style decided for one test, whatever the machine's locale says, and the locale's
// decision back afterwards.
//
//     const testsupport::ClockStyle twelveHour{false};
#pragma once

#include "foundation/TimeStyle.h"

namespace velmoran::testsupport {

class ClockStyle {
public:
    explicit ClockStyle(bool uses24Hour) { TimeStyle::decide(TimeStyle{uses24Hour}); }
    ~ClockStyle() { TimeStyle::resetCache(); }
    ClockStyle(const ClockStyle&) = delete;
    ClockStyle& operator=(const ClockStyle&) = delete;
};

}  // namespace velmoran::testsupport
