// Arbitrary bytes as each argument the core lifts. The first byte picks the type; the
// rest is the argument buffer, handed over through the shell like a real call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "shell.h"

namespace {

template <class T>
void lift_as(const std::string_view bytes) {
    core::shell::Argument arg(core::shell::make_buffer(bytes));
    auto lifted = core::shell::lift<T>(arg, "arg");
    if (lifted) {
        // What was read must encode back to exactly the bytes it came from.
        auto again = core::wire::encode(lifted.value());
        if (!again || std::string_view(reinterpret_cast<const char*>(again->data()),
                                       again->size()) != bytes) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::input_bytes(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            lift_as<core::ParseContext>(bytes);
            break;
        case 1:
            lift_as<core::ModelSegments>(bytes);
            break;
        case 2:
            lift_as<core::SearchFields>(bytes);
            break;
        case 3:
            lift_as<std::vector<core::FoundEvent>>(bytes);
            break;
        case 4:
            lift_as<std::vector<std::string>>(bytes);
            break;
        case 5:
            lift_as<core::ZoneOffsets>(bytes);
            break;
    }
    return 0;
}
