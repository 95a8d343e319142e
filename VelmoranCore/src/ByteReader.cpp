/*
 * Reads numbers and byte runs in sequence from a borrowed span, most significant byte first. Each
 * read goes through take(), which checks the remaining length before it moves the offset, so a
 * failed read leaves the position where it was.
 */
#include "VelmoranCore/ByteReader.h"

#include "VelmoranCore/BindingInternalError.h"

namespace velmoran_core {

std::span<const uint8_t> ByteReader::take(std::size_t size) {
    // Compares with what is left instead of adding size to the offset, a sum that could wrap
    // around.
    if (data_.size() - offset_ < size) {
        throw BindingInternalError(BindingInternalError::Kind::bufferOverflow);
    }
    const auto bytes = data_.subspan(offset_, size);
    offset_ += size;
    return bytes;
}

int8_t ByteReader::readInt8() { return static_cast<int8_t>(take(1)[0]); }

uint8_t ByteReader::readByte() { return take(1)[0]; }

int16_t ByteReader::readInt16() {
    const auto b = take(2);
    // Bytes 01 2C give 300, and FF FE give -2.
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] << 8 | b[1]));
}

int32_t ByteReader::readInt32() {
    const auto b = take(4);
    const uint32_t bits =
        uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
    return static_cast<int32_t>(bits);
}

std::vector<uint8_t> ByteReader::readBytes(int32_t count) {
    // Without this test, -1 would become a huge std::size_t in the cast below.
    if (count < 0) throw BindingInternalError(BindingInternalError::Kind::bufferOverflow);
    const auto bytes = take(static_cast<std::size_t>(count));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace velmoran_core
