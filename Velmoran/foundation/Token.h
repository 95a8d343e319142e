// Request tokens: counters that views watch for a change (focus this, scroll to that). Only a
// change of the value counts, so past the largest value a token wraps to the smallest instead
// of overflowing.
//
//     token = nextToken(token);   // 41 → 42; max → min
#pragma once

#include <QtGlobal>

namespace velmoran {

[[nodiscard]] constexpr qint64 nextToken(qint64 token) noexcept {
    return static_cast<qint64>(static_cast<quint64>(token) + 1U);
}

}  // namespace velmoran
