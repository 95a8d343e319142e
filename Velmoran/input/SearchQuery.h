// What a question typed into the input asks: the range, the words, the calendar and the kind
// of answer, with the wall-clock time the range is written in.
#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <compare>
#include <cstdint>
#include <optional>

#include "calendar/CalendarSource.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// A date and a clock time as read on the wall in the user's calendar, with no offset.
struct WallTime {
    // Years as the core counts them: 0 is 1 BC, -1 is 2 BC.
    std::int64_t year = 1970;
    std::int64_t month = 1;   // 1 to 12
    std::int64_t day = 1;     // 1 to 31
    std::int64_t hour = 0;    // 0 to 23
    std::int64_t minute = 0;  // 0 to 59

    // The wall time of an instant in the calendar; an instant the calendar cannot read gives
    // 1970-01-01 00:00.
    static WallTime make(const QDateTime& instant, const Calendar& calendar);

    // The start of this wall time's day in the calendar; hour and minute play no part. A day
    // the calendar cannot form gives 1970-01-01 00:00 UTC.
    [[nodiscard]] QDateTime dayStart(const Calendar& calendar) const;

    // Ordered by year, month, day, hour, then minute.
    auto operator<=>(const WallTime&) const = default;
};

size_t qHash(const WallTime& wall, size_t seed = 0) noexcept;

// Whether `end` is 00:00 of a later date than `start`'s: a stretch that runs to the end of its
// day.
[[nodiscard]] bool isLaterMidnight(const WallTime& start, const WallTime& end);

struct SearchQuery {
    // One calendar a search names.
    struct CalendarRef {
        QString id;
        QString name;
        QString sourceID;
        bool writable = false;
        bool operator==(const CalendarRef&) const = default;
    };
    enum class Kind { events, freeTime, count };
    enum class Sort { ascending, descending };
    // A stretch of the day in minutes after local midnight; `end` may be 1440.
    struct MinuteWindow {
        int start = 0;
        int end = 0;
        bool operator==(const MinuteWindow&) const = default;
    };

    WallTime rangeStart;
    WallTime rangeEnd;  // exclusive
    bool rangeSpecified = false;
    QStringList keywords;
    std::optional<QString> calendarTag;  // without its "#"
    std::optional<CalendarRef> calendar;
    Kind kind = Kind::events;
    std::optional<MinuteWindow> freeWindow;
    std::optional<int> freeMinMinutes;
    Sort sort = Sort::ascending;

    // The range is exactly one calendar month: from day 1 at 00:00 to day 1 of the next month
    // at 00:00.
    [[nodiscard]] bool isWholeMonth() const;

    bool operator==(const SearchQuery&) const = default;
};

template <>
struct EnumCases<SearchQuery::Kind> {
    static constexpr std::array<std::pair<SearchQuery::Kind, const char*>, 3> cases{{
        {SearchQuery::Kind::events, "events"},
        {SearchQuery::Kind::freeTime, "freeTime"},
        {SearchQuery::Kind::count, "count"},
    }};
};

}  // namespace velmoran
