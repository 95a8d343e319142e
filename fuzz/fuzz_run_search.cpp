// Arbitrary bytes as the five arguments of the exported search: the call must never crash,
// and must answer with a status the caller can read. The input is split into buffers by
// 2-byte big-endian length prefixes (search, events, hidden ids, zone); the context takes
// what is left.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_call.h"
#include "fuzz_input.h"
#include "records.h"
#include "shell.h"
#include "velmoran_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest = fuzz::input_bytes(data, size);
    const std::string_view search = fuzz::take(rest);
    const std::string_view events = fuzz::take(rest);
    const std::string_view hidden = fuzz::take(rest);
    const std::string_view zone = fuzz::take(rest);

    CallStatus status{};
    const CoreBuffer result =
        velmoran_core_run_search(core::shell::make_buffer(search), core::shell::make_buffer(events),
                                 core::shell::make_buffer(hidden), core::shell::make_buffer(zone),
                                 core::shell::make_buffer(rest), &status);

    // A success is one SearchOutcome, whatever it holds.
    fuzz::check_call<core::SearchOutcome>(result, status, [](const core::SearchOutcome&) {});
    return 0;
}
