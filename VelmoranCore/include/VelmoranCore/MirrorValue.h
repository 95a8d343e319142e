// What every mirror record and enumeration shares. A record names its fields once, in
// declaration order (which is also their order on the wire), as `Fields<T>::list`, a tuple
// of member pointers; reading, writing, equality and hashing all walk that one list.
//
// Equality and hashing are structural, with one twist: texts compare as canonically
// equivalent Unicode strings, not as bytes, and hash by their canonical form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "VelmoranCore/Text.h"

namespace velmoran_core {

template <class T>
struct Fields;

template <class T>
concept Record = requires {
    Fields<T>::list;
};

// A plain enumeration: an enum class whose cases are numbered from 0 in declaration order.
template <class E>
inline constexpr int32_t caseCount = 0;

template <class E>
concept PlainEnum = std::is_enum_v<E> &&(caseCount<E> > 0);

namespace detail {
template <class T>
struct IsVariant : std::false_type {};
template <class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

// An enumeration with payloads: `value` is a std::variant holding one record per case, in
// declaration order.
template <class T>
concept TaggedEnum = requires(const T& v) {
    v.value;
}
&&detail::IsVariant<std::remove_cvref_t<decltype(std::declval<T&>().value)>>::value;

template <class T>
concept MirrorValue = Record<T> || TaggedEnum<T>;

// The type of the I-th field of a record.
template <class T, std::size_t I>
using FieldType = std::remove_cvref_t<decltype(std::declval<T&>().*std::get<I>(Fields<T>::list))>;

template <class T>
inline constexpr std::size_t fieldCount =
    std::tuple_size_v<std::remove_cvref_t<decltype(Fields<T>::list)>>;

// Applies f to each field of v in declaration order.
template <Record T, class F>
void forEachField(const T& v, F&& f) {
    std::apply([&](auto... member) { (f(v.*member), ...); }, Fields<T>::list);
}

template <class T>
bool valueEqual(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, std::string>) {
        return canonicallyEquivalent(a, b);
    } else if constexpr (detail::IsOptional<T>::value) {
        return a.has_value() == b.has_value() && (!a || valueEqual(*a, *b));
    } else if constexpr (detail::IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!valueEqual(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (Record<T>) {
        return std::apply([&](auto... member) { return (valueEqual(a.*member, b.*member) && ...); },
                          Fields<T>::list);
    } else if constexpr (TaggedEnum<T>) {
        if (a.value.index() != b.value.index()) return false;
        return std::visit(
            [&](const auto& payload) {
                using Payload = std::remove_cvref_t<decltype(payload)>;
                return valueEqual(payload, std::get<Payload>(b.value));
            },
            a.value);
    } else {
        static_assert(std::is_integral_v<T> || PlainEnum<T>, "not a type of the interface");
        return a == b;
    }
}

// FNV-1a over what the values feed; hashes are never stored or sent, so any consistent
// function will do.
class Hasher {
public:
    void feed(uint64_t value) {
        for (int i = 0; i < 8; ++i) feedByte(static_cast<uint8_t>(value >> (8 * i)));
    }
    void feedBytes(std::string_view bytes) {
        for (const char c : bytes) feedByte(static_cast<uint8_t>(c));
    }
    std::size_t finish() const { return static_cast<std::size_t>(state_); }

private:
    void feedByte(uint8_t b) {
        state_ ^= b;
        state_ *= 0x100000001B3ULL;
    }
    uint64_t state_ = 0xCBF29CE484222325ULL;
};

template <class T>
void hashAppend(Hasher& h, const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        const std::string canonical = canonicalForm(v);
        h.feed(canonical.size());
        h.feedBytes(canonical);
    } else if constexpr (detail::IsOptional<T>::value) {
        h.feed(v ? 1 : 0);
        if (v) hashAppend(h, *v);
    } else if constexpr (detail::IsVector<T>::value) {
        h.feed(v.size());
        for (const auto& item : v) hashAppend(h, item);
    } else if constexpr (Record<T>) {
        forEachField(v, [&h](const auto& field) { hashAppend(h, field); });
    } else if constexpr (TaggedEnum<T>) {
        h.feed(v.value.index());
        std::visit([&h](const auto& payload) { hashAppend(h, payload); }, v.value);
    } else if constexpr (PlainEnum<T>) {
        h.feed(static_cast<uint64_t>(static_cast<int64_t>(v)));
    } else {
        static_assert(std::is_integral_v<T>, "not a type of the interface");
        h.feed(static_cast<uint64_t>(v));
    }
}

template <class T>
std::size_t hashValue(const T& v) {
    Hasher h;
    hashAppend(h, v);
    return h.finish();
}

template <MirrorValue T>
bool operator==(const T& a, const T& b) {
    return valueEqual(a, b);
}

}  // namespace velmoran_core
