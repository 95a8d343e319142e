/*
 * Drives a sample function through the same steps as an exported call and checks the status and
 * buffers that come back. Argument buffers are wrapped, then lifted one after another inside run,
 * and the outcome is lowered into the result. Status 0 comes with a result, 1 with an encoded
 * ParseError, and 2 with plain text for an argument that cannot be lifted or an exception. Call
 * holds both returned buffers and releases them when a test ends.
 */
#include "shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace core::shell {
namespace {

using Bytes = std::vector<uint8_t>;

CoreBuffer buffer_of(const Bytes& bytes) { return make_buffer(bytes); }

// Goes by the length, since encoded buffers contain zero bytes.
std::string text_of(const CoreBuffer& b) {
    return std::string(reinterpret_cast<const char*>(b.data), b.len);
}

// Releasing in the destructor also covers a test that an ASSERT leaves early.
struct Call {
    CallStatus status{};
    CoreBuffer result{};
    ~Call() {
        release(status.errorBuffer);
        release(result);
    }
};

// A working function with a text and two encoded arguments, as the exported ones are.
CoreBuffer two_args(CoreBuffer textBuf, CoreBuffer daysBuf, CoreBuffer weekdayBuf,
                    CallStatus* status) {
    // All three are wrapped before run starts, so an early return leaves none unwrapped.
    Argument textArg(textBuf), daysArg(daysBuf), weekdayArg(weekdayBuf);
    // The return type is spelled out because the returns below have different types.
    return run(status, [&]() -> Outcome {
        auto line = text(textArg, "text");
        if (!line) return line.error();
        auto days = lift<std::vector<uint32_t>>(daysArg, "days");
        if (!days) return days.error();
        auto weekday = lift<Weekday>(weekdayArg, "weekday");
        if (!weekday) return weekday.error();
        // Gives the tests a way to a ParseError; it comes after all lifting, so a bad argument
        // wins over it.
        if (days->empty()) return lower(Result<Weekday>(invalid_context("빈 목록")));
        return lower(Result<std::string>(std::string(*line)));
    });
}

TEST(Shell, LowersTheResult) {
    Call c;
    // The days are a big-endian count of 1, then the value 5. The text goes in bare but comes out
    // behind a 4-byte prefix, hence 4 + 5 bytes.
    c.result = two_args(make_buffer("\xFF raw"), buffer_of({0, 0, 0, 1, 0, 0, 0, 5}),
                        buffer_of({0, 0, 0, 7}), &c.status);
    EXPECT_EQ(c.status.code, 0);
    EXPECT_EQ(c.status.errorBuffer.data, nullptr);
    ASSERT_EQ(c.result.len, 4u + 5u);
    EXPECT_EQ(c.result.capacity, c.result.len);
    EXPECT_EQ(text_of(c.result).substr(4), "\xFF raw");  // text arguments are not checked
}

TEST(Shell, FirstArgumentThatFailsIsNamedAndNoLaterOneIsLifted) {
    Call c;
    // A count of 0 uses up four bytes and leaves three. The weekday 9 is invalid too, as the
    // second call shows.
    c.result = two_args(make_buffer(""), buffer_of({0, 0, 0, 0, 9, 9, 9}), buffer_of({0, 0, 0, 9}),
                        &c.status);
    EXPECT_EQ(c.status.code, 2);
    EXPECT_EQ(c.result.len, 0u);
    EXPECT_EQ(c.result.data, nullptr);
    EXPECT_EQ(text_of(c.status.errorBuffer),
              "Failed to convert arg 'days':\njunk data left in buffer after lifting (count: 3)");

    Call d;
    d.result =
        two_args(make_buffer(""), buffer_of({0, 0, 0, 0}), buffer_of({0, 0, 0, 9}), &d.status);
    EXPECT_EQ(text_of(d.status.errorBuffer),
              "Failed to convert arg 'weekday':\nInvalid Weekday enum value: 9");
}

TEST(Shell, ParseErrorIsStatusOneWithItsEncoding) {
    Call c;
    c.result =
        two_args(make_buffer("x"), buffer_of({0, 0, 0, 0}), buffer_of({0, 0, 0, 1}), &c.status);
    EXPECT_EQ(c.status.code, 1);
    EXPECT_EQ(c.result.len, 0u);
    // The length 18 is needed because the literal starts with a zero byte: 4 bytes, then the text
    // length 10 in 4 bytes, then the 10 bytes of UTF-8.
    EXPECT_EQ(text_of(c.status.errorBuffer), std::string("\0\0\0\2\0\0\0\x0A빈 목록", 18));
}

TEST(Shell, InconsistentArgumentIsReportedAndNotReleased) {
    // Releasing this stack array would crash the test.
    uint8_t local[4] = {0, 0, 0, 1};
    Call c;
    // The capacity of 2 is smaller than the length of 4.
    c.result =
        two_args(make_buffer(""), CoreBuffer{2, 4, local}, buffer_of({0, 0, 0, 1}), &c.status);
    EXPECT_EQ(c.status.code, 2);
    // rfind from position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(text_of(c.status.errorBuffer).rfind("Failed to convert arg 'days':\n", 0), 0u);
}

TEST(Shell, FaultsBecomeStatusTwo) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string message;
    };
    const Case cases[] = {
        {"exception with text", [] { throw std::runtime_error("boom"); }, "boom"},
        {"exception without text", [] { throw std::runtime_error(""); }, "Unknown panic!"},
        {"not an exception", [] { throw 42; }, "Unknown panic!"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Call c;
        // The byte is returned only if the fault fails to throw, and would then show up as a
        // result.
        c.result = run(&c.status, [&]() -> Outcome {
            tc.fault();
            return Bytes{1};
        });
        EXPECT_EQ(c.status.code, 2);
        EXPECT_EQ(c.result.data, nullptr);
        EXPECT_EQ(text_of(c.status.errorBuffer), tc.message);
    }
}

}  // namespace
}  // namespace core::shell
