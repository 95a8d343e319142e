// Values for the bindings' tests: small builders of dates and contexts, and the bindings'
// own bytes of a value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VelmoranCore/ByteReader.h"
#include "VelmoranCore/Converter.h"
#include "VelmoranCore/Records.h"

namespace velmoran_core::testing_samples {

// Takes ints for convenience and narrows them unchecked: month 300 would become 44, and 30
// February is built as readily as a real date.
inline LocalDate date(int32_t year, int month, int day) {
    return LocalDate{year, static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

// Hour and minute are narrowed like the month and day, without a range check.
inline LocalDateTime at(int32_t year, int month, int day, int hour, int minute) {
    return LocalDateTime{date(year, month, day),
                         LocalTime{static_cast<uint8_t>(hour), static_cast<uint8_t>(minute)}};
}

// The order of start and end is not checked, so a reversed timing can be built too.
inline EventTiming timed(LocalDateTime start, LocalDateTime end) {
    return EventTiming{EventTiming::Timed{start, end}};
}

inline EventTiming allDay(LocalDate start, LocalDate end) {
    return EventTiming{EventTiming::AllDay{start, end}};
}

// Monday 3 March 2025, 08:00 in Seoul, with two writable calendars.
inline ParseContext context(InputScope scope = InputScope{InputScope::Full{}},
                            std::optional<std::string> defaultCalendarId = "work") {
    // Designated initialisers must follow the order in which ParseContext declares its members.
    return ParseContext{
        .now = at(2025, 3, 3, 8, 0),
        .timeZone = "Asia/Seoul",
        .calendars = {CalendarRef{"work", "업무", "계정", true},
                      CalendarRef{"home", "개인", "계정", true}},
        .defaultCalendarId = std::move(defaultCalendarId),
        .weekStart = Weekday::monday,
        .scope = std::move(scope),
        .defaultDurationMinutes = 60,
        .defaultFreeMinutes = std::nullopt,
    };
}

// The deduced type T picks the Converter, so pass the value in the exact type the core's argument
// has, such as a vector of strings rather than a braced list.
template <class T>
std::vector<uint8_t> bytesOf(const T& value) {
    ByteWriter writer;
    Converter<T>::write(value, writer);
    return writer.bytes();
}

// A view without a copy: the vector must outlive it, and a temporary's view ends with the full
// expression.
inline std::string_view asText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Also a view, valid as long as the text's storage. A literal with a NUL inside arrives here
// already cut.
inline std::span<const uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace velmoran_core::testing_samples
