// What the date-field reader made of one typed date or time text: the times, what the text
// named, and what the reading assumed. The detail card's draft and the quick-add forms turn
// it into their own times.
#pragma once

#include <vector>

#include "calendar/EventTimes.h"
#include "detail/InputAssumption.h"

namespace velmoran {

struct DateFieldReading {
    EventTimes times;
    bool dateSpecified = false;
    bool timeSpecified = false;
    bool durationSpecified = false;  // the text named a length or an end
    std::vector<InputAssumption> assumptions;

    bool operator==(const DateFieldReading&) const = default;
};

}  // namespace velmoran
