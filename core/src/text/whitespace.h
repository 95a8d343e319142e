// Whitespace removed from the ends of a text, or collapsed inside it. Whitespace is
// is_white_space (characters.h). The UTF-8 forms read ill-formed bytes as U+FFFD and give
// valid UTF-8; the `std::u32string_view` forms do the same on text already decoded.
#pragma once

#include <string>
#include <string_view>

namespace core::text {

// Removes whitespace at both ends. The UTF-8 form returns the re-encoded text (ill-formed
// bytes become U+FFFD); the decoded form returns a view into its argument.
std::string trim(std::string_view text);
std::u32string_view trim(std::u32string_view text);

// Every run of whitespace becomes one U+0020 and the ends are trimmed; whitespace only
// gives the empty text.
std::string collapse_ws(std::string_view text);
std::u32string collapse_ws(std::u32string_view text);

}  // namespace core::text
