// Arbitrary bytes as an input line: preparation must never crash, must stay within its
// limits and must hand back valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "text/input_preparation.h"
#include "text/utf8.h"
#include "text/whitespace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::input_bytes(data, size);
    const auto prepared = core::text::prepare_input(text);
    if (core::text::first_invalid(prepared.text) != std::string_view::npos) __builtin_trap();
    if (core::text::char_count(prepared.text) > core::text::multi_line_limit) __builtin_trap();
    const auto collapsed = core::text::collapse_ws(prepared.text);
    if (core::text::first_invalid(collapsed) != std::string_view::npos) __builtin_trap();
    return 0;
}
