// The middle of a benchmark's figures: a stray slow round under load moves the mean, not this.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace velmoran {

// The median of `values`; 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace velmoran
