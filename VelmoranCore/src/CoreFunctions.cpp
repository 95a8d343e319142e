/*
 * Offers the core's functions as ordinary C++ calls. Each one makes sure the library matches,
 * lowers its arguments into owned buffers, hands these over inside the call and lifts the returned
 * buffer into a value. The four that take a context use liftParseError for the core's declared
 * error; coreVersion has no such error and ends the process on a standard exception.
 */
#include "VelmoranCore/CoreFunctions.h"

#include <exception>
#include <utility>

#include "VelmoranCore/Converter.h"
#include "VelmoranCore/CoreCall.h"
#include "velmoran_core.h"

namespace velmoran_core {

namespace {

// The ErrorLift for these calls: the returned ParseError is what checkCallStatus throws for status
// code 1.
ParseError liftParseError(OwnedBuffer buffer) {
    return Converter<ParseError>::lift(std::move(buffer));
}

}  // namespace

// Each function checks the library before lowering anything, then lowers its arguments in
// order; a lowered buffer that never reaches the core (because a later one could not be
// made) goes back through its owner.

std::string coreVersion() {
    try {
        // Inside the try, but a contract mismatch does not pass through the handler:
        // requireContract aborts by itself.
        ensureCoreInitialized();
        return Converter<std::string>::lift(
            coreCall([](CallStatus* status) { return velmoran_core_core_version(status); }));
    } catch (const std::exception& e) {
        fatalError(std::string("The core library's version could not be read: ") + e.what());
    }
}

ParseResult parseInput(std::string_view text, const ParseContext& context) {
    ensureCoreInitialized();
    OwnedBuffer textArg = Converter<std::string>::lower(text);
    OwnedBuffer contextArg = Converter<ParseContext>::lower(context);
    OwnedBuffer result = coreCallWithError(liftParseError, [&](CallStatus* status) {
        // Ownership is given up only here, inside the callback, so until the call is actually made
        // the local variables still own their buffers. The order must be that of the C function.
        return velmoran_core_parse_input(std::move(textArg).handOver(),
                                         std::move(contextArg).handOver(), status);
    });
    // Runs only if the call succeeded. Lifting can still throw when the returned bytes do not
    // decode.
    return Converter<ParseResult>::lift(std::move(result));
}

std::optional<DateField> readDateField(std::string_view text, const ParseContext& context) {
    ensureCoreInitialized();
    OwnedBuffer textArg = Converter<std::string>::lower(text);
    OwnedBuffer contextArg = Converter<ParseContext>::lower(context);
    OwnedBuffer result = coreCallWithError(liftParseError, [&](CallStatus* status) {
        return velmoran_core_read_date_field(std::move(textArg).handOver(),
                                             std::move(contextArg).handOver(), status);
    });
    // Lifted as an optional, so an empty result is an ordinary return value here, separate from a
    // thrown ParseError.
    return Converter<std::optional<DateField>>::lift(std::move(result));
}

// Unlike parseInput it also takes the segments, which go between the text and the context in the
// core's argument order.
ParseResult resolveInput(std::string_view text, const ModelSegments& segments,
                         const ParseContext& context) {
    ensureCoreInitialized();
    OwnedBuffer textArg = Converter<std::string>::lower(text);
    OwnedBuffer segmentsArg = Converter<ModelSegments>::lower(segments);
    OwnedBuffer contextArg = Converter<ParseContext>::lower(context);
    OwnedBuffer result = coreCallWithError(liftParseError, [&](CallStatus* status) {
        return velmoran_core_resolve_input(std::move(textArg).handOver(),
                                           std::move(segmentsArg).handOver(),
                                           std::move(contextArg).handOver(), status);
    });
    return Converter<ParseResult>::lift(std::move(result));
}

// The inputs are only read, and each is copied into a buffer of its own, the event list included,
// so the cost of a call grows with the number of events.
SearchOutcome runSearch(const SearchFields& search, const std::vector<FoundEvent>& events,
                        const std::vector<std::string>& hiddenCalendarIds, const ZoneOffsets& zone,
                        const ParseContext& context) {
    ensureCoreInitialized();
    OwnedBuffer searchArg = Converter<SearchFields>::lower(search);
    OwnedBuffer eventsArg = Converter<std::vector<FoundEvent>>::lower(events);
    OwnedBuffer hiddenArg = Converter<std::vector<std::string>>::lower(hiddenCalendarIds);
    OwnedBuffer zoneArg = Converter<ZoneOffsets>::lower(zone);
    OwnedBuffer contextArg = Converter<ParseContext>::lower(context);
    OwnedBuffer result = coreCallWithError(liftParseError, [&](CallStatus* status) {
        // All five arguments are buffers of one type, so the compiler would not notice two of them
        // swapped; compare the order with the C declaration when changing it.
        return velmoran_core_run_search(
            std::move(searchArg).handOver(), std::move(eventsArg).handOver(),
            std::move(hiddenArg).handOver(), std::move(zoneArg).handOver(),
            std::move(contextArg).handOver(), status);
    });
    return Converter<SearchOutcome>::lift(std::move(result));
}

}  // namespace velmoran_core
