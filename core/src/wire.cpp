/*
 * Encodes and decodes integers, texts and ParseError. Integers go out byte by byte, highest first,
 * and come back through take, which alone checks bounds and moves the position. A failed read
 * returns false up the call chain while the reader keeps the first message; an oversized count
 * sets a flag on the writer instead.
 */
#include "wire.h"

#include <cstring>
#include <limits>

#include "text/utf8.h"

namespace core::wire {

void Writer::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
}

void Writer::u32(uint32_t v) {
    u8(static_cast<uint8_t>(v >> 24));
    u8(static_cast<uint8_t>(v >> 16));
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
}

// On false no prefix has been written, so the caller must skip the body too; encode drops the
// partial bytes once the flag is set.
bool Writer::count(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        tooLong_ = true;
        return false;
    }
    i32(static_cast<int32_t>(n));
    return true;
}

void write(Writer& w, const std::string& v) {
    if (w.count(v.size())) w.raw(v);
}

void write(Writer& w, const ParseError& v) {
    // Tags start at 1, so a kind of value 0 is written as 1; read accepts 1 to 3 and subtracts the
    // 1 again.
    w.i32(static_cast<int32_t>(v.kind) + 1);
    write(w, v.detail);
}

bool Reader::fail(std::string message) {
    if (!failed_) {
        failed_ = true;
        error_ = std::move(message);
    }
    return false;
}

bool Reader::take(std::size_t k, const char*& out) {
    if (failed_) return false;
    // Comparing with what remains avoids a sum pos_ + k that could wrap; on failure the position
    // stays put.
    if (remaining() < k) {
        return fail("not enough bytes remaining in buffer (" + std::to_string(remaining()) + " < " +
                    std::to_string(k) + ")");
    }
    out = bytes_.data() + pos_;
    pos_ += k;
    return true;
}

bool Reader::u8(uint8_t& v) {
    const char* p;
    if (!take(1, p)) return false;
    v = static_cast<uint8_t>(p[0]);
    return true;
}

bool Reader::u16(uint16_t& v) {
    const char* p;
    if (!take(2, p)) return false;
    // The casts keep a byte of 0x80 or more from sign-extending; the bytes 01 2C give 300.
    v = static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
    return true;
}

bool Reader::u32(uint32_t& v) {
    const char* p;
    if (!take(4, p)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(p[i]);
    return true;
}

bool Reader::i32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool Reader::boolean(bool& v) {
    uint8_t b;
    if (!u8(b)) return false;
    if (b > 1) return fail("unexpected byte for Boolean");
    v = b == 1;
    return true;
}

bool Reader::count(std::size_t& n) {
    int32_t c;
    if (!i32(c)) return false;
    // Tested before the conversion below, where -1 would turn into a huge size.
    if (c < 0) return fail("negative length does not convert to a size: " + std::to_string(c));
    n = static_cast<std::size_t>(c);
    return true;
}

bool Reader::raw(std::size_t n, std::string_view& out) {
    const char* p;
    if (!take(n, p)) return false;
    out = std::string_view(p, n);
    return true;
}

bool read(Reader& r, std::string& v) {
    std::size_t n;
    std::string_view bytes;
    if (!r.count(n) || !r.raw(n, bytes)) return false;
    // Ill-formed text is refused here, not replaced with U+FFFD, and v keeps its old value.
    if (const auto bad = text::first_invalid(bytes); bad != std::string_view::npos) {
        return r.fail("invalid UTF-8 in text at byte " + std::to_string(bad));
    }
    v.assign(bytes);
    return true;
}

bool read(Reader& r, ParseError& v) {
    int32_t tag;
    if (!r.i32(tag)) return false;
    if (tag < 1 || tag > 3) return fail_enum_tag(r, "ParseError", tag);
    v.kind = static_cast<ParseError::Kind>(tag - 1);
    return read(r, v.detail);
}

bool fail_enum_tag(Reader& r, const char* enumName, int32_t tag) {
    return r.fail(std::string("Invalid ") + enumName + " enum value: " + std::to_string(tag));
}

bool fail_option_tag(Reader& r) { return r.fail("unexpected tag byte for Option"); }

}  // namespace core::wire
