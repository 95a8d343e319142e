// Texts as the bindings treat them: UTF-8 bytes decoded with repair, and equality by
// canonical equivalence rather than by bytes.
#pragma once

#include <string>
#include <string_view>

namespace velmoran_core {

// The bytes as UTF-8, each maximal ill-formed subsequence replaced by U+FFFD; valid text
// comes back unchanged.
std::string decodeUtf8(std::string_view bytes);

// The canonical (NFC) form of a text, which equality and hashing compare.
std::string canonicalForm(std::string_view text);

// Whether two texts are canonically equivalent: precomposed and decomposed Hangul, for
// instance, are the same text.
bool canonicallyEquivalent(std::string_view a, std::string_view b);

}  // namespace velmoran_core
