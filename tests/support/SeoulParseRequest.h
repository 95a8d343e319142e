// The reading environment the input's tests and benchmarks share: Wednesday 4 March 2026,
// 10:00 in Seoul, weeks from Monday, full access and one default calendar "회사".
#pragma once

#include <QTimeZone>

#include "ZoneCalendars.h"
#include "input/ParsedInput.h"

namespace velmoran::testsupport {

inline ParseRequest seoulParseRequest() {
    ParseRequest request;
    request.now = QDateTime(QDate(2026, 3, 4), QTime(1, 0), QTimeZone::utc());
    request.calendar = seoulPlain(2);
    request.authorization = CalendarAuthorization::fullAccess;
    CalendarInfo work;
    work.id = QStringLiteral("w");
    work.title = QStringLiteral("회사");
    work.isDefault = true;
    request.calendars = {work};
    request.defaultDurationMinutes = 60;
    request.defaultFreeMinutes = 30;
    return request;
}

}  // namespace velmoran::testsupport
