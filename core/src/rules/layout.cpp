#include "rules/layout.h"

#include <algorithm>
#include <vector>

#include "rules/intent.h"
#include "rules/place.h"
#include "rules/title.h"
#include "scan/scan.h"
#include "text/characters.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::rules {
namespace {

using scan::Piece;
using scan::Scan;
using scan::scan_pieces;
using text::is_ascii_digit;
using text::is_ascii_letter;
using text::is_white_space;

constexpr std::u32string_view line_breaks = U"\n\r\u2028\u2029";

bool is_line_break(char32_t c) { return line_breaks.find(c) != std::u32string_view::npos; }

struct CharRange {
    char32_t first;
    char32_t last;
};

// Pictographs, arrows and dingbats, variation selectors, the zero-width joiner and the
// keycap mark: what emoji are built from.
constexpr std::array<CharRange, 7> emoji_ranges{{
    {0x2300, 0x23FF},
    {0x2B00, 0x2BFF},
    {0x2600, 0x27BF},
    {0xFE00, 0xFE0F},
    {0x1F000, 0x1FAFF},
    {0x200D, 0x200D},
    {0x20E3, 0x20E3},
}};

bool is_emoji_like(char32_t c) {
    return std::ranges::any_of(emoji_ranges,
                               [c](const CharRange& r) { return c >= r.first && c <= r.last; });
}

// Bullets and arrows typed in front of a labelled line (「* 일시: …」, 「▶ 장소: …」).
constexpr std::u32string_view bullet_marks =
    U"*\u00B7\u2022->\u2013\u2014\u2605\u2606\u25CB\u25CF\u25A0\u25A1\u25B6\u25B7\u25AA\u25AB"
    U"\u25C6\u25C7";

// Words that are only dashes and tildes (「-」, 「~~」) say nothing in a title.
constexpr std::u32string_view dash_marks = U"-~\u2013\u2014";

bool is_shortcode_char(char32_t c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == U'+' || c == U'-' || c == U'_';
}

constexpr std::size_t longest_shortcode = 32;

// The position after the shortcode that opens at `i` (「:thumbs_up:」), if one does: 1 to 32
// name characters, at least one a letter, so that 「12:30:45」 stays.
std::optional<std::size_t> shortcode_end(std::u32string_view text, std::size_t i) {
    if (i >= text.size() || text[i] != U':') return std::nullopt;
    std::size_t j = i + 1;
    bool letter = false;
    while (j < text.size() && j - (i + 1) < longest_shortcode && is_shortcode_char(text[j])) {
        letter = letter || is_ascii_letter(text[j]);
        ++j;
    }
    if (j == i + 1 || !letter || j >= text.size() || text[j] != U':') return std::nullopt;
    return j + 1;
}

std::u32string clean_line(std::u32string_view text) {
    std::u32string kept;
    kept.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (auto end = shortcode_end(text, i)) {
            i = *end;
            continue;
        }
        if (!is_emoji_like(text[i])) kept.push_back(text[i]);
        ++i;
    }
    return text::collapse_ws(std::u32string_view(kept));
}

// What follows the leading whitespace, emoji, shortcodes and bullets of a line.
std::u32string_view skip_leading_marks(std::u32string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char32_t c = line[i];
        if (is_white_space(c) || is_emoji_like(c) ||
            bullet_marks.find(c) != std::u32string_view::npos) {
            ++i;
        } else if (auto end = shortcode_end(line, i)) {
            i = *end;
        } else {
            break;
        }
    }
    return line.substr(i);
}

// The title split at whitespace, words of dashes only dropped, joined by single spaces.
std::string drop_dash_words(std::string_view title) {
    const std::u32string chars = text::decode(title);
    const std::u32string_view all(chars);
    std::u32string kept;
    std::size_t i = 0;
    while (i < all.size()) {
        if (is_white_space(all[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < all.size() && !is_white_space(all[j])) ++j;
        const std::u32string_view word = all.substr(i, j - i);
        if (word.find_first_not_of(dash_marks) != std::u32string_view::npos) {
            if (!kept.empty()) kept.push_back(U' ');
            kept.append(word);
        }
        i = j;
    }
    return text::encode(kept);
}

// An unlabelled line that survived cleaning.
struct TextLine {
    std::u32string_view typed;  // trimmed, as typed
    std::string cleaned;        // without a place written on it
    Scan scan;                  // of `cleaned`
    std::string title;
    std::optional<std::string> place;
};

bool has_date_piece(const Scan& scan) {
    return std::ranges::any_of(scan.pieces,
                               [](const Piece& p) { return is_date_or_time_kind(p.kind); });
}

void append_joined(std::string& out, std::string_view part) {
    if (!out.empty()) out += ' ';
    out += part;
}

// The line whose title becomes the event's, among the lines that have a title. A first line
// that reads as neither add nor search (a greeting) yields to a later line with a date.
const TextLine* choose_title_line(const std::vector<TextLine>& lines, bool has_date_values) {
    const auto titled = [](const TextLine& l) { return !l.title.empty(); };
    const auto first = std::ranges::find_if(lines, titled);
    if (first == lines.end()) return nullptr;
    if (has_date_values || classify_intent(first->scan, {}) != IntentKind::unknown) {
        return &*first;
    }
    const auto dated = std::find_if(
        first, lines.end(), [&](const TextLine& l) { return titled(l) && has_date_piece(l.scan); });
    return dated != lines.end() ? &*dated : &*first;
}

template <class... Ts>
bool has_piece_of(const TextLine& line) {
    return std::ranges::any_of(line.scan.pieces, [](const Piece& p) {
        return (std::holds_alternative<Ts>(p.kind) || ...);
    });
}

bool has_day_piece(const TextLine& line) {
    using namespace scan;
    return has_piece_of<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, MonthDay,
                        Month, Year, LastDay, Ordinal>(line);
}

// Lines that each carry their own date or time (「월요일 10시 회의⏎화요일 2시 미팅」) make one
// event on the first of them; a date line is joined by the first time line only when that
// line says no date of its own (「금요일⏎저녁 7시 회식」). Nothing when fewer than two lines say
// either.
struct DatedLines {
    const TextLine* first = nullptr;  // the first line with a date or a time
    std::string text;                 // the date and time text the event is read from
    bool joined = false;              // a date line and a time line together
};
using LineIt = std::vector<TextLine>::const_iterator;

// 「[OO문화센터] 4월 수강생 모임」: a line whose only date word is a month.
bool names_only_month(const TextLine& line) {
    return std::ranges::all_of(line.scan.pieces, [](const Piece& p) {
        return !is_date_or_time_kind(p.kind) || std::holds_alternative<scan::Month>(p.kind);
    });
}

// A line that names a day more closely than a month does.
bool names_a_day(const TextLine& line) { return has_day_piece(line) && !names_only_month(line); }

// The date and time text of the lines from `from` on, as `dated_lines` tells.
void read_dates_from(LineIt from, LineIt end, DatedLines& found) {
    const auto day = std::find_if(from, end, has_day_piece);
    const auto time = std::find_if(from, end, has_piece_of<scan::Clock, scan::DayPeriod>);
    const auto first =
        std::find_if(from, end, [](const TextLine& l) { return has_date_piece(l.scan); });
    if (day == end || time == end || day == time || has_day_piece(*time)) {
        found.text = first->cleaned;
        return;
    }
    append_joined(found.text, std::min(day, time)->cleaned);
    append_joined(found.text, std::max(day, time)->cleaned);
    found.joined = true;
}

std::optional<DatedLines> dated_lines(const std::vector<TextLine>& lines) {
    const auto dated = [](const TextLine& l) { return has_date_piece(l.scan); };
    if (std::ranges::count_if(lines, dated) < 2) return std::nullopt;
    const auto first = std::ranges::find_if(lines, dated);
    DatedLines found{&*first, {}};
    // A notice that opens with a month only (「4월 수강생 모임」) takes its date from the first
    // later line that names a day; the month is no date of its own.
    if (names_only_month(*first)) {
        if (const auto later = std::find_if(first + 1, lines.cend(), names_a_day);
            later != lines.cend()) {
            read_dates_from(later, lines.cend(), found);
            found.joined = true;
            return found;
        }
    }
    read_dates_from(lines.cbegin(), lines.cend(), found);
    return found;
}

// The lines of `all` split at every line break, trimmed, empty ones dropped.
std::vector<std::u32string_view> non_empty_lines(std::u32string_view all) {
    std::vector<std::u32string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && !is_line_break(all[i])) continue;
        const std::u32string_view line = text::trim(all.substr(begin, i - begin));
        if (!line.empty()) lines.push_back(line);
        begin = i + 1;
    }
    return lines;
}

// An unlabelled line with its cleaned text, scan and title; nothing when cleaning leaves
// nothing. Bullets stay in its text; only emoji and shortcodes go.
std::optional<TextLine> text_line(std::u32string_view line, bool question_aware) {
    PlacedLine placed = take_place(text::encode(clean_line(line)));
    if (placed.rest.empty()) return std::nullopt;
    Scan scan = scan_pieces(placed.rest);
    std::string title =
        drop_dash_words(question_aware ? read_title(scan, false) : plain_title(scan));
    return TextLine{line, std::move(placed.rest), std::move(scan), std::move(title),
                    std::move(placed.place)};
}

// The unlabelled lines with a title (with `every_line`, all of them), other than the title
// line, as typed and joined by line feeds; nothing when there are none.
std::optional<std::string> notes_besides(const std::vector<TextLine>& lines,
                                         const TextLine* title_line, bool every_line) {
    std::string notes;
    bool any_note = false;
    for (const TextLine& l : lines) {
        if (&l == title_line || (l.title.empty() && !every_line)) continue;
        if (any_note) notes += '\n';
        notes += text::encode(l.typed);
        any_note = true;
    }
    if (!any_note) return std::nullopt;
    return notes;
}

// The title, notes and dated line: a title label wins over every unlabelled line, which are
// all notes then; lines with dates of their own all stay as notes, dates and all.
void choose_title_and_notes(LineLayout& layout, const std::vector<TextLine>& unlabelled,
                            std::optional<std::string> labelled_title, bool has_date_values) {
    const TextLine* title_line =
        labelled_title ? nullptr : choose_title_line(unlabelled, has_date_values);
    auto dated = has_date_values ? std::nullopt : dated_lines(unlabelled);
    if (dated) {
        layout.dated_line = std::move(dated->text);
        if (!labelled_title && !dated->first->title.empty()) title_line = dated->first;
    }
    if (labelled_title) layout.title = std::move(*labelled_title);
    if (title_line) layout.title = title_line->title;
    // A place label line wins over a place written on the title line.
    if (title_line && !layout.location) layout.location = title_line->place;
    if (labelled_title || title_line) {
        layout.notes = notes_besides(unlabelled, title_line, dated && !dated->joined);
    }
}

}  // namespace

std::optional<LineLayout> layout_lines(std::string_view text, bool question_aware) {
    const std::u32string chars = text::decode(text);
    const std::u32string_view all(chars);
    if (std::ranges::none_of(all, is_line_break)) return std::nullopt;
    const std::vector<std::u32string_view> lines = non_empty_lines(all);
    if (lines.size() < 2) return std::nullopt;

    LineLayout layout;
    for (const std::u32string_view line : lines) append_joined(layout.joined, text::encode(line));

    std::vector<std::string> date_values;
    std::vector<TextLine> unlabelled;
    std::optional<std::string> labelled_title;
    for (const std::u32string_view line : lines) {
        const std::u32string_view rest = skip_leading_marks(line);
        if (const auto value = match_label(title_labels, rest)) {
            std::string title = drop_dash_words(text::encode(clean_line(*value)));
            if (!labelled_title && !title.empty()) labelled_title = std::move(title);
            continue;
        }
        if (const auto value = match_label(date_labels, rest)) {
            std::string cleaned = text::encode(clean_line(*value));
            if (!cleaned.empty()) date_values.push_back(std::move(cleaned));
            continue;
        }
        if (const auto value = match_label(place_labels, rest)) {
            // An empty value (「장소:」 or emoji alone) leaves room for a later place line.
            std::string cleaned = text::encode(clean_line(*value));
            if (!layout.location && !cleaned.empty()) layout.location = std::move(cleaned);
            continue;
        }
        if (auto unlabelled_line = text_line(line, question_aware)) {
            unlabelled.push_back(std::move(*unlabelled_line));
        }
    }

    choose_title_and_notes(layout, unlabelled, std::move(labelled_title), !date_values.empty());

    if (!date_values.empty()) {
        std::string date_text;
        for (const std::string& v : date_values) append_joined(date_text, v);
        layout.date_text = std::move(date_text);
    }
    for (const TextLine& l : unlabelled) append_joined(layout.body, l.cleaned);
    if (!unlabelled.empty()) layout.head = unlabelled.front().cleaned;
    if (layout.date_text) append_joined(layout.head, *layout.date_text);
    return layout;
}

std::optional<std::u32string_view> match_label(std::span<const std::u32string_view> labels,
                                               std::u32string_view text) {
    const auto label =
        std::ranges::find_if(labels, [&](std::u32string_view l) { return text.starts_with(l); });
    if (label == labels.end()) return std::nullopt;
    std::size_t i = label->size();
    while (i < text.size() && is_white_space(text[i])) ++i;
    if (i >= text.size() || (text[i] != U':' && text[i] != U'\uFF1A')) return std::nullopt;
    return text::trim(text.substr(i + 1));
}

std::string clean_line(std::string_view text) {
    const std::u32string chars = text::decode(text);
    return text::encode(clean_line(std::u32string_view(chars)));
}

}  // namespace core::rules
