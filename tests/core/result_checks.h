// Checks on the failures of results, with the messages of the date module they compare to.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "date/date.h"
#include "records.h"
#include "result.h"

namespace core::result_checks {

// The result is a failure of `kind` with exactly `detail`.
template <class T>
::testing::AssertionResult FailsWith(const Result<T>& r, ParseError::Kind kind,
                                     const std::string& detail) {
    if (r.ok()) return ::testing::AssertionFailure() << "succeeded";
    if (r.error().kind != kind || r.error().detail != detail) {
        return ::testing::AssertionFailure()
               << "kind " << static_cast<int>(r.error().kind) << " \"" << r.error().detail << '"';
    }
    return ::testing::AssertionSuccess();
}

// The date module's own message for an invalid date.
inline std::string date_error(const LocalDate& date) {
    return date::to_civil_date(date).error().detail;
}

}  // namespace core::result_checks
