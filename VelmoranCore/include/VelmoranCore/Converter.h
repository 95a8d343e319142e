// The converter of each type that crosses the core's interface: `read` and `write` in the
// byte encoding, and `lift` and `lower` to turn a whole value into a core buffer and back.
// Converters are stateless: `Converter<T>` has only static operations.
//
// Records are written as their fields in order (Fields<T>::list), enumerations as their
// tag (the case's position from 1) and then the case's payload, optionals as a tag byte 0
// or 1 and the value, sequences and texts as a signed 32-bit count and their items or
// UTF-8 bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "VelmoranCore/BindingInternalError.h"
#include "VelmoranCore/ByteReader.h"
#include "VelmoranCore/CoreCall.h"
#include "VelmoranCore/MirrorValue.h"
#include "VelmoranCore/ParseError.h"
#include "VelmoranCore/Records.h"

namespace velmoran_core {

template <class T>
struct Converter;

// A length or count as the signed 32-bit number the encoding holds; a larger one cannot be
// written and throws std::length_error.
int32_t wireCount(std::size_t n);

// The buffer lift and lower of records, enumerations, optionals and sequences.
template <class T>
struct BufferConverter {
    // Reads one value that must fill the buffer exactly. The buffer goes back to the core
    // whether the lift succeeds or throws.
    static T lift(OwnedBuffer buffer) {
        if (buffer.get().data == nullptr) {
            throw BindingInternalError(BindingInternalError::Kind::unexpectedNullPointer);
        }
        ByteReader reader(buffer.bytes());
        T value = Converter<T>::read(reader);
        if (reader.hasRemaining()) {
            throw BindingInternalError(BindingInternalError::Kind::incompleteData);
        }
        return value;
    }

    // A new core buffer holding the value's bytes, for a core function to take over.
    static OwnedBuffer lower(const T& value) {
        ByteWriter writer;
        Converter<T>::write(value, writer);
        return fromBytes(writer.bytes());
    }
};

// ---- integers and booleans --------------------------------------------------------------

template <>
struct Converter<uint8_t> {
    static uint8_t read(ByteReader& r) { return r.readByte(); }
    static void write(uint8_t v, ByteWriter& w) { w.writeInt(v); }
};

template <>
struct Converter<uint16_t> {
    static uint16_t read(ByteReader& r) { return static_cast<uint16_t>(r.readInt16()); }
    static void write(uint16_t v, ByteWriter& w) { w.writeInt(v); }
};

template <>
struct Converter<int32_t> {
    static int32_t read(ByteReader& r) { return r.readInt32(); }
    static void write(int32_t v, ByteWriter& w) { w.writeInt(v); }
};

template <>
struct Converter<uint32_t> {
    static uint32_t read(ByteReader& r) { return static_cast<uint32_t>(r.readInt32()); }
    static void write(uint32_t v, ByteWriter& w) { w.writeInt(v); }
};

// Any byte but 0 reads as true; true is written as 1.
template <>
struct Converter<bool> {
    static bool read(ByteReader& r) { return r.readInt8() != 0; }
    static void write(bool v, ByteWriter& w) { w.writeInt(static_cast<uint8_t>(v ? 1 : 0)); }
};

// ---- text -------------------------------------------------------------------------------

// Inside a value: a count, then the UTF-8 bytes. Ill-formed UTF-8 read from the core
// becomes U+FFFD, so reading never fails on the bytes themselves.
// As an argument or result by itself (lift, lower): the raw UTF-8 bytes alone.
template <>
struct Converter<std::string> {
    static std::string read(ByteReader& r);
    static void write(const std::string& v, ByteWriter& w);
    // The core's bytes as text (empty when the buffer's data is null); the buffer goes back.
    static std::string lift(OwnedBuffer buffer);
    // The bytes exactly as given, U+0000 included: neither checked nor normalised.
    static OwnedBuffer lower(std::string_view text);
};

// ---- optionals and sequences -------------------------------------------------------------

template <class T>
struct Converter<std::optional<T>> : BufferConverter<std::optional<T>> {
    static std::optional<T> read(ByteReader& r) {
        switch (r.readInt8()) {
            case 0:
                return std::nullopt;
            case 1:
                return Converter<T>::read(r);
            default:
                throw BindingInternalError(BindingInternalError::Kind::unexpectedOptionalTag);
        }
    }
    static void write(const std::optional<T>& v, ByteWriter& w) {
        w.writeInt(static_cast<uint8_t>(v ? 1 : 0));
        if (v) Converter<T>::write(*v, w);
    }
};

template <class T>
struct Converter<std::vector<T>> : BufferConverter<std::vector<T>> {
    static std::vector<T> read(ByteReader& r) {
        const int32_t count = r.readInt32();
        if (count < 0) throw BindingInternalError(BindingInternalError::Kind::bufferOverflow);
        std::vector<T> items;
        // Every item takes at least one byte: a count beyond what is left fails while
        // reading, without reserving for it first.
        items.reserve(std::min(static_cast<std::size_t>(count), r.remaining()));
        for (int32_t i = 0; i < count; ++i) items.push_back(Converter<T>::read(r));
        return items;
    }
    static void write(const std::vector<T>& v, ByteWriter& w) {
        w.writeInt(wireCount(v.size()));
        for (const T& item : v) Converter<T>::write(item, w);
    }
};

// ---- records and enumerations ------------------------------------------------------------

template <class T>
requires Record<T>
struct Converter<T> : BufferConverter<T> {
    static T read(ByteReader& r) {
        return readFields(r, std::make_index_sequence<fieldCount<T>>{});
    }
    static void write(const T& v, ByteWriter& w) {
        forEachField(v, [&w](const auto& field) {
            Converter<std::remove_cvref_t<decltype(field)>>::write(field, w);
        });
    }

private:
    template <std::size_t... I>
    static T readFields(ByteReader& r, std::index_sequence<I...>) {
        // The elements of a braced list are evaluated in order: fields are read in turn.
        return T{Converter<FieldType<T, I>>::read(r)...};
    }
};

template <class E>
requires PlainEnum<E>
struct Converter<E> : BufferConverter<E> {
    static E read(ByteReader& r) {
        const int32_t tag = r.readInt32();
        if (tag < 1 || tag > caseCount<E>) {
            throw BindingInternalError(BindingInternalError::Kind::unexpectedEnumCase);
        }
        return static_cast<E>(tag - 1);
    }
    static void write(E v, ByteWriter& w) { w.writeInt(static_cast<int32_t>(v) + 1); }
};

template <class T>
requires TaggedEnum<T>
struct Converter<T> : BufferConverter<T> {
    using Cases = decltype(T::value);
    static constexpr auto count = static_cast<int32_t>(std::variant_size_v<Cases>);

    static T read(ByteReader& r) {
        const int32_t tag = r.readInt32();
        if (tag < 1 || tag > count) {
            throw BindingInternalError(BindingInternalError::Kind::unexpectedEnumCase);
        }
        return readCase(r, static_cast<std::size_t>(tag - 1),
                        std::make_index_sequence<std::variant_size_v<Cases>>{});
    }
    static void write(const T& v, ByteWriter& w) {
        w.writeInt(static_cast<int32_t>(v.value.index()) + 1);
        std::visit(
            [&w](const auto& payload) {
                Converter<std::remove_cvref_t<decltype(payload)>>::write(payload, w);
            },
            v.value);
    }

private:
    template <std::size_t... I>
    static T readCase(ByteReader& r, std::size_t index, std::index_sequence<I...>) {
        using Read = T (*)(ByteReader&);
        static constexpr Read readers[] = {[](ByteReader& rr) {
            using Payload = std::variant_alternative_t<I, Cases>;
            return T{Cases{std::in_place_index<I>, Converter<Payload>::read(rr)}};
        }...};
        return readers[index](r);
    }
};

template <>
struct Converter<ParseError> : BufferConverter<ParseError> {
    static ParseError read(ByteReader& r);
    static void write(const ParseError& v, ByteWriter& w);
};

}  // namespace velmoran_core
