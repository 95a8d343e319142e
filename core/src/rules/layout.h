// Labelled lines: multi-line text sorted into a title, date text, location and notes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core::rules {

struct LineLayout {
    // The first unlabelled line's cleaned text and the date-label values, space-joined.
    std::string head;
    // Every non-empty line, trimmed but otherwise as typed, space-joined.
    std::string joined;
    // The cleaned texts of all unlabelled lines, space-joined; empty when there are none.
    std::string body;
    // The value of the first title-labelled line that has one, else the title of the title
    // line; empty when no line has one.
    std::string title;
    // The cleaned values of the date-labelled lines, in order, space-joined.
    std::optional<std::string> date_text;
    // The cleaned value of the first location-labelled line that has one.
    std::optional<std::string> location;
    // The other titled unlabelled lines, trimmed as typed, joined by line feeds.
    std::optional<std::string> notes;
    // Without date lines, when two or more unlabelled lines each say a date or time: the
    // cleaned text of the first of them, whose date, time and title are the event's.
    std::optional<std::string> dated_line;
    friend bool operator==(const LineLayout&, const LineLayout&) = default;
};

// Labels at the start of a line (after bullets and emoji), each followed by optional
// whitespace and ":" or "：".
inline constexpr std::array<std::u32string_view, 4> date_labels{U"일시", U"날짜", U"시간", U"때"};
inline constexpr std::array<std::u32string_view, 2> place_labels{U"장소", U"위치"};
// A title line (「제목: 팀 회식」) gives the event's title as written, label word left out.
inline constexpr std::array<std::u32string_view, 1> title_labels{U"제목"};

// Sorts pasted text of two or more non-empty lines; single-line text has no layout. With
// `question_aware` a line's title is read as a question's subject (read_title), otherwise
// as a plain title.
std::optional<LineLayout> layout_lines(std::string_view text, bool question_aware);

// The value after the first label of `labels` that `text` begins with, trimmed, when the
// label is followed by optional whitespace and a colon; a view into `text`.
std::optional<std::u32string_view> match_label(std::span<const std::u32string_view> labels,
                                               std::u32string_view text);

// Drops emoji and emoji shortcodes (「:smile:」) wherever they stand, then collapses
// whitespace and trims.
std::string clean_line(std::string_view text);

}  // namespace core::rules
