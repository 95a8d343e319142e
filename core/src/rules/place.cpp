#include "rules/place.h"

#include <algorithm>
#include <array>

#include "rules/layout.h"
#include "scan/scan.h"
#include "text/characters.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::rules {
namespace {

using text::is_white_space;

constexpr std::array<std::string_view, 2> place_labels_utf8{"장소", "위치"};
static_assert(place_labels_utf8.size() == place_labels.size());

// The characters a place takes out of the line and its value, a view into the line.
struct Cut {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u32string_view value;
};

bool starts_word(std::u32string_view chars, std::size_t i) {
    return i == 0 || is_white_space(chars[i - 1]);
}

// 「(장소: 더채플 청담)」, 「[위치: 종로 3가]」; an unclosed bracket runs to the end.
std::optional<Cut> bracketed_label(std::u32string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != U'(' && chars[i] != U'[') continue;
        const char32_t closing = chars[i] == U'(' ? U')' : U']';
        const std::size_t close = std::min(chars.find(closing, i + 1), chars.size());
        const std::u32string_view inside = text::trim(chars.substr(i + 1, close - i - 1));
        if (const auto value = match_label(place_labels, inside)) {
            return Cut{i, std::min(close + 1, chars.size()), *value};
        }
    }
    return std::nullopt;
}

// 「세미나 장소: 본관 101호」: the rest of the line.
std::optional<Cut> bare_label(std::u32string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (!starts_word(chars, i)) continue;
        if (const auto value = match_label(place_labels, chars.substr(i))) {
            return Cut{i, chars.size(), *value};
        }
    }
    return std::nullopt;
}

// 「@강남역 2번 출구」: up to the first piece the scanner marks after it, or a comma. An @
// inside a word (an address of mail) is no place.
std::optional<Cut> at_place(std::u32string_view chars) {
    std::size_t at = 0;
    while (at < chars.size() && (chars[at] != U'@' || !starts_word(chars, at))) ++at;
    if (at >= chars.size()) return std::nullopt;
    std::size_t end = std::min(chars.find(U',', at), chars.size());
    const scan::Scan scan = scan::scan_pieces(text::encode(chars));
    for (const scan::Piece& piece : scan.pieces) {
        if (piece.start > at && !piece.soft) {
            end = std::min(end, piece.start);
            break;
        }
    }
    return Cut{at, end, text::trim(chars.substr(at + 1, end - at - 1))};
}

}  // namespace

PlacedLine take_place(std::string_view line) {
    // Most lines name no place: a look at the bytes spares them the decoding.
    const bool may_place = line.find('@') != std::string_view::npos ||
                           std::ranges::any_of(place_labels_utf8, [&](std::string_view label) {
                               return line.find(label) != std::string_view::npos;
                           });
    if (!may_place) return {std::string(line), std::nullopt};
    const std::u32string chars = text::decode(line);
    const std::u32string_view all(chars);
    std::optional<Cut> cut = bracketed_label(all);
    if (!cut) cut = bare_label(all);
    if (!cut) cut = at_place(all);
    if (!cut || cut->value.empty()) return {std::string(line), std::nullopt};
    std::u32string rest(all.substr(0, cut->start));
    rest += U' ';
    rest += all.substr(cut->end);
    rest = text::collapse_ws(rest);
    if (rest.empty()) return {std::string(line), std::nullopt};
    return {text::encode(rest), text::encode(text::collapse_ws(cut->value))};
}

}  // namespace core::rules
