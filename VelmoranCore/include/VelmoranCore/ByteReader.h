// The two primitives every converter works through: a cursor over the bytes the core
// returned, and an append-only array collecting the bytes of a value for the core.
// Integers are big-endian on the wire.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velmoran_core {

// Reads in place: the bytes are viewed, not copied or owned. A read that would pass the
// end throws bufferOverflow and leaves the offset where it was.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) noexcept : data_(data) {}

    int8_t readInt8();
    uint8_t readByte();
    int16_t readInt16();
    int32_t readInt32();
    // The next `count` bytes, copied. A negative count is malformed data and is refused
    // (bufferOverflow) before anything is read or allocated.
    std::vector<uint8_t> readBytes(int32_t count);

    bool hasRemaining() const noexcept { return offset_ < data_.size(); }
    std::size_t remaining() const noexcept { return data_.size() - offset_; }
    std::size_t offset() const noexcept { return offset_; }

private:
    // The next `size` bytes, or bufferOverflow.
    std::span<const uint8_t> take(std::size_t size);

    std::span<const uint8_t> data_;
    std::size_t offset_ = 0;
};

class ByteWriter {
public:
    void writeBytes(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    // The UTF-8 bytes alone, with no length before them.
    void writeString(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Most significant byte first; two's complement for signed values.
    template <std::integral I>
    void writeInt(I value) {
        using U = std::make_unsigned_t<I>;
        const auto bits = static_cast<U>(value);
        std::array<uint8_t, sizeof(I)> out{};
        for (std::size_t i = 0; i < sizeof(I); ++i) {
            out[i] = static_cast<uint8_t>(bits >> (8 * (sizeof(I) - 1 - i)));
        }
        writeBytes(out);
    }

    const std::vector<uint8_t>& bytes() const noexcept { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace velmoran_core
