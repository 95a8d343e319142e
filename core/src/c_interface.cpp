// The exported functions. Each is a thin shell (shell.h) around one operation.
#include <string_view>

#include "model/segments.h"
#include "parse/parse.h"
#include "search/search.h"
#include "shell.h"
#include "velmoran_core.h"

namespace {

// Carries each C call into the C++ core and back. The parsing and search calls first wrap their
// incoming buffers in Argument objects, then decode them one by one inside the lambda given to
// run, call a core operation on the decoded values and lower its result into the outgoing
// CoreBuffer. The first argument that fails to decode ends the call with its own error, so the
// operation sees only complete input. No state is kept here between calls.
constexpr std::string_view core_version = "0.1.0";

// A parse crosses the interface as a ParseResult: the two flags of the outcome stay behind.
core::Result<core::ParseResult> as_parse_result(core::Result<core::rules::ParseOutcome> outcome) {
    // An error passes through unchanged, so lower still receives the operation's own ParseError.
    if (!outcome) return std::move(outcome).error();
    return core::rules::to_parse_result(std::move(outcome).value());
}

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
        // The length is signed, and a negative one would put the end of the copied range before
        // its start. A length of -1 stops here with "negative byte count: -1".
        if (bytes.len < 0) return Failure{"negative byte count: " + std::to_string(bytes.len)};
        // Null is accepted only with a length of 0; null with a length of 3 is a failure.
        if (bytes.data == nullptr && bytes.len != 0) {
            return Failure{"null data with a byte count of " + std::to_string(bytes.len)};
        }
        if (bytes.len == 0) return std::vector<uint8_t>{};
        // The bytes are copied, so the caller's memory need not outlive the call.
        return std::vector<uint8_t>(bytes.data, bytes.data + bytes.len);
    });
}

void velmoran_core_buffer_free(CoreBuffer buffer, CallStatus* status) {
    // Status is written only when release refuses the buffer. After a success it keeps what the
    // caller put there, hence the need to zero it first. The message is a new buffer that the
    // caller must free in turn.
    if (!core::shell::release(buffer)) {
        core::shell::set_status(status, 2,
                                core::shell::make_buffer("inconsistent buffer not released"));
    }
}

CoreBuffer velmoran_core_core_version(CallStatus* status) {
    return core::shell::run(status, [] {
        // Copies the five characters of "0.1.0" without a terminating zero, so readers must go by
        // len.
        return core::shell::Outcome{std::vector<uint8_t>(core_version.begin(), core_version.end())};
    });
}

CoreBuffer velmoran_core_parse_input(CoreBuffer text, CoreBuffer context, CallStatus* status) {
    using namespace core::shell;
    // Both buffers are wrapped before either is decoded, because they belong to the library even
    // when the text fails and the context is never read.
    Argument textArg(text), contextArg(context);
    return run(status, [&]() -> Outcome {
        // The qualified name is needed: the parameter called text hides the shell function of that
        // name.
        auto line = core::shell::text(textArg, "text");
        if (!line) return line.error();
        auto parseContext = lift<core::ParseContext>(contextArg, "context");
        if (!parseContext) return parseContext.error();
        return lower(as_parse_result(core::parse::parse_input(*line, *parseContext)));
    });
}

CoreBuffer velmoran_core_read_date_field(CoreBuffer text, CoreBuffer context, CallStatus* status) {
    using namespace core::shell;
    Argument textArg(text), contextArg(context);
    return run(status, [&]() -> Outcome {
        auto field = core::shell::text(textArg, "text");
        if (!field) return field.error();
        auto parseContext = lift<core::ParseContext>(contextArg, "context");
        if (!parseContext) return parseContext.error();
        // This result is lowered directly, without as_parse_result, since it is an optional
        // DateField and not a ParseOutcome.
        return lower(core::model::read_date_field(*field, *parseContext));
    });
}

CoreBuffer velmoran_core_resolve_input(CoreBuffer text, CoreBuffer segments, CoreBuffer context,
                                       CallStatus* status) {
    using namespace core::shell;
    Argument textArg(text), segmentsArg(segments), contextArg(context);
    return run(status, [&]() -> Outcome {
        auto line = core::shell::text(textArg, "text");
        if (!line) return line.error();
        auto modelSegments = lift<core::ModelSegments>(segmentsArg, "segments");
        if (!modelSegments) return modelSegments.error();
        auto parseContext = lift<core::ParseContext>(contextArg, "context");
        if (!parseContext) return parseContext.error();
        // Goes through the same conversion as velmoran_core_parse_input, so callers decode both
        // results alike.
        return lower(as_parse_result(core::model::resolve(*line, *modelSegments, *parseContext)));
    });
}

CoreBuffer velmoran_core_run_search(CoreBuffer search, CoreBuffer events,
                                    CoreBuffer hidden_calendar_ids, CoreBuffer zone,
                                    CoreBuffer context, CallStatus* status) {
    using namespace core::shell;
    // All five are taken over up front, so a failure in the first leaves none of the other four
    // unclaimed.
    Argument searchArg(search), eventsArg(events), hiddenArg(hidden_calendar_ids), zoneArg(zone),
        contextArg(context);
    return run(status, [&]() -> Outcome {
        // Decoding follows the parameter order; if both events and zone are malformed, only events
        // is reported.
        auto searchFields = lift<core::SearchFields>(searchArg, "search");
        if (!searchFields) return searchFields.error();
        auto foundEvents = lift<std::vector<core::FoundEvent>>(eventsArg, "events");
        if (!foundEvents) return foundEvents.error();
        auto hiddenIds = lift<std::vector<std::string>>(hiddenArg, "hidden_calendar_ids");
        if (!hiddenIds) return hiddenIds.error();
        auto offsets = lift<core::ZoneOffsets>(zoneArg, "zone");
        if (!offsets) return offsets.error();
        auto parseContext = lift<core::ParseContext>(contextArg, "context");
        if (!parseContext) return parseContext.error();
        return lower(core::search::run_search(*searchFields, *foundEvents, *hiddenIds, *offsets,
                                              *parseContext));
    });
}

}  // extern "C"
