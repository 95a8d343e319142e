/*
 * Pairs each kind of binding failure with the message it carries. Most kinds have a fixed text,
 * looked up once when the error is built; a core panic brings its own text through a separate
 * factory.
 */
#include "VelmoranCore/BindingInternalError.h"

#include <utility>

namespace velmoran_core {

namespace {

const char* messageOf(BindingInternalError::Kind kind) {
    using Kind = BindingInternalError::Kind;
    switch (kind) {
        case Kind::bufferOverflow:
            return "Reading the requested value would read past the end of the buffer";
        case Kind::incompleteData:
            return "The buffer still has data after lifting its containing value";
        case Kind::unexpectedOptionalTag:
            return "Unexpected optional tag; should be 0 or 1";
        case Kind::unexpectedEnumCase:
            return "Raw enum value doesn't match any cases";
        case Kind::unexpectedNullPointer:
            return "Raw pointer value was null";
        case Kind::unexpectedCallStatusCode:
            return "Unexpected call status code returned by the core library";
        case Kind::unexpectedCallError:
            return "CALL_ERROR but no errorClass specified";
        case Kind::unexpectedStaleHandle:
            return "The object in the handle map has been dropped already";
        case Kind::corePanic:
            // No fixed text for a panic: its message arrives at run time through corePanic().
            break;
    }
    // Reached for corePanic, and for a number outside the enumeration, which a switch without a
    // default lets through.
    return "";
}

}  // namespace

BindingInternalError::BindingInternalError(Kind kind) : kind_(kind), message_(messageOf(kind)) {}

BindingInternalError::BindingInternalError(Kind kind, std::string message)
    : kind_(kind), message_(std::move(message)) {}

// Takes the two-argument constructor, so the given message is kept and messageOf is never
// consulted.
BindingInternalError BindingInternalError::corePanic(std::string message) {
    return BindingInternalError(Kind::corePanic, std::move(message));
}

}  // namespace velmoran_core
