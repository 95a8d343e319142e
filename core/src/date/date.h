// Civil date arithmetic: the only place where the core turns its interface
// records into validated calendar values and computes with them. Proleptic Gregorian
// calendar, no time zone, no seconds, every day 24 hours long; valid years -9999..9999.
//
// The operations returning Result first validate their date (and time) argument as
// to_civil_date / to_civil_time do and return that error unchanged. Validation failures
// are ParseError::Kind::InvalidDateTime, arithmetic failures DateOutOfRange. No operation
// keeps state, and none has undefined behaviour for any argument value.
#pragma once

#include <cstdint>
#include <optional>

#include "records.h"
#include "result.h"

namespace core::date {

inline constexpr int32_t min_year = -9999;
inline constexpr int32_t max_year = 9999;

// ---- Pure helpers (no validation) -------------------------------------------------------

// Gregorian leap year: divisible by 4, except centuries not divisible by 400. Works for
// negative (astronomical) years: 0 and -4 are leap years, -100 is not.
constexpr bool is_leap_year(int32_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Length of the month, 28 to 31; 0 for a month outside 1..12.
constexpr uint8_t days_in_month(int32_t year, uint8_t month) noexcept {
    if (month < 1 || month > 12) return 0;
    if (month == 2) return is_leap_year(year) ? 29 : 28;
    return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

namespace detail {

// A civil date whose year may lie far outside int32_t; what civil_from_days computes
// before narrowing, used to name the year of an out-of-range result.
struct WideDate {
    int64_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
};

// Inverse of days_from_civil (era-based, 400-year cycles of 146,097 days). Exact and free
// of overflow for |days| < 2^62.
constexpr WideDate wide_civil_from_days(int64_t days) noexcept {
    const int64_t z = days + 719468;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                       // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;            // [0, 11], March = 0
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;  // [1, 31]
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;   // [1, 12]
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), static_cast<uint8_t>(month),
            static_cast<uint8_t>(day)};
}

}  // namespace detail

// Days since 1970-01-01 (negative before it). Meaningful for valid dates; any field values
// are computed without overflow.
constexpr int64_t days_from_civil(const LocalDate& date) noexcept {
    const int64_t m = date.month;
    const int64_t y = int64_t{date.year} - (m <= 2 ? 1 : 0);  // years starting in March
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                           // [0, 399]
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                   // [0, 146096]
    return era * 146097 + doe - 719468;
}

// Inverse of days_from_civil. Exact for every day whose year fits in int32_t (|days| up
// to about 7.8e11); the core passes only days of the valid years.
constexpr LocalDate civil_from_days(int64_t days) noexcept {
    const detail::WideDate wide = detail::wide_civil_from_days(days);
    return {static_cast<int32_t>(wide.year), wide.month, wide.day};
}

// Weekday (monday = 0) of a day counted by days_from_civil; 1970-01-01 was a thursday.
constexpr Weekday weekday_from_days(int64_t days) noexcept {
    const int64_t r = (days + 3) % 7;
    return static_cast<Weekday>(r < 0 ? r + 7 : r);
}

// ---- Validation ---------------------------------------------------------------------------

// The date itself when year, month and day form a date of the valid years.
Result<LocalDate> to_civil_date(const LocalDate& date);
// The time when hour is 0..23 and minute 0..59.
Result<LocalTime> to_civil_time(uint8_t hour, uint8_t minute);

// ---- Arithmetic ---------------------------------------------------------------------------

// ISO weekday minus one (monday = 0 .. sunday = 6).
Result<Weekday> weekday_of(const LocalDate& date);
// The date moved by a signed number of days. Failure label "날짜 더하기".
Result<LocalDate> add_days(const LocalDate& date, int32_t days);
// Year and month moved; the day is clamped to the end of a shorter target month
// (31 January + 1 month = 28/29 February). Failure label "달 더하기".
Result<LocalDate> add_months(const LocalDate& date, int32_t months);
// The date-time moved by a signed number of minutes, carrying into days (1,440 minutes a
// day). Failure label "분 더하기".
Result<LocalDateTime> add_minutes(const LocalDateTime& dateTime, int64_t minutes);
// The date minus ((weekday - weekStart) mod 7) days. Failures as add_days.
Result<LocalDate> start_of_week(const LocalDate& date, Weekday weekStart);
// The date plus ((target - weekday) mod 7) days: the date itself when it falls on target.
// Failures as add_days.
Result<LocalDate> next_weekday_on_or_after(const LocalDate& date, Weekday target);
// The n-th (1..5) or, counted from the month's end, the -n-th (-5..-1) given weekday of
// the month. The month's first day is validated first; an n that is 0, outside -5..5 or
// past the weekday's occurrences in the month fails with label "n번째 요일".
Result<LocalDate> nth_weekday_of_month(int32_t year, uint8_t month, int8_t n, Weekday weekday);

// ---- Companions of the date expression engine ---------------------------------------------

// The date when to_civil_date accepts it; the error text is dropped.
std::optional<LocalDate> valid_date(int32_t year, uint8_t month, uint8_t day);

// `candidate` (a date in the reference date's year) when it is on or after `reference`;
// otherwise month/day one year after the reference year, when that date exists (nothing
// for 29 February before a non-leap year).
std::optional<LocalDate> month_day_on_or_after(const LocalDate& reference, uint8_t month,
                                               uint8_t day, const LocalDate& candidate);

}  // namespace core::date
