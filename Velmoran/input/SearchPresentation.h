// The shown form of a search answer: header fragments, notices and dated rows.
#pragma once

namespace velmoran {

struct SearchPresentation {
    bool operator==(const SearchPresentation&) const = default;
};

}  // namespace velmoran
