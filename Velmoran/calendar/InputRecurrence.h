// The recurrence rule the app reads from a typed line, stores on events and edits in the
// detail card; it lives here because the calendar store writes and reads it.
#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

namespace velmoran {

// A recurrence rule as the app keeps, shows and edits it. Weekdays are numbered 1 = Sunday,
// 2 = Monday … 7 = Saturday.
struct InputRecurrence {
    enum class Frequency { daily, weekly, monthly, yearly };

    // The n-th weekday of the month; week 1 to 5, or -1 for the last.
    struct NthWeekday {
        int weekday = 1;
        int week = 1;
        bool operator==(const NthWeekday&) const = default;
    };

    Frequency frequency = Frequency::daily;
    int interval = 1;
    std::vector<int> weekdays;
    std::vector<int> monthDays;
    std::optional<QDateTime> endDate;  // the start of the last day
    std::optional<int> count;
    std::optional<NthWeekday> nthWeekday;
    int weekStart = 2;

    bool operator==(const InputRecurrence&) const = default;
};

}  // namespace velmoran
