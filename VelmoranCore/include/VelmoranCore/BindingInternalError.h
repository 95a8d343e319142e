// The bindings' own failures, as opposed to the ParseError the core reports. Each kind has
// a fixed English message; a corePanic carries the core's message instead.
#pragma once

#include <exception>
#include <string>

namespace velmoran_core {

class BindingInternalError : public std::exception {
public:
    enum class Kind {
        bufferOverflow,
        incompleteData,
        unexpectedOptionalTag,
        unexpectedEnumCase,
        unexpectedNullPointer,
        unexpectedCallStatusCode,
        unexpectedCallError,
        unexpectedStaleHandle,
        corePanic,
    };

    // Any kind but corePanic, with its fixed message.
    explicit BindingInternalError(Kind kind);
    static BindingInternalError corePanic(std::string message);

    Kind kind() const noexcept { return kind_; }
    // The kind's message, or the message a corePanic carries.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    BindingInternalError(Kind kind, std::string message);

    Kind kind_;
    std::string message_;
};

}  // namespace velmoran_core
