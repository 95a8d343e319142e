/*
 * Guards the border to the core library: it owns the core's buffers, checks once that library and
 * bindings agree, and turns call statuses into exceptions. A buffer received from the core goes
 * back through release(), normally from the OwnedBuffer destructor. Failures that leave nothing
 * sensible to continue with, such as a mismatched contract or a buffer that cannot be released,
 * end the process through fatalError().
 */
#include "VelmoranCore/CoreCall.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "VelmoranCore/BindingInternalError.h"
#include "VelmoranCore/Text.h"

namespace velmoran_core {

namespace {

constexpr std::string_view kDefaultPanicMessage = "The core library failed unexpectedly";

}  // namespace

void fatalError(std::string_view message) noexcept {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

OwnedBuffer& OwnedBuffer::operator=(OwnedBuffer&& other) noexcept {
    if (this != &other) {
        // The inner exchange empties other, the outer one puts its buffer here and yields the
        // previous one, which old releases at the end of this block. Self-assignment is skipped.
        OwnedBuffer old(std::exchange(buffer_, std::exchange(other.buffer_, CoreBuffer{})));
    }
    return *this;
}

OwnedBuffer::~OwnedBuffer() {
    // Moved-from objects hold the all-zero buffer and own nothing. A buffer with capacity but no
    // content still has to be released.
    const bool empty = buffer_.data == nullptr && buffer_.capacity == 0 && buffer_.len == 0;
    if (!empty) release(buffer_);
}

std::span<const uint8_t> OwnedBuffer::bytes() const noexcept {
    // Returns an empty span for a null pointer, whatever len says.
    if (buffer_.data == nullptr) return {};
    return {buffer_.data, static_cast<std::size_t>(buffer_.len)};
}

OwnedBuffer fromBytes(std::span<const uint8_t> bytes) {
    // Outside the try block, so an oversized input reaches the caller as std::length_error, while
    // a failure in the core call below ends the process.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("more bytes than a core buffer can take");
    }
    const ByteView view{static_cast<int32_t>(bytes.size()), bytes.data()};
    try {
        return coreCall(
            [&](CallStatus* status) { return velmoran_core_buffer_from_bytes(view, status); });
    } catch (const std::exception& e) {
        fatalError(std::string("The core library could not make a buffer: ") + e.what());
    }
}

// Runs from a destructor, possibly while another exception is unwinding, so nothing may escape;
// hence the second, catch-all handler.
void release(CoreBuffer buffer) noexcept {
    try {
        coreCall([&](CallStatus* status) { velmoran_core_buffer_free(buffer, status); });
    } catch (const std::exception& e) {
        fatalError(std::string("The core library could not release a buffer: ") + e.what());
    } catch (...) {
        fatalError("The core library could not release a buffer");
    }
}

ContractQueries libraryContract() {
    // The order of the checksum functions matters: checkContract compares them by position with
    // the expected values.
    return ContractQueries{
        velmoran_core_contract_version,
        {velmoran_core_checksum_core_version, velmoran_core_checksum_parse_input,
         velmoran_core_checksum_read_date_field, velmoran_core_checksum_resolve_input,
         velmoran_core_checksum_run_search}};
}

InitializationResult checkContract(const CoreContract& expected, const ContractQueries& library) {
    // The version comes first, so with both a wrong version and a wrong checksum the version is
    // what gets reported.
    if (library.contractVersion() != expected.contractVersion) {
        return InitializationResult::contractVersionMismatch;
    }
    for (std::size_t i = 0; i < expected.checksums.size(); ++i) {
        if (library.checksums[i]() != expected.checksums[i]) {
            return InitializationResult::checksumMismatch;
        }
    }
    return InitializationResult::ok;
}

void requireContract(InitializationResult result) noexcept {
    switch (result) {
        case InitializationResult::ok:
            return;
        case InitializationResult::contractVersionMismatch:
            fatalError(
                "The core library's contract version does not match these bindings; "
                "try cleaning and rebuilding your project");
        case InitializationResult::checksumMismatch:
            fatalError(
                "The core library's API checksum does not match these bindings; "
                "try cleaning and rebuilding your project");
    }
    // Only reached by a value outside the enumeration; every named case returns or aborts above.
    fatalError("Unknown result of the core library check");
}

void ensureCoreInitialized() {
    // A function-local static: computed exactly once, racing first calls wait for it.
    static const InitializationResult result = checkContract(expectedContract, libraryContract());
    // Runs on every call, but on the stored result: after a passing check it simply returns.
    requireContract(result);
}

void checkCallStatus(CallStatus& status, ErrorLift errorLift) {
    // With code 0 the error buffer is left untouched.
    if (status.code == 0) return;
    // From here the error buffer is ours, and goes back to the core whatever is thrown.
    OwnedBuffer error(std::exchange(status.errorBuffer, CoreBuffer{}));
    switch (status.code) {
        case 1:
            // Ownership moves into the lift function, and what it returns is thrown. A null
            // errorLift means the call has no declared error, so code 1 is then itself unexpected.
            if (errorLift != nullptr) throw errorLift(std::move(error));
            throw BindingInternalError(BindingInternalError::Kind::unexpectedCallError);
        case 2: {
            // A panic may arrive without a text; the default message then stands in for it.
            const auto bytes = error.get().len > 0 ? error.bytes() : std::span<const uint8_t>{};
            std::string message =
                error.get().len > 0
                    ? decodeUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()})
                    : std::string(kDefaultPanicMessage);
            throw BindingInternalError::corePanic(std::move(message));
        }
        case 3:
            fatalError("Cancellation not supported yet");
        default:
            throw BindingInternalError(BindingInternalError::Kind::unexpectedCallStatusCode);
    }
}

}  // namespace velmoran_core
