// A place written on the event's own line: 「@강남역 2번 출구」, 「(장소: 더채플 청담)」 or a
// bare 「장소: 본관 101호」 at the end. The place leaves the line, so neither the title nor the
// date readers see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core::rules {

struct PlacedLine {
    std::string rest;  // the line without the place, whitespace collapsed
    std::optional<std::string> place;
    friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

// The first of: a place label inside round or square brackets (up to the closing one); a
// place label at the start of a word (to the end of the line); an @ at the start of a word
// (up to the first date, time or request word after it, or a comma). An empty place, or one
// that would leave nothing else on the line, is no place: the line comes back unchanged.
PlacedLine take_place(std::string_view line);

}  // namespace core::rules
