// What an exported call hands back, checked: the fuzzers trap on any answer a caller could
// not read.
#pragma once

#include <string>
#include <string_view>

#include "records.h"
#include "shell.h"
#include "velmoran_core.h"
#include "wire.h"

namespace fuzz {

inline std::string_view bytes_of(const CoreBuffer& b) {
    return {reinterpret_cast<const char*>(b.data), b.len};
}

// A success lifts as `T` and passes `check`; status 1 is one ParseError with a detail;
// status 2 is a message. Nothing else is ever returned. Both buffers are released.
template <class T, class Check>
void check_call(const CoreBuffer& result, const CallStatus& status, Check check) {
    std::string error;
    switch (status.code) {
        case 0: {
            T value;
            if (!core::wire::lift(bytes_of(result), value, error)) __builtin_trap();
            if (status.errorBuffer.data != nullptr) __builtin_trap();
            check(value);
            break;
        }
        case 1: {
            core::ParseError parseError;
            if (!core::wire::lift(bytes_of(status.errorBuffer), parseError, error)) {
                __builtin_trap();
            }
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
}

}  // namespace fuzz
