// The computable rules of the search answer's views: the list's height, the rows' time column
// and spoken labels, the headline's colours and the key hints a search state shows.
//
//     searchListHeight({292}, 500, 300)             // 279: an edge near the cut halves a row
//     searchEventRowLabel("09:00", "회의", {}, "업무") // "09:00, 회의, 업무 캘린더"
//     searchKeyHints(readyEvent, panel)             // ↑↓ 이동, ↩ 자세히, Ctrl+O …, Ctrl+↩ …
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "input/InputKeys.h"
#include "input/SearchPresentation.h"
#include "input/SearchRun.h"

namespace velmoran {

// One hint of the answer's key rows.
struct SearchHint {
    Q_GADGET
    QML_VALUE_TYPE(searchHint)
    /// The key cap's label ("↩", "Ctrl+O").
    Q_PROPERTY(QString key MEMBER key)
    /// What the key does.
    Q_PROPERTY(QString text MEMBER text)
    /// The shorter wording for a narrow row; empty when the hint has none.
    Q_PROPERTY(QString shortText MEMBER shortText)
    /// The hint is also the button that reads the line as an add.
    Q_PROPERTY(bool addsInstead MEMBER addsInstead)

public:
    QString key;
    QString text;
    QString shortText;
    bool addsInstead = false;
    bool operator==(const SearchHint&) const = default;
};

// What the key row knows of the search state.
enum class SearchHintPhase { waiting, ready, readyEvent, readyFree };

// The list's height for the items' bottom edges `boundaries`, the content's height and the
// limit: the content's when it fits (at least 1), else the limit, less half a row when an
// edge lies within 8 of the cut, so that a row is seen to go on.
[[nodiscard]] double searchListHeight(const std::vector<double>& boundaries, double content,
                                      double maxHeight);
// Where an item of the list stands, in the list's content.
struct SearchItemPlace {
    double top = 0;
    double height = 0;
    [[nodiscard]] double bottom() const { return top + height; }
    bool operator==(const SearchItemPlace&) const = default;
};
// The items stacked without gaps, for one line of a day heading and of a group heading: a day
// heading has 8 above (none as the first item) and 4 below, a group heading 2 below, an event
// or free row is 42 tall and a no-free line 28.
[[nodiscard]] std::vector<SearchItemPlace> searchItemPlaces(
    const std::vector<SearchPresentation::Item>& items, double headerLine, double subheaderLine);
// The content offset that shows [top, bottom) whole in a view `viewHeight` tall now scrolled to
// `offset`, moving as little as it can.
[[nodiscard]] double searchScrollOffset(double top, double bottom, double offset,
                                        double viewHeight);
// The rows' time column: 96 with the 24-hour clock, 140 with the 12-hour one.
[[nodiscard]] double searchTimeColumnWidth(bool uses24Hour);
// The time column every row of one list shares, so the columns after it stand in line: wide
// enough for the list's widest time (`widestTime`) while that takes at most half a row
// (`rowWidth`), never narrower than searchTimeColumnWidth.
[[nodiscard]] double searchSharedTimeColumnWidth(bool uses24Hour, double widestTime,
                                                 double rowWidth);
// "09:00, 회의, 3월 4일 – 6일, 업무 캘린더": the period only when there is one.
[[nodiscard]] QString searchEventRowLabel(const QString& time, const QString& title,
                                          const std::optional<QString>& period,
                                          const QString& calendarName);
// "14:00 – 16:00, 빈 시간, 2시간".
[[nodiscard]] QString searchFreeRowLabel(const QString& time, const QString& length);
// What the key row knows of `state`: an event is selected unless the selection names a free row.
[[nodiscard]] SearchHintPhase searchHintPhase(const SearchState& state);
// The hints before the row's flexible space, left to right.
[[nodiscard]] std::vector<SearchHint> searchKeyHints(SearchHintPhase phase);
// The escape hint's text: "지우기" in the panel, "닫기" in the floating window.
[[nodiscard]] QString searchEscapeText(InputKeys::Surface surface);
// The inline detail's hints before its flexible space; then "esc" with `searchDetailEscapeText`.
[[nodiscard]] std::vector<SearchHint> searchDetailKeyHints(bool editing);
[[nodiscard]] QString searchDetailEscapeText(bool editing);
// The headline as styled text: fragments joined by " · ", each escaped; in a count answer the
// separators and the fragments not emphasised take `secondary`, all else `primary`.
[[nodiscard]] QString summaryHeadlineMarkup(const std::vector<SearchPresentation::Fragment>& fixed,
                                            bool count, const QColor& primary,
                                            const QColor& secondary);
// The inline detail card's height limit for the list's.
[[nodiscard]] double searchDetailMaxHeight(double listMaxHeight);

// The rules as QML reads them.
class SearchViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SearchViewRules(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE double listHeight(const QList<qreal>& boundaries, double content,
                                  double maxHeight) const;
    Q_INVOKABLE double timeColumnWidth(double widestTime, double rowWidth) const;
    // Whether `text` in `font` fits `width` on one line.
    Q_INVOKABLE bool fits(const QString& text, const QFont& font, double width) const;
    // SearchHint values.
    Q_INVOKABLE QVariantList detailKeyHints(bool editing) const;
    Q_INVOKABLE QString detailEscapeText(bool editing) const;
    Q_INVOKABLE double detailMaxHeight(double listMaxHeight) const;
};

}  // namespace velmoran
