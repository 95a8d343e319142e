// The failure the core's operations report, thrown by the core functions. A value like the
// other mirror enumerations (three cases, each with a Korean `detail`), and an exception
// whose description is its full rendering, for example
//   VelmoranCore.ParseError.InvalidContext(detail: "…")
// It is immutable, so the description can be made once.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

#include "VelmoranCore/MirrorValue.h"

namespace velmoran_core {

class ParseError : public std::exception {
public:
    enum class Kind { InvalidDateTime, InvalidContext, DateOutOfRange };

    ParseError(Kind kind, std::string detail);

    Kind kind() const noexcept { return kind_; }
    const std::string& detail() const noexcept { return detail_; }
    const std::string& errorDescription() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    // Same case and canonically equivalent details.
    friend bool operator==(const ParseError& a, const ParseError& b) {
        return a.kind_ == b.kind_ && canonicallyEquivalent(a.detail_, b.detail_);
    }

private:
    Kind kind_;
    std::string detail_;
    std::string description_;
};

template <>
inline constexpr int32_t caseCount<ParseError::Kind> = 3;

}  // namespace velmoran_core

template <>
struct std::hash<velmoran_core::ParseError> {
    std::size_t operator()(const velmoran_core::ParseError& e) const {
        velmoran_core::Hasher h;
        hashAppend(h, e.kind());
        hashAppend(h, e.detail());
        return h.finish();
    }
};
