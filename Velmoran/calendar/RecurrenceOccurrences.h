// The date rules of the app's recurrence rules: when a rule repeats from a start, worked out
// here rather than asked of the store, so that the detail card, its editor and the store agree.
//
//     // Weekly on Monday and Wednesday from Tuesday 10:00, the start first, five in all:
//     alignStart(rule, tuesday10, calendar, horizon, true, 5)   // Tue, Wed, Mon, Wed, Mon 10:00
//     // The first occurrence on or after the start, the start not counted for its own sake:
//     alignStart(rule, tuesday10, calendar, horizon, false, 1)  // Wed 10:00
//     nthWeekdayDate(6, -1, 2025-01-15)                         // 2025-01-31, the last Friday
#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/InputRecurrence.h"

namespace velmoran {

// The occurrences of `rule` from `start` in ascending order, each at the start's time of day
// (a time a clock change skips becomes the first time after the gap; a repeated time its
// first instance). With `includeStart` the start itself comes first, whether it matches the
// rule or not, and the rule's count counts it; without, a candidate less than a second from
// the start is the start. The list ends at the rule's end date (its whole day), after `limit`,
// at the rule's count and at `maxCount`, and never looks past 20000 periods of the rule.
[[nodiscard]] std::vector<QDateTime> alignStart(const InputRecurrence& rule, const QDateTime& start,
                                                const Calendar& calendar, const QDateTime& limit,
                                                bool includeStart, int maxCount);

// The number of occurrences of the series from `start`: the rule's count when it has one,
// none when it has no end, else those listed up to its end date, at most 5000.
[[nodiscard]] std::optional<int> occurrenceCount(const InputRecurrence& rule,
                                                 const QDateTime& start, const Calendar& calendar);

// The candidate days of the period `periodOffset` units of the rule's frequency after the one
// holding `startDay`, in order; none when the period has no date.
[[nodiscard]] std::optional<std::vector<QDate>> periodCandidates(const InputRecurrence& rule,
                                                                 int periodOffset,
                                                                 const QDate& startDay,
                                                                 const Calendar& calendar);

// The `week`-th `weekday` (1 Sunday … 7 Saturday) of the month holding `inMonth`; week −1 is
// the last. None when the month has no such day (a fifth Monday of a month with four) and for
// weeks the rules never carry (0, or below −1).
[[nodiscard]] std::optional<QDate> nthWeekdayDate(int weekday, int week, const QDate& inMonth);

// The count a counted series keeps from a later occurrence on: `count` less the occurrences
// from `seriesStart` that lie a second or more before `occurrence`, at least 1. The rule's own
// end and count are ignored, and the listing runs up to `count`, however large.
[[nodiscard]] int followingCount(const InputRecurrence& rule, int count,
                                 const QDateTime& seriesStart, const QDateTime& occurrence,
                                 const Calendar& calendar);

// 1 Sunday … 7 Saturday.
[[nodiscard]] int calendarWeekday(const QDate& day);

}  // namespace velmoran
