// The parse entry: one line typed by the user, read against a parse context. It checks the
// context, prepares the text, finds the hashtags and routes the text by the input scope to
// the rule parser and the builders; it rewrites the hashtags the way the reading calls for
// (reading the line again when that changes the text) and finishes the assumptions and the
// text the app may hand to its on-device model.
#pragma once

#include <string_view>

#include "records.h"
#include "result.h"
#include "rules/reading.h"

namespace core::parse {

// The most characters of the rewritten line handed on as `model_text`.
inline constexpr std::size_t model_text_limit = 500;

// `text` is any bytes; ill-formed UTF-8 reads as U+FFFD.
Result<rules::ParseOutcome> parse_input(std::string_view text, const ParseContext& context);

}  // namespace core::parse
