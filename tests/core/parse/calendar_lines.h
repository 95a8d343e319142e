// Lines read end to end by the parse entry on the Tuesday of tuesday_lines.h with two
// calendars: 업무 takes new events (and is the default), 공휴일 is read-only. A reading names
// the add's rule and calendar, or the search's keywords, then the assumptions.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "parse/parse.h"
#include "parse_text.h"
#include "test_values.h"
#include "tuesday_lines.h"

namespace core::parse::calendar_lines {

inline ParseContext with_calendars() {
    ParseContext c = testing_text::tuesday_afternoon();
    c.calendars = {test_values::calendar("work", "업무"),
                   test_values::calendar("hol", "공휴일", "local", false)};
    c.defaultCalendarId = "work";
    return c;
}

// "add 「title」 <timing> rec=<rule> cal=<calendar id or -> [assumptions]", or the search.
inline std::string reading(std::string_view line) {
    using namespace testing_text;
    const auto outcome = parse_input(line, with_calendars());
    if (!outcome) return "error " + outcome.error().detail;
    std::string out = intent_text(outcome->intent);
    if (const auto* add = std::get_if<Intent::Add>(&outcome->intent.value)) {
        out += " rec=" + text(add->fields.recurrence);
        out += " cal=" + (add->fields.calendar ? add->fields.calendar->id : std::string("-"));
    } else if (const auto* search = std::get_if<Intent::Search>(&outcome->intent.value)) {
        out += " kw=" + keyword_text(search->fields.keywords);
    }
    return out + " [" + names(outcome->assumptions) + "]";
}

inline void expect_lines(std::initializer_list<testing_text::Line> lines) {
    testing_text::expect_readings(lines, reading);
}

}  // namespace core::parse::calendar_lines
