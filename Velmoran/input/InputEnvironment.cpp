/*
 * Copies an environment and a scope into one parse request, field by field; hiddenCalendarIDs is
 * left out, and a new environment field reaches a reading only if it is copied here.
 */
#include "input/InputEnvironment.h"

namespace velmoran {

ParseRequest parseRequest(const InputEnvironment& environment, ParseScope scope) {
    ParseRequest request;
    request.now = environment.now;
    request.calendar = environment.calendar;
    request.calendars = environment.calendars;
    request.authorization = environment.authorization;
    request.scope = std::move(scope);
    request.defaultDurationMinutes = environment.defaultDurationMinutes;
    request.defaultFreeMinutes = environment.defaultFreeMinutes;
    return request;
}

}  // namespace velmoran
