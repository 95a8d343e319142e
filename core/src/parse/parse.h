// The parse entry: one line typed by the user, read against a parse context. It checks the
// context, prepares the text, finds the hashtags and routes the text by the input scope to
// the rule parser and the builders; it rewrites the hashtags the way the reading calls for
// (reading the line again when that changes the text) and finishes the assumptions and the
// text the app may hand to its on-device model.
#pragma once

#include <string_view>

#include "parse/reading.h"
#include "records.h"
#include "result.h"

namespace core::parse {

// The most characters of the rewritten line handed on as `modelText`.
inline constexpr std::size_t model_text_limit = 500;

// `text` is any bytes; ill-formed UTF-8 reads as U+FFFD.
Result<ParseOutcome> parse_input(std::string_view text, const ParseContext& context);

}  // namespace core::parse
