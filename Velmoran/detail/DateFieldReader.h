// How the detail card reads a typed date or time text: one synchronous call against the
// current time and the calendar. The card is handed a reader, so that it does not depend on
// who reads (the core, through the input layer's adapter, or a test's stand-in).
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "calendar/CalendarSource.h"
#include "detail/DateFieldReading.h"
#include "result/Result.h"

namespace velmoran {

// Why a reading failed; `kind` is a short word for the log ("invalidDateTime", "other", …).
struct DateFieldReadError {
    QString kind;

    bool operator==(const DateFieldReadError&) const = default;
};

// None when the text names no date or time; an error when the reader itself failed.
using DateFieldReader = std::function<Result<std::optional<DateFieldReading>, DateFieldReadError>(
    const QString& text, const QDateTime& now, const Calendar& calendar)>;

}  // namespace velmoran
