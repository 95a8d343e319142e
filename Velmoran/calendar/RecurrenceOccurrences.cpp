#include "calendar/RecurrenceOccurrences.h"

#include "calendar/IcsRecordWriter.h"
#include "calendarstore/IcsOccurrences.h"

namespace velmoran {
namespace {

constexpr int totalLimit = 5000;

}  // namespace

std::vector<QDateTime> recurrenceOccurrences(const InputRecurrence& recurrence,
                                             const QDateTime& start, const Calendar& calendar,
                                             const QDateTime& bound, bool includeStart, int limit) {
    // One more, for the start the listing may leave out.
    std::vector<QDateTime> out =
        platform::ruleOccurrences(IcsRecordWriter::makeRecurrenceRule(recurrence, calendar), start,
                                  calendar.timeZone, bound, includeStart ? limit : limit + 1);
    if (!includeStart && !out.empty() && out.front() == start) out.erase(out.begin());
    if (std::ssize(out) > limit) out.resize(static_cast<std::size_t>(limit));
    return out;
}

std::optional<int> recurrenceTotal(const InputRecurrence& recurrence, const QDateTime& start,
                                   const Calendar& calendar) {
    if (recurrence.count) return *recurrence.count;
    if (!recurrence.endDate) return std::nullopt;
    const QDateTime next = calendar.startOfDay(calendar.date(*recurrence.endDate).addDays(1));
    return static_cast<int>(
        recurrenceOccurrences(recurrence, start, calendar, next.addMSecs(-1), true, totalLimit)
            .size());
}

}  // namespace velmoran
