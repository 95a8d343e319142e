/*
 * Carries texts and parse errors between C++ values and the core's bytes. Inside a larger value a
 * text has a length in front; as a whole argument or result it fills its buffer alone. Incoming
 * bytes are repaired as UTF-8 on both paths.
 */
#include "VelmoranCore/Converter.h"

#include <climits>
#include <stdexcept>

#include "VelmoranCore/Text.h"

namespace velmoran_core {

namespace {

// Only a view: the bytes must outlive it.
std::string_view asText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

int32_t wireCount(std::size_t n) {
    if (n > static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("a text or sequence longer than the encoding can count");
    }
    return static_cast<int32_t>(n);
}

std::string Converter<std::string>::read(ByteReader& r) {
    // A negative length is not caught here but by readBytes, which throws.
    const int32_t length = r.readInt32();
    const std::vector<uint8_t> bytes = r.readBytes(length);
    return decodeUtf8(asText(bytes));
}

void Converter<std::string>::write(const std::string& v, ByteWriter& w) {
    // Counts bytes, not characters: one Hangul syllable such as 가 is written with length 3.
    w.writeInt(wireCount(v.size()));
    w.writeString(v);
}

// No length is read, because the buffer's own length bounds the text.
std::string Converter<std::string>::lift(OwnedBuffer buffer) {
    return decodeUtf8(asText(buffer.bytes()));
}

OwnedBuffer Converter<std::string>::lower(std::string_view text) {
    return fromBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

ParseError Converter<ParseError>::read(ByteReader& r) {
    // Read in a statement of its own, because the order in which constructor arguments are
    // evaluated is unspecified and the kind comes first in the bytes.
    const auto kind = Converter<ParseError::Kind>::read(r);
    return ParseError(kind, Converter<std::string>::read(r));
}

void Converter<ParseError>::write(const ParseError& v, ByteWriter& w) {
    Converter<ParseError::Kind>::write(v.kind(), w);
    Converter<std::string>::write(v.detail(), w);
}

}  // namespace velmoran_core
