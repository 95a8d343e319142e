// Two readings beside the parse entry. `resolve` fills the gaps of an add that the rules
// left incomplete (no date, no title, no location) from the on-device model's split of the
// line, trusting the model only as far as the line itself bears it out. `read_date_field`
// reads the text of one date field, as an edit form has it.
#pragma once

#include <optional>
#include <string_view>

#include "records.h"
#include "result.h"
#include "rules/readers.h"
#include "rules/reading.h"

namespace core::model {

// The most characters of a date text or model title that are read.
inline constexpr std::size_t text_limit = 500;
// A model title that only replaces a title holding the location may be at most this long.
inline constexpr std::size_t location_title_limit = 80;

// The timing of a short text, with its two flags; none for blank text or text that names
// no time.
Result<std::optional<rules::TimingReading>> read_date_text(std::string_view text,
                                                           const ParseContext& context);

// One date field, each assumption kind once; none when the text places nothing in time.
Result<std::optional<DateField>> read_date_field(std::string_view text,
                                                 const ParseContext& context);

// The parse of the line, its add completed from the model's segments. Other scopes and
// other intents come back exactly as parsed.
Result<rules::ParseOutcome> resolve(std::string_view text, const ModelSegments& segments,
                                    const ParseContext& context);

}  // namespace core::model
