// The byte cursor and the byte array under every converter.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VelmoranCore/BindingInternalError.h"
#include "VelmoranCore/ByteReader.h"

namespace velmoran_core {
namespace {

using Kind = BindingInternalError::Kind;

// Runs the callable and hands back the kind it threw; another exception type passes through. When
// nothing is thrown, the placeholder kind returned differs from the bufferOverflow the callers
// expect, so their comparison fails as well.
template <class Read>
Kind failureOf(Read&& read) {
    try {
        read();
    } catch (const BindingInternalError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no BindingInternalError";
    return Kind::unexpectedStaleHandle;
}

TEST(ByteReader, ReadsBigEndianIntegers) {
    // Ten bytes for reads of 4, 1, 1, 2 and 2. 0x00000102 is 258; the two 0xFF bytes differ only
    // by signedness, -1 then 255; 0x8001 is 32769 - 65536 = -32767.
    const std::vector<uint8_t> bytes{0x00, 0x00, 0x01, 0x02, 0xFF, 0xFF, 0x80, 0x01, 0x7F, 0xFF};
    ByteReader r(bytes);
    EXPECT_EQ(r.readInt32(), 258);
    EXPECT_EQ(r.readInt8(), -1);
    EXPECT_EQ(r.readByte(), 255);
    EXPECT_EQ(r.readInt16(), -32767);
    EXPECT_EQ(r.readInt16(), 32767);
    EXPECT_FALSE(r.hasRemaining());

    const std::vector<uint8_t> minimum{0x80, 0x00, 0x00, 0x00};
    ByteReader m(minimum);
    EXPECT_EQ(m.readInt32(), INT32_MIN);
}

TEST(ByteReader, ExactFitLeavesNothingAndOverflowLeavesTheOffset) {
    const std::vector<uint8_t> four{1, 2, 3, 4};
    ByteReader exact(four);
    exact.readInt32();
    EXPECT_FALSE(exact.hasRemaining());
    EXPECT_TRUE(exact.readBytes(0).empty());  // zero bytes at the very end is no overflow

    ByteReader r(four);
    r.readByte();
    // Three bytes remain for a four-byte read. The refusal must come before the offset moves, or
    // the following readInt16 would not start at byte 1 and yield 2, 3.
    EXPECT_EQ(failureOf([&] { r.readInt32(); }), Kind::bufferOverflow);
    EXPECT_EQ(r.offset(), 1u);
    EXPECT_TRUE(r.hasRemaining());
    EXPECT_EQ(r.readInt16(), 0x0203);  // the reader is still usable where it stopped
}

TEST(ByteReader, ReadBytesCopiesOrRefuses) {
    const std::vector<uint8_t> bytes{9, 8, 7};
    ByteReader r(bytes);
    EXPECT_EQ(r.readBytes(2), (std::vector<uint8_t>{9, 8}));
    // Only the 7 is left. A negative count is refused like one that is too long, and INT32_MAX
    // catches a bounds check that adds the count to the offset 2 in 32-bit signed arithmetic,
    // where the sum would overflow.
    EXPECT_EQ(failureOf([&] { r.readBytes(2); }), Kind::bufferOverflow);
    EXPECT_EQ(failureOf([&] { r.readBytes(-1); }), Kind::bufferOverflow);
    EXPECT_EQ(failureOf([&] { r.readBytes(INT32_MAX); }), Kind::bufferOverflow);
    EXPECT_EQ(r.offset(), 2u);
}

TEST(ByteWriter, WritesBigEndianAndRawText) {
    ByteWriter w;
    // The argument's type sets the width, hence the explicit types: 4 + 2 + 1 bytes here.
    // writeString adds no length or terminator, so the total is 12.
    w.writeInt(int32_t{-2});
    w.writeInt(uint16_t{0x0102});
    w.writeInt(uint8_t{0xAB});
    w.writeString("");
    w.writeString("A\0B");  // a C string: "A" only
    w.writeInt(uint32_t{0xDEADBEEF});
    EXPECT_EQ(w.bytes(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x02, 0xAB, 'A', 0xDE,
                                               0xAD, 0xBE, 0xEF}));
}

TEST(BindingInternalError, FixedMessages) {
    struct Case {
        Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {Kind::bufferOverflow, "Reading the requested value would read past the end of the buffer"},
        {Kind::incompleteData, "The buffer still has data after lifting its containing value"},
        {Kind::unexpectedOptionalTag, "Unexpected optional tag; should be 0 or 1"},
        {Kind::unexpectedEnumCase, "Raw enum value doesn't match any cases"},
        {Kind::unexpectedNullPointer, "Raw pointer value was null"},
        {Kind::unexpectedCallError, "CALL_ERROR but no errorClass specified"},
        {Kind::unexpectedStaleHandle, "The object in the handle map has been dropped already"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(BindingInternalError(c.kind).what(), c.message);
    }
    // No wording is fixed for this kind, only that there is some.
    EXPECT_STRNE(BindingInternalError(Kind::unexpectedCallStatusCode).what(), "");

    const auto panic = BindingInternalError::corePanic("코어 실패");
    EXPECT_EQ(panic.kind(), Kind::corePanic);
    EXPECT_STREQ(panic.what(), "코어 실패");
}

}  // namespace
}  // namespace velmoran_core
