/*
 * Computes the search answer's layout numbers, spoken labels, key hints and headline markup from
 * the arguments alone. A search state is first reduced to a hint phase, and that phase selects the
 * key hints. The class methods at the end convert between QML's types and those of the free
 * functions; the time column's method also asks for the clock style itself.
 */
#include "views/input/SearchViewRules.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "foundation/TimeStyle.h"

namespace velmoran {

namespace {

// Half the height of an event or free row.
constexpr double halfRow = 21;
// How near the cut an item's edge must lie for the cut to move.
constexpr double cutReach = 8;

const QString openKey = QStringLiteral("Ctrl+O");

SearchHint hint(const char* key, const char* text, const char* shortText = "") {
    return {QString::fromUtf8(key), QString::fromUtf8(text), QString::fromUtf8(shortText), false};
}

SearchHint openHint() {
    SearchHint open = hint("", "캘린더 앱에서 열기", "캘린더 앱");
    open.key = openKey;
    return open;
}

// The text is escaped so that a "<" or "&" in it shows as written and is not read as markup. Both
// values go into one arg call, so a "%1" inside the text is not replaced in turn. HexArgb keeps
// the colour's alpha.
QString colored(const QString& text, const QColor& color) {
    return QStringLiteral("<font color=\"%1\">%2</font>")
        .arg(color.name(QColor::HexArgb), text.toHtmlEscaped());
}

}  // namespace

double searchListHeight(const std::vector<double>& boundaries, double content, double maxHeight) {
    if (content <= maxHeight) return std::max(content, 1.0);
    // With a limit of 300, an edge from 292 to 308 counts as near, both ends included, and the
    // list becomes 300 − 21 = 279 tall; an edge at 280 leaves it at 300.
    const bool nearCut = std::any_of(boundaries.begin(), boundaries.end(), [&](double edge) {
        return std::abs(edge - maxHeight) <= cutReach;
    });
    return nearCut ? maxHeight - halfRow : maxHeight;
}

// With a heading line of 16, a first day heading takes 0–20, an event row 20–62, and the next day
// heading 62–90, its 8 of space above being part of its own height.
std::vector<SearchItemPlace> searchItemPlaces(const std::vector<SearchPresentation::Item>& items,
                                              double headerLine, double subheaderLine) {
    std::vector<SearchItemPlace> places;
    places.reserve(items.size());
    double top = 0;
    for (const SearchPresentation::Item& item : items) {
        // This height stands for a no-free line, which none of the branches below matches. An item
        // kind added without its own branch would get the 42 of an event row.
        double height = 28;
        if (std::holds_alternative<SearchPresentation::DateHeader>(item))
            height = (places.empty() ? 0 : 8) + headerLine + 4;
        else if (std::holds_alternative<SearchPresentation::Subheader>(item))
            height = subheaderLine + 2;
        else if (!std::holds_alternative<SearchPresentation::NoFree>(item))
            height = 42;
        places.push_back({top, height});
        top += height;
    }
    return places;
}

// In a view 200 tall at offset 100, an item at 290–332 gives 132, one at 60–102 gives 60, and one
// at 150–192 leaves 100. The top is tested first, so an item that overflows both ends is aligned
// by its top. The result is not limited to the content's range.
double searchScrollOffset(double top, double bottom, double offset, double viewHeight) {
    if (top < offset) return top;
    if (bottom > offset + viewHeight) return bottom - viewHeight;
    return offset;
}

double searchTimeColumnWidth(bool uses24Hour) { return uses24Hour ? 96 : 140; }

double searchSharedTimeColumnWidth(bool uses24Hour, double widestTime, double rowWidth) {
    const double least = searchTimeColumnWidth(uses24Hour);
    // With the 12-hour clock, a widest time of 170 in a row of 300 is cut to 150, which is above
    // the least width of 140. In a row of 200 the cut gives 100 and the least width wins, so the
    // column then takes more than half the row.
    const double widest = std::min(widestTime, rowWidth / 2);
    // A widest time that is not a number passes through the minimum above and ends here as the
    // least width.
    return std::isnan(widest) ? least : std::max(least, widest);
}

QString searchEventRowLabel(const QString& time, const QString& title,
                            const std::optional<QString>& period, const QString& calendarName) {
    QStringList parts{time, title};
    // Without a period no part is added, so the label has no empty place between commas.
    if (period) parts << *period;
    parts << calendarName + QStringLiteral(" 캘린더");
    return parts.join(QStringLiteral(", "));
}

QString searchFreeRowLabel(const QString& time, const QString& length) {
    return time + QStringLiteral(", 빈 시간, ") + length;
}

SearchHintPhase searchHintPhase(const SearchState& state) {
    const auto* presentation = std::get_if<SearchPresentation>(&state.phase);
    if (!presentation) return SearchHintPhase::waiting;
    if (!state.selection) return SearchHintPhase::ready;
    // The selection is compared with the free rows alone, so an id that matches no item at all
    // also counts as an event.
    const bool free =
        std::any_of(presentation->items.begin(), presentation->items.end(), [&](const auto& item) {
            const auto* row = std::get_if<SearchPresentation::FreeRow>(&item);
            return row && row->id == *state.selection;
        });
    return free ? SearchHintPhase::readyFree : SearchHintPhase::readyEvent;
}

std::vector<SearchHint> searchKeyHints(SearchHintPhase phase) {
    if (phase == SearchHintPhase::waiting) return {};
    SearchHint addInstead = hint("Ctrl+↩", "일정으로 추가");
    // This hint closes the row in every phase but waiting, and is the one hint that carries the
    // flag making it a button.
    addInstead.addsInstead = true;
    switch (phase) {
        case SearchHintPhase::readyEvent:
            return {hint("↑↓", "이동"), hint("↩", "자세히"), openHint(), addInstead};
        case SearchHintPhase::readyFree:
            return {hint("↑↓", "이동"), hint("↩", "이 시간에 일정 추가"), addInstead};
        default:
            return {addInstead};
    }
}

QString searchEscapeText(InputKeys::Surface surface) {
    return surface == InputKeys::Surface::panel ? QStringLiteral("지우기") : QStringLiteral("닫기");
}

std::vector<SearchHint> searchDetailKeyHints(bool editing) {
    if (editing) return {hint("↩", "저장"), hint("⇥", "다음 항목")};
    return {hint("↩", "고치기"), hint("⌫", "삭제"), openHint()};
}

QString searchDetailEscapeText(bool editing) {
    return editing ? QStringLiteral("되돌리기") : QStringLiteral("결과로");
}

// In a count answer, an emphasised "3" followed by a plain "회의" gives the number in the primary
// colour, then the separator and the word in the secondary one. Without fragments the markup is
// empty.
QString summaryHeadlineMarkup(const std::vector<SearchPresentation::Fragment>& fixed, bool count,
                              const QColor& primary, const QColor& secondary) {
    QString markup;
    for (std::size_t index = 0; index < fixed.size(); ++index) {
        if (index > 0) markup += colored(QStringLiteral(" · "), count ? secondary : primary);
        const bool muted = count && !fixed[index].emphasized;
        markup += colored(fixed[index].text, muted ? secondary : primary);
    }
    return markup;
}

double searchDetailMaxHeight(double listMaxHeight) { return listMaxHeight + 90; }

double SearchViewRules::listHeight(const QList<qreal>& boundaries, double content,
                                   double maxHeight) const {
    return searchListHeight({boundaries.begin(), boundaries.end()}, content, maxHeight);
}

double SearchViewRules::timeColumnWidth(double widestTime, double rowWidth) const {
    return searchSharedTimeColumnWidth(uses24HourClock(), widestTime, rowWidth);
}

// Measures the text as a single line; a text exactly as wide as the limit fits.
bool SearchViewRules::fits(const QString& text, const QFont& font, double width) const {
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

QVariantList SearchViewRules::detailKeyHints(bool editing) const {
    QVariantList hints;
    // Each hint is wrapped in a QVariant, since the list handed to QML holds variants.
    for (const SearchHint& one : searchDetailKeyHints(editing)) hints << QVariant::fromValue(one);
    return hints;
}

QString SearchViewRules::detailEscapeText(bool editing) const {
    return searchDetailEscapeText(editing);
}

double SearchViewRules::detailMaxHeight(double listMaxHeight) const {
    return searchDetailMaxHeight(listMaxHeight);
}

}  // namespace velmoran
