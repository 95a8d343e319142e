// The exported functions. Each is a thin shell (shell.h) around one operation.
#include "velmoran_core.h"

#include <string_view>

#include "shell.h"

namespace {

constexpr std::string_view kCoreVersion = "0.1.0";

}  // namespace

extern "C" {

uint32_t velmoran_core_contract_version(void) { return 30; }
uint16_t velmoran_core_checksum_core_version(void) { return 26360; }
uint16_t velmoran_core_checksum_parse_input(void) { return 26513; }
uint16_t velmoran_core_checksum_read_date_field(void) { return 8081; }
uint16_t velmoran_core_checksum_resolve_input(void) { return 7521; }
uint16_t velmoran_core_checksum_run_search(void) { return 10888; }

CoreBuffer velmoran_core_buffer_from_bytes(ByteView bytes, CallStatus* status) {
    using core::shell::Failure;
    return core::shell::run(status, [&]() -> core::shell::Outcome {
        if (bytes.len < 0) return Failure{"negative byte count: " + std::to_string(bytes.len)};
        if (bytes.data == nullptr && bytes.len != 0) {
            return Failure{"null data with a byte count of " + std::to_string(bytes.len)};
        }
        if (bytes.len == 0) return std::vector<uint8_t>{};
        return std::vector<uint8_t>(bytes.data, bytes.data + bytes.len);
    });
}

void velmoran_core_buffer_free(CoreBuffer buffer, CallStatus* status) {
    if (!core::shell::release(buffer)) {
        core::shell::set_status(status, 2,
                                core::shell::make_buffer("inconsistent buffer not released"));
    }
}

CoreBuffer velmoran_core_core_version(CallStatus* status) {
    return core::shell::run(status, [] {
        return core::shell::Outcome{std::vector<uint8_t>(kCoreVersion.begin(), kCoreVersion.end())};
    });
}

}  // extern "C"
