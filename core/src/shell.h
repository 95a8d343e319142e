// The shell every exported function runs in: it takes the argument buffers over, lifts
// them into records, runs one operation and hands back its result, its ParseError
// (status 1) or a message (status 2). No exception and no half-written buffer ever
// reaches the caller.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "records.h"
#include "result.h"
#include "velmoran_core.h"
#include "wire.h"

namespace core::shell {

// Buffers are allocated with malloc, so the caller's buffer_free can release any of them.
// Memory exhaustion stops the process.
CoreBuffer make_buffer(std::string_view bytes);
inline CoreBuffer make_buffer(const std::vector<uint8_t>& bytes) {
    return make_buffer(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A buffer whose fields can be trusted: len within capacity, null data only when empty.
bool consistent(const CoreBuffer& b) noexcept;
// Releases a consistent buffer; false (and nothing released) for an inconsistent one.
bool release(const CoreBuffer& b) noexcept;

// An argument buffer taken over by a call; released when the call returns, whatever the
// outcome. An inconsistent buffer is never released, since its fields cannot be trusted.
class Argument {
public:
    explicit Argument(CoreBuffer b) noexcept : b_(b) {}
    ~Argument() { release(b_); }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    bool consistent() const noexcept { return shell::consistent(b_); }
    std::string_view bytes() const noexcept;

private:
    CoreBuffer b_;
};

// A status-2 failure: a lift failure or a fault, with its message.
struct Failure {
    std::string message;
};

using Outcome = std::variant<std::vector<uint8_t>, ParseError, Failure>;

Failure lift_failure(std::string_view name, std::string_view reason);

// A text argument: its bytes as they are, not checked as UTF-8.
Result<std::string_view, Failure> text(const Argument& arg, std::string_view name);

// An encoded argument: exactly one value of T.
template <class T>
Result<T, Failure> lift(const Argument& arg, std::string_view name) {
    if (!arg.consistent()) return lift_failure(name, "inconsistent buffer");
    T value{};
    std::string reason;
    if (!wire::lift(arg.bytes(), value, reason)) return lift_failure(name, reason);
    return value;
}

Failure too_long();

// The outcome of an operation: its encoded value or its ParseError.
template <class T>
Outcome lower(const Result<T>& result) {
    if (!result.ok()) return result.error();
    auto bytes = wire::encode(result.value());
    if (!bytes) return too_long();
    return std::move(*bytes);
}

// Records a failure in the status; the return value of the call is then the empty buffer.
void set_status(CallStatus* status, int8_t code, CoreBuffer error) noexcept;
CoreBuffer finish(CallStatus* status, Outcome&& outcome);

// Runs the body of an exported function. Any exception becomes status 2 with its message,
// or "Unknown panic!" when it carries none; running out of memory stops the process.
template <class Body>
CoreBuffer run(CallStatus* status, Body&& body) noexcept {
    try {
        return finish(status, std::forward<Body>(body)());
    } catch (const std::bad_alloc&) {
        std::abort();
    } catch (const std::exception& e) {
        const std::string_view what = e.what() ? e.what() : "";
        set_status(status, 2, make_buffer(what.empty() ? "Unknown panic!" : what));
    } catch (...) {
        set_status(status, 2, make_buffer("Unknown panic!"));
    }
    return CoreBuffer{};
}

}  // namespace core::shell
