// One month as a value, stepped by whole months, and the two edges a month drag pages
// through.
//
//     MonthKey{2026, 1}.adding(-1)                  // {2025, 12}
//     label(MonthEdge::next, {2026, 12}) // "2027년 1월 ›"
#pragma once

#include <QString>

namespace velmoran {

struct MonthKey {
    int year = 0;
    int month = 1;  // 1 to 12

    // The month `months` months later (earlier when negative).
    [[nodiscard]] MonthKey adding(int months) const;
    bool operator==(const MonthKey&) const = default;
};

enum class MonthEdge { previous, next };

// The pill over an edge strip: the month the edge leads to from `shown`, with its year only
// when that differs, and an arrow on the side of the edge ("‹ 2월", "2027년 1월 ›").
[[nodiscard]] QString label(MonthEdge edge, const MonthKey& shown);

}  // namespace velmoran
