// The day-list card's numbers and texts: where the layer puts the card, how tall its rows area
// is, what the card and its rows say.
//
//     dayListCardOrigin(std::nullopt, {260, 160}, {0, 0, 640, 694})   // (196, 12)
//     dayListRowsAreaHeight(400, 560)                                // 356
//     dayListCardLabel("3월 5일 수요일", 3)                            // "3월 5일 수요일 일정 3개"
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace velmoran {

inline constexpr double dayListCardWidth = 260;
inline constexpr double dayListRowHeight = 28;
// The card's size before it was measured.
inline constexpr QSizeF dayListFirstSize{dayListCardWidth, 160};

// The anchor the card opens beside: the list's own, or without one a point near the
// container's top centre.
[[nodiscard]] QRectF dayListAnchor(const std::optional<QRectF>& anchor, const QRectF& container);
// The card's top-left corner beside its anchor, kept inside the container.
[[nodiscard]] QPointF dayListCardOrigin(const std::optional<QRectF>& anchor, const QSizeF& size,
                                        const QRectF& container);
// The height the card may take in a container `containerHeight` tall.
[[nodiscard]] double dayListMaxHeight(double containerHeight);
// The rows area: at least one row's height, at most what the card leaves it.
[[nodiscard]] double dayListRowsAreaHeight(double maxHeight, double rowsHeight);
// The time column all rows share, so their marks and titles stand in line: 52 with the
// 24-hour clock and 72 with the 12-hour one, wider when the list's widest time
// (`widestTime`) and the 6-point gap before the mark need more.
[[nodiscard]] double dayListTimeWidth(bool uses24Hour, double widestTime = 0);

[[nodiscard]] QString dayListCardLabel(const QString& header, qsizetype eventCount);
// The title as a row shows it; only an empty one is replaced.
[[nodiscard]] QString dayListRowTitle(const QString& title);
[[nodiscard]] QString dayListRowLabel(const QString& time, const QString& title,
                                      const QString& calendarTitle);
// The rows area's offset that shows row `index` whole from `offset`; other indices keep it.
[[nodiscard]] double dayListScrollOffset(qint64 index, qint64 rowCount, double offset,
                                         double viewHeight);

}  // namespace velmoran
