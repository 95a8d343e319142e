// Request tokens advance by one and wrap at the end of their range instead of overflowing.
#include "foundation/Token.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmoran {
namespace {

TEST(TokenTest, AdvancesByOneAndWrapsAtTheLargestValue) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const std::pair<qint64, qint64> cases[] = {{0, 1},         {41, 42},   {-1, 0},
                                               {max - 1, max}, {max, min}, {min, min + 1}};
    for (const auto& [token, next] : cases) EXPECT_EQ(nextToken(token), next) << token;
    static_assert(nextToken(max) == min);
}

}  // namespace
}  // namespace velmoran
