// The quick-add form's rules: the height of its rows box, its status line, the notes and the
// warm fill of each row, the time texts and which piece a click on one lands on, and where
// its two pop-ups go inside the card. Lengths in points, rectangles in the card's coordinates.
//
//     quickRowsBoxHeight(150, 300)                     // 80: the rows scroll
//     quickStatusLine(WriteResult::Kind::readOnly, {}) // {error, "이 캘린더에는 …"}
//     quickClockText(1500, true)                       // "01:00": the next day's time
//     quickTimePickerPlacement({100, 10, 18, 20}, {300, 300})  // five rows under the piece
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/WriteResult.h"
#include "detail/TimePieceEditor.h"
#include "input/InputPreview.h"
#include "quickadd/QuickValues.h"
#include "views/input/PreviewCardRules.h"

namespace velmoran {

// The rows box: as tall as its rows, but no taller than max(maxHeight − 120, 80).
[[nodiscard]] double quickRowsBoxHeight(double maxHeight, double rowsHeight);

// The line under the typed line: a save's error, else the repeat summary, else nothing.
struct QuickStatusLine {
    enum class Kind { empty, error, footer };
    Kind kind = Kind::empty;
    QString text;
    bool operator==(const QuickStatusLine&) const = default;
};
[[nodiscard]] QuickStatusLine quickStatusLine(const std::optional<WriteResult>& failure,
                                              const std::optional<QString>& footer);

// The form holds typed text or a lock: only then can it be cancelled by the button.
[[nodiscard]] bool quickHasInput(const QuickSnapshot& snapshot);

// The row the focus belongs to; none for the typed line.
[[nodiscard]] std::optional<QuickRow> quickFocusedRow(QuickFocus focus);
// "제목", "날짜", "시간", "캘린더".
[[nodiscard]] QString quickRowLabel(QuickRow row);
// The row is drawn on the warm fill: an empty title after a save attempt, or an unreadable
// edit in the row that has the focus.
[[nodiscard]] bool quickRowHasError(const QuickSnapshot& snapshot, QuickRow row);
// The notes under the row: the reading's first, then the form's own.
[[nodiscard]] std::vector<PreviewNote> quickShownNotes(const QuickSnapshot& snapshot, QuickRow row);

// A clock time of the row, `minutes` after the first day's start, as the time of its own day.
[[nodiscard]] QString quickClockText(int minutes, bool uses24Hour);
// The piece under `x` points into a time text drawn in the time row's font: the period word,
// the hour up to the middle of the gap before the minute, then the minute.
[[nodiscard]] TimePiece quickFormTimeTap(double x, const QString& text);

// The calendar list beside the calendar row `row`: below, then above it inside the card
// `layer`, then the same inside `window`, else below; its left edge 70 right of the row's.
[[nodiscard]] CalendarPopupPlacement quickCalendarListPlacement(const QRectF& row, int choices,
                                                                const QRectF& layer,
                                                                const QRectF& window);
// The time picker under or over the piece `piece` inside the card of size `layer`: five rows
// where they fit, else three on the roomier side; 8 from the card's edges.
[[nodiscard]] TimePopupPlacement quickTimePickerPlacement(const QRectF& piece, QSizeF layer);

}  // namespace velmoran
