// The app's way into the core library. Each function checks once that the loaded library
// matches, hands its arguments over, calls the core and returns the core's answer as
// mirror records. They are synchronous, keep no state and may be called from any thread.
//
// The core's failures are thrown as ParseError, the bindings' own as BindingInternalError;
// a mismatched library stops the process. Texts are handed over as their UTF-8 bytes,
// neither trimmed nor normalised nor checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VelmoranCore/BindingInternalError.h"
#include "VelmoranCore/ParseError.h"
#include "VelmoranCore/Records.h"

namespace velmoran_core {

// The core library's version text. Never throws: any failure stops the process.
std::string coreVersion();

ParseResult parseInput(std::string_view text, const ParseContext& context);

// No value when the text places nothing in time.
std::optional<DateField> readDateField(std::string_view text, const ParseContext& context);

ParseResult resolveInput(std::string_view text, const ModelSegments& segments,
                         const ParseContext& context);

SearchOutcome runSearch(const SearchFields& search, const std::vector<FoundEvent>& events,
                        const std::vector<std::string>& hiddenCalendarIds, const ZoneOffsets& zone,
                        const ParseContext& context);

}  // namespace velmoran_core
