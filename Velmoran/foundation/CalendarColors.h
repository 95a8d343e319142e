// Calendar colours. A calendar's own colour is kept as given; the colours drawn for it are
// derived from it.
#pragma once

namespace velmoran::CalendarColors {

// Gamma-encoded sRGB, each component 0...1.
struct RGB {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const RGB&) const = default;
};

}  // namespace velmoran::CalendarColors
