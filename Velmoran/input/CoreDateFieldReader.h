// One date field typed on its own (the detail card and the quick-add forms), read by the core.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "input/CoreError.h"
#include "input/ParsedInput.h"
#include "result/Result.h"

namespace velmoran {

// What the core made of one typed date text.
struct DateFieldReading {
    EventTimes times;
    bool dateSpecified = false;
    bool timeSpecified = false;
    bool durationSpecified = false;
    std::vector<InputAssumption> assumptions;

    bool operator==(const DateFieldReading&) const = default;
};

struct CoreDateFieldReader {
    // None when the core finds no date in the text.
    static Result<std::optional<DateFieldReading>, CoreError> read(const QString& text,
                                                                   const QDateTime& now,
                                                                   const Calendar& calendar);
};

}  // namespace velmoran
