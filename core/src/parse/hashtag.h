// Hashtags: 「금요일 3시 #업무 스프린트 리뷰」 names the calendar of the event (or narrows a
// search). Only the first hashtag of a line counts; the others leave the text. This finds
// them and rewrites the line for the rule parser, keeping the first tag's word in the text
// where the mode asks for it (a search looks for a tag that names no calendar as a word).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace core::parse {

// One hashtag of a text. Offsets are in bytes.
struct HashtagSpan {
    std::string tag;        // without the "#"
    std::size_t start = 0;  // of the "#"
    std::size_t end = 0;    // just after the tag's last character
    friend bool operator==(const HashtagSpan&, const HashtagSpan&) = default;
};

// When the first hashtag's word stays in the rewritten text.
enum class HashtagMode : uint8_t {
    keepIfNoWritable,  // it names no writable calendar
    keepIfUnknown,     // it names no calendar at all
    dropAll,           // never
};

// A "#" that starts a word opens a hashtag, and so does a "#" that ends one (「#a#b」); inside
// a word (「C#」, 「3층#2」) it is text. The tag runs to whitespace, the next "#" or the end. A
// "#" with an empty tag gives no span. In text order.
std::vector<HashtagSpan> find_hashtags(std::string_view text);

// Replaces the first `keep.size()` spans by a space, or by their tag between spaces where
// `keep` is set, then collapses the whitespace of each line (a single line becomes words
// joined by single spaces; several lines keep their breaks, without blank lines at either
// end).
std::string rewrite(std::string_view text, std::span<const HashtagSpan> spans,
                    const std::vector<bool>& keep);

// `rewrite` of the prepared text with only the first tag possibly kept, as `mode` decides
// against the context's calendars.
std::string rewrite_hashtags(std::string_view prepared, std::span<const HashtagSpan> spans,
                             HashtagMode mode, const ParseContext& context);

}  // namespace core::parse
