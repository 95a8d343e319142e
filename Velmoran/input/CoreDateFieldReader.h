// One date field typed on its own (the detail card and the quick-add forms), read by the core.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/DateFieldReader.h"
#include "detail/DateFieldReading.h"
#include "input/CoreError.h"
#include "input/ParsedInput.h"
#include "result/Result.h"

namespace velmoran {

struct CoreDateFieldReader {
    // None when the core finds no date in the text.
    static Result<std::optional<DateFieldReading>, CoreError> read(const QString& text,
                                                                   const QDateTime& now,
                                                                   const Calendar& calendar);
    // The same reading as the detail card takes it, the failure named by its kind.
    static DateFieldReader asReader();
};

}  // namespace velmoran
