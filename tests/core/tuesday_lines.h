// Tables of lines read end to end by the parse entry on Tuesday 2027-03-02 16:20, weeks from
// Monday, with a default duration of 60 minutes: each line with the text of its reading.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "records.h"
#include "test_values.h"

namespace core::testing_text {

inline ParseContext tuesday_afternoon() {
    ParseContext c = test_values::parse_context(test_values::dt(2027, 3, 2, 16, 20));
    c.defaultDurationMinutes = 60;
    return c;
}

struct Line {
    const char* line;
    const char* reading;
};

// Each line's reading, as `read` gives it, must be the one in the table.
template <class Read>
void expect_readings(std::initializer_list<Line> lines, Read read) {
    for (const Line& l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(read(l.line), l.reading);
    }
}

}  // namespace core::testing_text
