// The call wrapper: the one-time library check, the mapping of every status code, and the
// two buffer services. Status codes the real core never sets are fed in through
// checkCallStatus with buffers the core really made, so that releasing them is real too.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VelmoranCore/BindingInternalError.h"
#include "VelmoranCore/Converter.h"
#include "VelmoranCore/CoreCall.h"
#include "samples.h"

namespace velmoran_core {
namespace {

using namespace testing_samples;
using Kind = BindingInternalError::Kind;

// ---- the library check ------------------------------------------------------------------

// A library that answers with `values` and notes which queries were made, in order
// (0 for the contract version, 1 to 5 for the checksums).
ContractQueries fakeLibrary(const CoreContract& values, std::vector<int>& queried) {
    // The answers are copied into the closures, but the log is held by reference, so the vector
    // must outlive the returned queries.
    ContractQueries q;
    q.contractVersion = [&queried, v = values.contractVersion] {
        queried.push_back(0);
        return v;
    };
    for (std::size_t i = 0; i < 5; ++i) {
        // The loop index is copied, since each closure runs after the loop is over. It is logged
        // plus 1 because 0 already stands for the version query.
        q.checksums[i] = [&queried, i, v = values.checksums[i]] {
            queried.push_back(static_cast<int>(i) + 1);
            return v;
        };
    }
    return q;
}

TEST(CoreContractCheck, QueriesInOrderAndStopsAtTheFirstDifference) {
    struct Case {
        const char* name;
        CoreContract library;
        InitializationResult result;
        std::vector<int> queried;
    };
    // Changes one checksum and leaves the rest matching. Index 1 is logged as query 2, so the
    // expected log ends there; index 4 is the last, so a difference in it is found only after all
    // six queries.
    CoreContract parseInputDiffers = expectedContract;
    parseInputDiffers.checksums[1] = 26514;
    CoreContract runSearchDiffers = expectedContract;
    runSearchDiffers.checksums[4] = 0;
    const Case cases[] = {
        {"matching", expectedContract, InitializationResult::ok, {0, 1, 2, 3, 4, 5}},
        {"contract version 29",
         {29, expectedContract.checksums},
         InitializationResult::contractVersionMismatch,
         {0}},
        {"parse input checksum",
         parseInputDiffers,
         InitializationResult::checksumMismatch,
         {0, 1, 2}},
        {"run search checksum",
         runSearchDiffers,
         InitializationResult::checksumMismatch,
         {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each case, or the queries of earlier cases would be counted in.
        std::vector<int> queried;
        EXPECT_EQ(checkContract(expectedContract, fakeLibrary(c.library, queried)), c.result);
        EXPECT_EQ(queried, c.queried);
    }
}

TEST(CoreContractCheck, TheLoadedLibraryMatches) {
    EXPECT_EQ(checkContract(expectedContract, libraryContract()), InitializationResult::ok);
    // Gives no result to compare: the test needs it to return at all.
    ensureCoreInitialized();
}

TEST(CoreContractCheckDeathTest, AMismatchedLibraryStopsTheProcess) {
    // Here the expectation is altered and the library is the real one. EXPECT_DEATH runs the
    // statement in a child process and matches its error output, so the test itself goes on.
    CoreContract otherChecksum = expectedContract;
    otherChecksum.checksums[0] = 1;
    EXPECT_DEATH(requireContract(checkContract(otherChecksum, libraryContract())),
                 "API checksum does not match.*try cleaning and rebuilding your project");

    const CoreContract otherVersion{31, expectedContract.checksums};
    EXPECT_DEATH(requireContract(checkContract(otherVersion, libraryContract())),
                 "contract version does not match.*try cleaning and rebuilding your project");
}

// ---- status codes -----------------------------------------------------------------------

ParseError liftParseError(OwnedBuffer buffer) {
    return Converter<ParseError>::lift(std::move(buffer));
}

CallStatus statusWith(int8_t code, std::optional<std::vector<uint8_t>> errorBytes) {
    CallStatus status{};
    status.code = code;
    // handOver gives up the ownership. Without it the temporary would release the buffer at the
    // end of this statement and leave the status pointing to freed memory. An empty vector still
    // goes through fromBytes, whereas an absent one leaves the error buffer zeroed.
    if (errorBytes) status.errorBuffer = fromBytes(*errorBytes).handOver();
    return status;
}

// Raw characters without a length, the form in which a panic's message is expected.
std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CallStatusCheck, MapsEveryCode) {
    struct Case {
        const char* name;
        int8_t code;
        std::optional<std::vector<uint8_t>> errorBytes;
        ErrorLift errorLift;
        // What is thrown: a ParseError, or a BindingInternalError of this kind and message.
        std::optional<ParseError> parseError;
        // At most one of the two is set; neither means that the call must return normally. An
        // empty message leaves the text unchecked, as for the status codes without a fixed
        // wording.
        std::optional<Kind> internal;
        std::string message;
    };
    const ParseError declared(ParseError::Kind::InvalidContext, "기본 캘린더 없음");
    std::vector<uint8_t> unknownVariant = bytesOf(declared);
    // Byte 3 is the low byte of the big-endian tag, so the variant becomes 4 while the message
    // behind it stays intact. The failure then comes from the tag alone.
    unknownVariant[3] = 4;
    std::vector<uint8_t> junkAfterError = bytesOf(declared);
    junkAfterError.push_back(0);

    // With code 1 a failure while lifting the error replaces the declared error. With code 2 the
    // lift function plays no part, so null does as well. In the ill-formed text, 0xC3 opens a
    // two-byte sequence that the parenthesis does not continue: only 0xC3 is replaced and the
    // parenthesis stays. A missing buffer and an empty one both give the fallback message.
    const Case cases[] = {
        {"success", 0, std::nullopt, liftParseError, std::nullopt, std::nullopt, ""},
        {"declared error", 1, bytesOf(declared), liftParseError, declared, std::nullopt, ""},
        {"declared error with variant 4", 1, unknownVariant, liftParseError, std::nullopt,
         Kind::unexpectedEnumCase, "Raw enum value doesn't match any cases"},
        {"declared error with a byte left over", 1, junkAfterError, liftParseError, std::nullopt,
         Kind::incompleteData, "The buffer still has data after lifting its containing value"},
        {"error from a function without an error type", 1, bytesOf(declared), nullptr, std::nullopt,
         Kind::unexpectedCallError, "CALL_ERROR but no errorClass specified"},
        {"panic with a message", 2, bytes("boom!"), liftParseError, std::nullopt, Kind::corePanic,
         "boom!"},
        {"panic in Korean", 2, bytes("인자 변환 실패"), nullptr, std::nullopt, Kind::corePanic,
         "인자 변환 실패"},
        {"panic with ill-formed UTF-8", 2, bytes("a\xC3(b"), nullptr, std::nullopt, Kind::corePanic,
         "a\xEF\xBF\xBD(b"},
        {"panic without a message", 2, std::vector<uint8_t>{}, nullptr, std::nullopt,
         Kind::corePanic, "The core library failed unexpectedly"},
        {"panic with an untouched error buffer", 2, std::nullopt, nullptr, std::nullopt,
         Kind::corePanic, "The core library failed unexpectedly"},
        {"status 7", 7, bytes("left over"), liftParseError, std::nullopt,
         Kind::unexpectedCallStatusCode, ""},
        {"status -1", -1, std::nullopt, liftParseError, std::nullopt,
         Kind::unexpectedCallStatusCode, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallStatus status = statusWith(c.code, c.errorBytes);
        try {
            checkCallStatus(status, c.errorLift);
            // Reached only when nothing was thrown, which is right for the success case alone.
            EXPECT_FALSE(c.parseError || c.internal) << "nothing thrown";
        } catch (const ParseError& e) {
            // Guards the dereference on the next line: the wrong exception type ends the test here
            // with its text and does not read an empty optional.
            ASSERT_TRUE(c.parseError.has_value()) << e.what();
            EXPECT_EQ(e, *c.parseError);
        } catch (const BindingInternalError& e) {
            ASSERT_TRUE(c.internal.has_value()) << e.what();
            EXPECT_EQ(e.kind(), *c.internal);
            if (!c.message.empty()) {
                EXPECT_STREQ(e.what(), c.message.c_str());
            }
        }
        // The error buffer was taken over (and given back to the core: the leak check at
        // exit fails the test otherwise).
        if (c.code != 0) {
            // This holds for unknown codes too: status 7 carries a buffer that nobody reads, yet
            // it must be taken out of the status, or it would leak.
            EXPECT_EQ(status.errorBuffer.data, nullptr);
            EXPECT_EQ(status.errorBuffer.len, 0u);
        }
    }
}

TEST(CallStatusCheckDeathTest, CancellationStopsTheProcess) {
    // Unlike the codes above, 3 is not reported by an exception, so it cannot be a row of that
    // table.
    EXPECT_DEATH(
        {
            CallStatus status = statusWith(3, std::nullopt);
            checkCallStatus(status, liftParseError);
        },
        "Cancellation not supported yet");
}

TEST(CoreCall, ReturnsTheResultOrThrows) {
    // coreCall supplies the status and checks it after the lambda returns; the lambda only has to
    // pass the pointer on. The result is owned from here and released at the end of the test.
    const OwnedBuffer version =
        coreCall([](CallStatus* status) { return velmoran_core_core_version(status); });
    EXPECT_EQ(version.get().len, 5u);

    // The core's own status 2: a byte count it refuses.
    try {
        // Calls the core's function directly, because fromBytes takes its count from a real range
        // and could not produce -1. The wording belongs to the core, so only its presence is
        // checked.
        coreCall([](CallStatus* status) {
            return velmoran_core_buffer_from_bytes(ByteView{-1, nullptr}, status);
        });
        ADD_FAILURE() << "no error";
    } catch (const BindingInternalError& e) {
        EXPECT_EQ(e.kind(), Kind::corePanic);
        EXPECT_STRNE(e.what(), "");
    }
}

// ---- buffers ----------------------------------------------------------------------------

TEST(CoreBuffers, FromBytesCopies) {
    const OwnedBuffer empty = fromBytes({});
    EXPECT_EQ(empty.get().len, 0u);
    EXPECT_EQ(empty.get().capacity, 0u);

    std::vector<uint8_t> source{1, 2, 3};
    const OwnedBuffer copy = fromBytes(source);
    source[0] = 9;
    ASSERT_EQ(copy.get().len, 3u);
    EXPECT_EQ(copy.bytes()[0], 1);
    EXPECT_NE(copy.get().data, source.data());
}

TEST(CoreBuffers, OwnershipMovesAndHandsOver) {
    OwnedBuffer a = fromBytes(bytes("abc"));
    const uint8_t* data = a.get().data;
    // The pointer itself moves and no bytes are copied. The source must end up null, or both
    // destructors would release the same memory.
    OwnedBuffer b = std::move(a);
    EXPECT_EQ(a.get().data, nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_EQ(b.get().data, data);
    b = fromBytes(bytes("de"));  // the first buffer goes back here
    EXPECT_EQ(b.get().len, 2u);
    // From here the raw buffer has no owner, so the explicit release below is needed; b is left
    // empty and releases nothing.
    const CoreBuffer raw = std::move(b).handOver();
    EXPECT_EQ(b.get().data, nullptr);  // NOLINT(bugprone-use-after-move)
    release(raw);
}

TEST(CoreBuffersDeathTest, AFailedReleaseStopsTheProcess) {
    // Four real bytes, so a len of 4 describes memory that exists; the capacity of 2 is the only
    // thing wrong with the buffer.
    uint8_t local[4] = {};
    // len beyond capacity: the core refuses to free it, and the bindings cannot go on.
    EXPECT_DEATH(release(CoreBuffer{2, 4, local}), "could not release a buffer");
}

}  // namespace
}  // namespace velmoran_core
