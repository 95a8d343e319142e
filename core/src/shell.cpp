/*
 * Moves bytes and call results across a C-style boundary in buffers of pointer, length and
 * capacity. Results leave through `finish`, which returns the bytes on success and otherwise puts
 * the error in the status. Buffers are allocated with malloc and released with free, so both sides
 * of that pair must change together.
 */
#include "shell.h"

#include <cstring>

namespace core::shell {

CoreBuffer make_buffer(std::string_view bytes) {
    // Empty input becomes a buffer without an allocation, since malloc(0) may return null and
    // would be taken for exhausted memory below.
    if (bytes.empty()) return CoreBuffer{};
    auto* data = static_cast<uint8_t*>(std::malloc(bytes.size()));
    if (data == nullptr) std::abort();
    std::memcpy(data, bytes.data(), bytes.size());
    return CoreBuffer{bytes.size(), bytes.size(), data};
}

bool consistent(const CoreBuffer& b) noexcept {
    if (b.data == nullptr) return b.capacity == 0 && b.len == 0;
    return b.len <= b.capacity;
}

bool release(const CoreBuffer& b) noexcept {
    // An inconsistent buffer is left alone and reported as false; for a null one that is
    // consistent, free does nothing.
    if (!consistent(b)) return false;
    std::free(b.data);
    return true;
}

std::string_view Argument::bytes() const noexcept {
    if (!consistent() || b_.len == 0) return {};
    return std::string_view(reinterpret_cast<const char*>(b_.data), b_.len);
}

Failure lift_failure(std::string_view name, std::string_view reason) {
    std::string message = "Failed to convert arg '";
    message.append(name).append("':\n").append(reason);
    return Failure{std::move(message)};
}

Result<std::string_view, Failure> text(const Argument& arg, std::string_view name) {
    // Checked here because `bytes` gives the same empty view for an inconsistent buffer as for an
    // empty one.
    if (!arg.consistent()) return lift_failure(name, "inconsistent buffer");
    return arg.bytes();
}

Failure too_long() { return Failure{"result holds a text or sequence too long to encode"}; }

// Takes over `error`: with no status to hold it, the buffer is released here, or it would leak.
void set_status(CallStatus* status, int8_t code, CoreBuffer error) noexcept {
    if (status == nullptr) {
        release(error);
        return;
    }
    status->code = code;
    status->errorBuffer = error;
}

// Success leaves the status untouched. A ParseError gives code 1 with its encoded form; a Failure,
// or a ParseError that cannot be encoded, gives code 2 with a plain message.
CoreBuffer finish(CallStatus* status, Outcome&& outcome) {
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&outcome)) return make_buffer(*bytes);
    if (auto* error = std::get_if<ParseError>(&outcome)) {
        auto encoded = wire::encode(*error);
        if (!encoded) {
            set_status(status, 2, make_buffer(too_long().message));
        } else {
            set_status(status, 1, make_buffer(*encoded));
        }
        return CoreBuffer{};
    }
    set_status(status, 2, make_buffer(std::get<Failure>(outcome).message));
    return CoreBuffer{};
}

}  // namespace core::shell
