// A value or the failure that stopped its computation (by default the ParseError the
// core's operations report). The core reports failures as values, never as exceptions.
#pragma once

#include <utility>
#include <variant>

#include "records.h"

namespace core {

template <class T, class E = ParseError>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const E& error() const& { return std::get<1>(v_); }
    E&& error() && { return std::get<1>(std::move(v_)); }

private:
    std::variant<T, E> v_;
};

inline ParseError invalid_date_time(std::string detail) {
    return {ParseError::Kind::InvalidDateTime, std::move(detail)};
}
inline ParseError invalid_context(std::string detail) {
    return {ParseError::Kind::InvalidContext, std::move(detail)};
}
inline ParseError date_out_of_range(std::string detail) {
    return {ParseError::Kind::DateOutOfRange, std::move(detail)};
}

}  // namespace core
