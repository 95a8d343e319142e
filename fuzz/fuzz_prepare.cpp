// Arbitrary bytes as an input line: preparation must never crash, must stay within its
// limits and must hand back valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "parse/prepare.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::input_bytes(data, size);
    const auto prepared = core::parse::prepare_input(text);
    if (core::utf8::first_invalid(prepared.text) != std::string_view::npos) __builtin_trap();
    if (core::parse::char_count(prepared.text) > core::parse::multi_line_limit) __builtin_trap();
    const auto collapsed = core::parse::collapse_ws(prepared.text);
    if (core::utf8::first_invalid(collapsed) != std::string_view::npos) __builtin_trap();
    return 0;
}
