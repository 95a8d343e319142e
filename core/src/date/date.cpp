#include "date/date.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace core::date {
namespace {

// ---- Texts, each in one place -------------------------------------------------------------

constexpr std::string_view year_outside_int16 = "연도 범위 밖: {}";
constexpr std::string_view month_outside_int8 = "월 범위 밖: {}";
constexpr std::string_view day_outside_int8 = "일 범위 밖: {}";
constexpr std::string_view hour_outside_int8 = "시 범위 밖: {}";
constexpr std::string_view minute_outside_int8 = "분 범위 밖: {}";

constexpr std::string_view label_date = "날짜";
constexpr std::string_view label_time = "시각";
constexpr std::string_view label_add_days = "날짜 더하기";
constexpr std::string_view label_add_months = "달 더하기";
constexpr std::string_view label_add_minutes = "분 더하기";
constexpr std::string_view label_nth_weekday = "n번째 요일";

// Names of the faulty value in a labelled message (our wording of the library's part).
constexpr std::string_view field_year = "연도";
constexpr std::string_view field_month = "월";
constexpr std::string_view field_day = "일";
constexpr std::string_view field_hour = "시";
constexpr std::string_view field_minute = "분";
constexpr std::string_view field_ordinal = "순번";

// ---- Message formatting -------------------------------------------------------------------

// The pattern with its one "{}" replaced by the value in signed decimal.
std::string fill(std::string_view pattern, int64_t value) {
    const std::size_t at = pattern.find("{}");
    std::string out(pattern.substr(0, at));
    out += std::to_string(value);
    out += pattern.substr(at + 2);
    return out;
}

struct Allowed {
    int64_t lo;
    int64_t hi;
};

// "{label}: {field} {value} (허용 범위 {lo}..{hi}[, {lo}..{hi}])", e.g.
// "날짜: 일 30 (허용 범위 1..29)". The one shape of every labelled message.
std::string labelled(std::string_view label, std::string_view field, int64_t value,
                     std::initializer_list<Allowed> allowed) {
    std::string out(label);
    out += ": ";
    out += field;
    out += ' ';
    out += std::to_string(value);
    out += " (허용 범위 ";
    bool first = true;
    for (const Allowed& range : allowed) {
        if (!first) out += ", ";
        first = false;
        out += std::to_string(range.lo);
        out += "..";
        out += std::to_string(range.hi);
    }
    out += ')';
    return out;
}

// ---- Arithmetic helpers -------------------------------------------------------------------

constexpr int64_t minutes_per_day = 1440;
constexpr int64_t min_days = days_from_civil({min_year, 1, 1});
constexpr int64_t max_days = days_from_civil({max_year, 12, 31});
// The valid years hold 7,304,484 days (the span limit of the arithmetic), so the widest move
// between two valid dates is one less.
static_assert(max_days - min_days + 1 == 7'304'484);
static_assert(days_from_civil({1970, 1, 1}) == 0);

// Floor division and the matching non-negative remainder, for a positive divisor.
constexpr int64_t floor_div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr int64_t floor_mod(int64_t a, int64_t b) {
    const int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// The moved results below add a valid date's day count (|d| <= 3,652,059) to a shift of at
// most |INT64_MIN| / 1,440 + 1 days, so no sum can overflow, and wide_civil_from_days stays
// exact for all of them (it is for |days| < 2^62).
static_assert(std::numeric_limits<int64_t>::max() / minutes_per_day + 2 - min_days <
              (int64_t{1} << 62));

// The date of a day count, or DateOutOfRange naming the year it would have.
Result<LocalDate> date_of_days(int64_t days, std::string_view label) {
    if (days < min_days || days > max_days) {
        return date_out_of_range(labelled(
            label, field_year, detail::wide_civil_from_days(days).year, {{min_year, max_year}}));
    }
    return civil_from_days(days);
}

int weekday_index(Weekday weekday) { return static_cast<int>(weekday); }

}  // namespace

// ---- Validation ---------------------------------------------------------------------------

Result<LocalDate> to_civil_date(const LocalDate& date) {
    if (date.year < std::numeric_limits<int16_t>::min() ||
        date.year > std::numeric_limits<int16_t>::max()) {
        return invalid_date_time(fill(year_outside_int16, date.year));
    }
    if (date.month >= 128) return invalid_date_time(fill(month_outside_int8, date.month));
    if (date.day >= 128) return invalid_date_time(fill(day_outside_int8, date.day));
    if (date.year < min_year || date.year > max_year) {
        return invalid_date_time(
            labelled(label_date, field_year, date.year, {{min_year, max_year}}));
    }
    if (date.month < 1 || date.month > 12) {
        return invalid_date_time(labelled(label_date, field_month, date.month, {{1, 12}}));
    }
    const uint8_t last = days_in_month(date.year, date.month);
    if (date.day < 1 || date.day > last) {
        return invalid_date_time(labelled(label_date, field_day, date.day, {{1, last}}));
    }
    return date;
}

Result<LocalTime> to_civil_time(uint8_t hour, uint8_t minute) {
    if (hour >= 128) return invalid_date_time(fill(hour_outside_int8, hour));
    if (minute >= 128) return invalid_date_time(fill(minute_outside_int8, minute));
    if (hour > 23) return invalid_date_time(labelled(label_time, field_hour, hour, {{0, 23}}));
    if (minute > 59) {
        return invalid_date_time(labelled(label_time, field_minute, minute, {{0, 59}}));
    }
    return LocalTime{hour, minute};
}

// ---- Arithmetic ---------------------------------------------------------------------------

Result<Weekday> weekday_of(const LocalDate& date) {
    if (auto checked = to_civil_date(date); !checked) return std::move(checked).error();
    return weekday_from_days(days_from_civil(date));
}

Result<LocalDate> add_days(const LocalDate& date, int32_t days) {
    if (auto checked = to_civil_date(date); !checked) return std::move(checked).error();
    return date_of_days(days_from_civil(date) + days, label_add_days);
}

Result<LocalDate> add_months(const LocalDate& date, int32_t months) {
    if (auto checked = to_civil_date(date); !checked) return std::move(checked).error();
    // Months counted from January of year 0; |index| < 2^37, no overflow.
    const int64_t index = int64_t{date.year} * 12 + (date.month - 1) + months;
    const int64_t year = floor_div(index, 12);
    if (year < min_year || year > max_year) {
        return date_out_of_range(
            labelled(label_add_months, field_year, year, {{min_year, max_year}}));
    }
    const auto month = static_cast<uint8_t>(floor_mod(index, 12) + 1);
    const uint8_t day = std::min(date.day, days_in_month(static_cast<int32_t>(year), month));
    return LocalDate{static_cast<int32_t>(year), month, day};
}

Result<LocalDateTime> add_minutes(const LocalDateTime& dateTime, int64_t minutes) {
    if (auto checked = to_civil_date(dateTime.date); !checked) return std::move(checked).error();
    if (auto checked = to_civil_time(dateTime.time.hour, dateTime.time.minute); !checked) {
        return std::move(checked).error();
    }
    // Split the shift into whole days and a remainder first, so nothing can overflow.
    const int64_t minuteOfDay = dateTime.time.hour * 60 + dateTime.time.minute +
                                floor_mod(minutes, minutes_per_day);  // [0, 2878]
    const int64_t days = days_from_civil(dateTime.date) + floor_div(minutes, minutes_per_day) +
                         minuteOfDay / minutes_per_day;
    auto date = date_of_days(days, label_add_minutes);
    if (!date) return std::move(date).error();
    const int64_t rest = minuteOfDay % minutes_per_day;
    return LocalDateTime{*date, {static_cast<uint8_t>(rest / 60), static_cast<uint8_t>(rest % 60)}};
}

Result<LocalDate> start_of_week(const LocalDate& date, Weekday weekStart) {
    auto weekday = weekday_of(date);
    if (!weekday) return std::move(weekday).error();
    const int64_t back = floor_mod(weekday_index(*weekday) - weekday_index(weekStart), 7);
    return add_days(date, -static_cast<int32_t>(back));
}

Result<LocalDate> next_weekday_on_or_after(const LocalDate& date, Weekday target) {
    auto weekday = weekday_of(date);
    if (!weekday) return std::move(weekday).error();
    const int64_t ahead = floor_mod(weekday_index(target) - weekday_index(*weekday), 7);
    return add_days(date, static_cast<int32_t>(ahead));
}

Result<LocalDate> nth_weekday_of_month(int32_t year, uint8_t month, int8_t n, Weekday weekday) {
    auto first = weekday_of({year, month, 1});
    if (!first) return std::move(first).error();
    const int last = days_in_month(year, month);
    // Day of the month's first occurrence of the weekday (1..7), and how many there are.
    const auto firstMatch =
        static_cast<int>(1 + floor_mod(weekday_index(weekday) - weekday_index(*first), 7));
    const int count = (last - firstMatch) / 7 + 1;  // 4 or 5
    if (n == 0 || n > count || n < -count) {
        return date_out_of_range(
            labelled(label_nth_weekday, field_ordinal, n, {{-count, -1}, {1, count}}));
    }
    const int occurrence = n > 0 ? n - 1 : count + n;  // 0-based
    return LocalDate{year, month, static_cast<uint8_t>(firstMatch + 7 * occurrence)};
}

// ---- Companions ---------------------------------------------------------------------------

std::optional<LocalDate> valid_date(int32_t year, uint8_t month, uint8_t day) {
    auto date = to_civil_date({year, month, day});
    if (!date) return std::nullopt;
    return *date;
}

std::optional<LocalDate> month_day_on_or_after(const LocalDate& reference, uint8_t month,
                                               uint8_t day, const LocalDate& candidate) {
    if (candidate >= reference) return candidate;         // year, then month, then day
    if (reference.year >= max_year) return std::nullopt;  // the next year is not valid
    return valid_date(reference.year + 1, month, day);
}

}  // namespace core::date
