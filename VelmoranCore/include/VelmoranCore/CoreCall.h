// Every call into the core library goes through here: the once-per-process check that
// the loaded library is the one these bindings were built for, a fresh CallStatus per
// call, and the mapping of its code to a return, a thrown error or a stop of the process.
// Also the two buffer services the converters need, and an owner that gives every buffer
// the core hands over back to it on every path.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "VelmoranCore/ParseError.h"
#include "velmoran_core.h"

namespace velmoran_core {

// Stops the process with a message on stderr, for failures that are not meant to be
// recovered from.
[[noreturn]] void fatalError(std::string_view message) noexcept;

// A CoreBuffer the app owns. It is given back to the core (`release`) when the owner goes,
// unless it was handed over to a core function that takes it.
class OwnedBuffer {
public:
    OwnedBuffer() noexcept = default;
    explicit OwnedBuffer(CoreBuffer buffer) noexcept : buffer_(buffer) {}
    OwnedBuffer(OwnedBuffer&& other) noexcept
        : buffer_(std::exchange(other.buffer_, CoreBuffer{})) {}
    OwnedBuffer& operator=(OwnedBuffer&& other) noexcept;
    OwnedBuffer(const OwnedBuffer&) = delete;
    OwnedBuffer& operator=(const OwnedBuffer&) = delete;
    ~OwnedBuffer();

    const CoreBuffer& get() const noexcept { return buffer_; }
    // The `len` bytes at `data`; none when `data` is null.
    std::span<const uint8_t> bytes() const noexcept;
    // Gives up ownership, to a core function that takes the buffer over.
    CoreBuffer handOver() && noexcept { return std::exchange(buffer_, CoreBuffer{}); }

private:
    CoreBuffer buffer_{};
};

// A new core buffer holding a copy of the bytes. A run longer than a signed 32-bit count
// throws std::length_error; any failure of the core here stops the process.
OwnedBuffer fromBytes(std::span<const uint8_t> bytes);
// Gives a buffer back to the core; a failure stops the process.
void release(CoreBuffer buffer) noexcept;

// ---- the library check ------------------------------------------------------------------

// The contract version and the checksums of the five functions, in the order core version,
// parse input, read date field, resolve input, run search.
struct CoreContract {
    uint32_t contractVersion;
    std::array<uint16_t, 5> checksums;
};

// The values these bindings were built for.
inline constexpr CoreContract expectedContract{30, {26360, 26513, 8081, 7521, 10888}};

// Where the loaded library's values come from.
struct ContractQueries {
    std::function<uint32_t()> contractVersion;
    std::array<std::function<uint16_t()>, 5> checksums;
};
ContractQueries libraryContract();

enum class InitializationResult { ok, contractVersionMismatch, checksumMismatch };

// Queries in order and stops at the first difference: a wrong contract version queries no
// checksum, a wrong checksum none after it.
InitializationResult checkContract(const CoreContract& expected, const ContractQueries& library);
// Returns on ok; stops the process on a mismatch.
void requireContract(InitializationResult result) noexcept;
// The loaded library checked once per process, on the first call from any thread; a
// mismatch stops the process, now and at every later call.
void ensureCoreInitialized();

// ---- calls ------------------------------------------------------------------------------

// Lifts the ParseError of a status-1 error buffer (releasing it).
using ErrorLift = ParseError (*)(OwnedBuffer);

// Maps a call's status: 0 returns; 1 throws the lifted ParseError (or, without an
// errorLift, unexpectedCallError); 2 throws corePanic with the core's message; 3 stops the
// process; anything else throws unexpectedCallStatusCode. The error buffer is taken out of
// the status and released on every path.
void checkCallStatus(CallStatus& status, ErrorLift errorLift);

namespace detail {
template <class Call>
auto invokeCore(Call& call, ErrorLift errorLift) {
    ensureCoreInitialized();
    CallStatus status{};  // code 0, empty error buffer
    if constexpr (std::is_void_v<std::invoke_result_t<Call&, CallStatus*>>) {
        call(&status);
        checkCallStatus(status, errorLift);
    } else {
        // Owned at once: whatever comes back beside a failure status goes back too.
        OwnedBuffer result(call(&status));
        checkCallStatus(status, errorLift);
        return result;
    }
}
}  // namespace detail

// For the core functions without an error type: core version, buffer from bytes, buffer
// free. `call` gets the status pointer and returns the function's CoreBuffer (as an
// OwnedBuffer) or nothing.
template <class Call>
auto coreCall(Call&& call) {
    return detail::invokeCore(call, nullptr);
}

// For the core functions that report a ParseError.
template <class Call>
auto coreCallWithError(ErrorLift errorLift, Call&& call) {
    return detail::invokeCore(call, errorLift);
}

}  // namespace velmoran_core
