/*
 * Repairs ill-formed UTF-8 and compares texts by Unicode canonical equivalence through ICU's NFC
 * normaliser. The comparison goes from cheap to costly: equal bytes, then a check whether both
 * sides are already NFC, and normalised copies last. Where ICU cannot answer, a text stands for
 * itself byte for byte.
 */
#include "VelmoranCore/Text.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>

#include <cstdint>

namespace velmoran_core {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const icu::Normalizer2* nfc() {
    // Initialised once, on the first call, even with several threads; a failed load stays null for
    // the life of the process. ICU owns the instance.
    static const icu::Normalizer2* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

icu::StringPiece piece(std::string_view text) {
    // The narrowing cast relies on normalisable() having passed the size first; the piece only
    // borrows the bytes.
    return icu::StringPiece(text.data(), static_cast<int32_t>(text.size()));
}

// Texts beyond ICU's 32-bit lengths, or a missing normaliser, compare by their bytes.
bool normalisable(std::string_view text) {
    return nfc() != nullptr && text.size() <= static_cast<std::size_t>(INT32_MAX);
}

bool isCanonical(std::string_view text) {
    // True here means the text is left alone, which also keeps canonicalForm from using a null
    // normaliser.
    if (!normalisable(text)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized = nfc()->isNormalizedUTF8(piece(text), status);
    return U_FAILURE(status) || normalized;
}

}  // namespace

std::string decodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            out += bytes[i++];
            continue;
        }
        // Well-formed sequences (Unicode Table 3-7): how many continuation bytes follow the
        // lead, and the range of the first of them.
        std::size_t needed = 0;
        // Only the first continuation byte is ever narrowed: A0 after E0 and 90 after F0 shut out
        // overlong forms, 9F after ED surrogates, 8F after F4 values above U+10FFFF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead == 0xE0) {
            needed = 2;
            low = 0xA0;
        } else if (lead == 0xED) {
            needed = 2;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            needed = 2;
        } else if (lead == 0xF0) {
            needed = 3;
            low = 0x90;
        } else if (lead == 0xF4) {
            needed = 3;
            high = 0x8F;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            needed = 3;
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF become one replacement each.
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t got = 0;
        while (got < needed && end < bytes.size()) {
            const auto b = static_cast<uint8_t>(bytes[end]);
            if (b < low || b > high) break;
            low = 0x80;
            high = 0xBF;
            ++end;
            ++got;
        }
        if (got == needed) {
            out.append(bytes.substr(i, end - i));
        } else {
            out += kReplacement;  // the maximal subpart up to the offending byte
        }
        // The offending byte is not consumed but read again as a lead: E2 82 41 gives one
        // replacement, then "A".
        i = end;
    }
    return out;
}

std::string canonicalForm(std::string_view text) {
    if (isCanonical(text)) return std::string(text);
    std::string out;
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    nfc()->normalizeUTF8(0, piece(text), sink, nullptr, status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

bool canonicallyEquivalent(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Two different texts that are both canonical already are different texts.
    if (isCanonical(a) && isCanonical(b)) return false;
    // An "e" followed by U+0301 and the single U+00E9 both end as C3 A9 here.
    return canonicalForm(a) == canonicalForm(b);
}

}  // namespace velmoran_core
