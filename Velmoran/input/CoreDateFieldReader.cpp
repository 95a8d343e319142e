/*
 * Reads a typed date field through the core and resolves the result to instants in the given
 * calendar. A request made here supplies the core's context, eventTimes places the reading, and
 * the assumptions of both steps are merged. A field the core reads nothing from gives an empty
 * optional, which is not an error. asReader offers the same reading as a callable that keeps only
 * the kind of an error.
 */
#include "input/CoreDateFieldReader.h"

#include "input/CoreBridge.h"

namespace velmoran {

Result<std::optional<DateFieldReading>, CoreError> CoreDateFieldReader::read(
    const QString& text, const QDateTime& now, const Calendar& calendar) {
    ParseRequest request;
    request.now = now;
    request.calendar = calendar;
    request.authorization = CalendarAuthorization::fullAccess;
    request.defaultDurationMinutes = 120;
    request.defaultFreeMinutes = 120;
    // Composes the text first, so Hangul entered as separate letters reaches the core as whole
    // syllables.
    const std::string field = text.normalized(QString::NormalizationForm_C).toStdString();
    const velmoran_core::ParseContext context = CoreBridge::parseContext(request);
    const auto read = catchingCore([&] { return velmoran_core::readDateField(field, context); });
    if (!read.ok()) return read.error();
    if (!read.value()) return std::optional<DateFieldReading>{};

    const velmoran_core::DateField& date = *read.value();
    const auto times = CoreBridge::eventTimes(date.timing, date.durationSpecified, calendar);
    if (!times) return CoreError::invalidDateTime(QStringLiteral("날짜 칸의 시각을 정할 수 없음"));
    DateFieldReading reading{times->times, date.dateSpecified, date.timeSpecified,
                             date.durationSpecified,
                             CoreBridge::readingAssumptions(times->assumptions, date.assumptions)};
    return std::optional<DateFieldReading>{std::move(reading)};
}

DateFieldReader CoreDateFieldReader::asReader() {
    return [](const QString& text, const QDateTime& now, const Calendar& calendar)
               -> Result<std::optional<DateFieldReading>, DateFieldReadError> {
        auto read = CoreDateFieldReader::read(text, now, calendar);
        if (!read.ok()) return DateFieldReadError{QString(read.error().kind())};
        return std::move(read).value();
    };
}

}  // namespace velmoran
