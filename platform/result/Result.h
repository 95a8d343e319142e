// A value, or the error that kept it from being made: the one result type of the platform
// layers and the app (the core, being standard-library only, keeps its own).
//
//     Result<QString, StoreError> read = store.title(id);
//     if (!read.ok()) return read.error();      // an error converts to any Result<U, E>
//     use(read.value());
//
// Failures travel as values: no exception crosses a thread or a layer. Asking a result for
// the side it does not hold is a programming error (std::bad_variant_access).
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

namespace velmoran {

template <typename T, typename E>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, E>, "a Result must tell its value from its error");

public:
    // An empty value, for futures and containers that need one before the real result.
    Result() requires std::default_initializable<T>
    = default;
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit

    [[nodiscard]] bool ok() const noexcept { return v_.index() == 0; }

    [[nodiscard]] const T& value() const& { return std::get<0>(v_); }
    [[nodiscard]] T& value() & { return std::get<0>(v_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(v_)); }
    [[nodiscard]] const E& error() const { return std::get<1>(v_); }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::variant<T, E> v_;
};

}  // namespace velmoran
