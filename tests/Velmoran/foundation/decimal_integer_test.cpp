/*
 * Checks the strict reading of decimal integers from text, with each text read once as int and
 * once as qint64. Anything but an optional sign followed by ASCII digits gives no value, and so
 * does a number too large for the width asked for.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "foundation/DecimalInteger.h"

namespace velmoran {
namespace {

TEST(DecimalInteger, ReadsASignAndDigitsThatFitTheWidth) {
    const struct {
        const char* text;
        // The two columns part at the limits of int: 2147483648 is one more than an int can hold,
        // so it gives nothing there instead of wrapping, yet reads normally as qint64.
        std::optional<int> asInt;
        std::optional<qint64> as64;
    } cases[] = {
        {"0", 0, 0},
        {"+15", 15, 15},
        {"-15", -15, -15},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"9223372036854775807", std::nullopt, std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::nullopt, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"\u0663", std::nullopt, std::nullopt},  // a digit, but not ASCII
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(decimalInteger(text), c.asInt) << c.text;
        EXPECT_EQ(decimalIntegerOf<qint64>(text), c.as64) << c.text;
    }
}

}  // namespace
}  // namespace velmoran
