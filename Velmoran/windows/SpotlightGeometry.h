// Where the floating input window goes: the screen under the pointer, the card's top edge a
// fifth of the way down its visible frame, and the window frame around a card of a height.
// Pure functions over rectangles in screen coordinates (y grows downwards).
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace velmoran {

inline constexpr qreal spotlightCardWidth = 600;
// Room around the card inside the window, for its shadow; the view gets the same values.
inline const QMarginsF spotlightMargins{52, 32, 52, 80};  // left, top, right, bottom
inline constexpr qreal spotlightInitialCardHeight = 60;
inline constexpr qreal spotlightTopFraction = 0.2;

// The first screen frame that holds the pointer, or none (the caller takes the main screen).
std::optional<qsizetype> spotlightScreenIndex(QPointF pointer, const QList<QRectF>& screenFrames);

// The y of the card's top edge on a screen of that visible frame.
qreal spotlightTop(const QRectF& visibleFrame);

// The window frame for a card of height `cardHeight` whose top edge is at `top`: the card
// centred on the visible frame, never reaching below its bottom, grown by the margins.
QRectF spotlightWindowFrame(qreal cardHeight, qreal top, const QRectF& visibleFrame);

}  // namespace velmoran
