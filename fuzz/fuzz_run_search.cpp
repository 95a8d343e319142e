// Arbitrary bytes as the five arguments of the exported search: the call must never crash,
// and must answer with a status the caller can read. The input is split into buffers by
// 2-byte big-endian length prefixes (search, events, hidden ids, zone); the context takes
// what is left.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell.h"
#include "velmoran_core.h"
#include "wire.h"

namespace {

std::string_view take(std::string_view& rest) {
    if (rest.size() < 2) {
        const std::string_view all = rest;
        rest = {};
        return all;
    }
    const std::size_t len = static_cast<std::size_t>(static_cast<uint8_t>(rest[0])) << 8 |
                            static_cast<uint8_t>(rest[1]);
    rest.remove_prefix(2);
    const std::string_view part = rest.substr(0, len);
    rest.remove_prefix(part.size());
    return part;
}

std::string_view bytes_of(const CoreBuffer& b) {
    return {reinterpret_cast<const char*>(b.data), b.len};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view search = take(rest);
    const std::string_view events = take(rest);
    const std::string_view hidden = take(rest);
    const std::string_view zone = take(rest);

    CallStatus status{};
    const CoreBuffer result =
        velmoran_core_run_search(core::shell::make_buffer(search), core::shell::make_buffer(events),
                                 core::shell::make_buffer(hidden), core::shell::make_buffer(zone),
                                 core::shell::make_buffer(rest), &status);

    // A success is one SearchOutcome, a status 1 one ParseError, a status 2 a message.
    std::string error;
    switch (status.code) {
        case 0: {
            core::SearchOutcome outcome;
            if (!core::wire::lift(bytes_of(result), outcome, error)) __builtin_trap();
            if (status.errorBuffer.data != nullptr) __builtin_trap();
            break;
        }
        case 1: {
            core::ParseError parseError;
            if (!core::wire::lift(bytes_of(status.errorBuffer), parseError, error))
                __builtin_trap();
            if (result.data != nullptr || parseError.detail.empty()) __builtin_trap();
            break;
        }
        case 2:
            if (result.data != nullptr || status.errorBuffer.len == 0) __builtin_trap();
            break;
        default:
            __builtin_trap();
    }
    core::shell::release(result);
    core::shell::release(status.errorBuffer);
    return 0;
}
