// Clock times and the meridiem: the hour a Korean clock phrase means (3시, 오후 3시, 밤 1시,
// 15:30), the fixed hour of a bare day period (저녁), and the placing of the start of a
// timed reading, with the move of a time that has already passed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "date/expression.h"
#include "records.h"
#include "result.h"

namespace core::date {

struct ClockHour {
    uint8_t hour = 0;       // on the 24-hour dial
    bool next_day = false;  // the clock means the following day (24시, 밤 1시)
    bool guessed = false;   // neither am/pm, a day period nor an exact form said the half
    friend bool operator==(const ClockHour&, const ClockHour&) = default;
};

// The hour of a clock: hour as written (0..24), meridiem, the exact flag and the day
// period said right before it. Cannot fail.
ClockHour clock_hour(uint8_t hour, Meridiem meridiem, bool exact, std::optional<Period> period);
ClockHour clock_hour(const ClockTime& clock);

// The fixed hour of a bare day period (오전 10, 오후 14, 새벽 5, 아침 8, 점심 12, 저녁 19, 밤 21).
uint8_t period_hour(Period period);

// The time of day a start slot says, before any move. Pushes meridiemGuessed for a guessed
// clock and vagueTime for a bare period. `time` must hold a clock or a bare period.
struct StartTime {
    uint8_t hour = 0;
    uint8_t minute = 0;
    bool next_day = false;
    bool guessed = false;
    bool bare = false;  // a bare day period
};
StartTime read_start_time(const TimeSlot& time, std::vector<Assumption>& assumptions);

// The start of a timed reading on `day` (nullopt: no day was said, so today, implicitly).
// A clock meaning the following day moves a day. With `move_when_past`, a guessed morning
// hour already past today moves 12 hours, and a time still past on the implicit day moves
// to tomorrow.
Result<LocalDateTime> place_start(const StartTime& time, std::optional<LocalDate> day,
                                  const DateContext& context, bool move_when_past,
                                  std::vector<Assumption>& assumptions);

}  // namespace core::date
