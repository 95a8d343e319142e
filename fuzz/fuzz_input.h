// The fuzzers' input: libFuzzer's bytes as text, cut into the arguments of a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view input_bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The next part of `rest`, cut by a 2-byte big-endian length prefix; the part is shorter
// when `rest` runs out, and without a whole prefix it is all that is left.
inline std::string_view take(std::string_view& rest) {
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

}  // namespace fuzz
