// An input session's environment at the moment of seoulParseRequest(), and the add readings
// the session's tests and benchmarks hand it.
#pragma once

#include <QTimeZone>
#include <vector>

#include "SeoulParseRequest.h"
#include "input/InputSession.h"

namespace velmoran::testsupport {

inline InputSession::Environment seoulEnvironment() {
    const ParseRequest request = seoulParseRequest();
    InputSession::Environment environment;
    environment.now = request.now;
    environment.calendar = request.calendar;
    environment.calendars = request.calendars;
    environment.authorization = request.authorization;
    environment.defaultDurationMinutes = request.defaultDurationMinutes;
    environment.defaultFreeMinutes = request.defaultFreeMinutes;
    return environment;
}

// An add on Friday 6 March 2026 at `hour` in Seoul, for an hour.
inline ParsedInput fridayAdd(const QString& title, int hour, const QString& modelText = {}) {
    const QDateTime start(QDate(2026, 3, 6), QTime(hour, 0), QTimeZone("Asia/Seoul"));
    ParsedEvent event;
    event.title = title;
    event.times = EventTimes::timed(start.toUTC(), start.addSecs(3600).toUTC());
    event.timeSpecified = true;
    return {ParsedIntent::add(event), {}, modelText};
}

}  // namespace velmoran::testsupport
