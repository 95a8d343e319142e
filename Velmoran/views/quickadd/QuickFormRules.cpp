/*
 * Computes what the quick-add form draws from a snapshot of the form, and where its pop-ups stand
 * from plain rectangles. The functions keep no state between calls, so a caller asks again after
 * each change. The warm fill and the form's own notes rest on the same two tests, titleMissing and
 * editFailedIn, so a row marked for either reason also gets a note that says why.
 */
#include "views/quickadd/QuickFormRules.h"

#include <algorithm>

#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"
#include "views/components/TimeLabelHitTest.h"
#include "views/components/TimePicker.h"

namespace velmoran {

namespace {

constexpr double rowsReserve = 120;  // the typed line, the status line, the keys, the gaps
constexpr double rowsMinimum = 80;
constexpr double listShift = -28;  // the list stands 70 right of the row's left edge
constexpr double pickerMargin = 8;
constexpr int pickerRows = 5;
constexpr double pickerFullHeight = pickerRows * timePickerRowHeight;

// A title of spaces alone counts as missing. Before the first save attempt an empty title is no
// error, so a newly opened form starts unmarked.
bool titleMissing(const QuickSnapshot& snapshot) {
    return snapshot.form.attemptedSave && snapshot.values.title.trimmed().isEmpty();
}

// The form has one failure flag, not one per row, so the focus tells which row it belongs to. With
// the focus in the typed line no row matches.
bool editFailedIn(const QuickSnapshot& snapshot, QuickRow row) {
    return snapshot.form.editFailed && quickFocusedRow(snapshot.form.focus) == row;
}

}  // namespace

double quickRowsBoxHeight(double maxHeight, double rowsHeight) {
    // The minimum limits the room, not the rows: with 300 to fill, rows of 400 get 180 and scroll,
    // while rows of 60 get a box of 60, not 80.
    return std::min(std::max(maxHeight - rowsReserve, rowsMinimum), rowsHeight);
}

QuickStatusLine quickStatusLine(const std::optional<WriteResult>& failure,
                                const std::optional<QString>& footer) {
    using Kind = WriteResult::Kind;
    const auto error = [](const char* text) {
        return QuickStatusLine{QuickStatusLine::Kind::error, QString::fromUtf8(text)};
    };
    // No failure is treated like a finished save, so both go on to the footer; a real failure
    // returns first and hides the footer.
    switch (failure ? failure->kind() : Kind::saved) {
        case Kind::saved:
            break;
        case Kind::readOnly:
            return error("이 캘린더에는 일정을 추가할 수 없어요.");
        case Kind::noWritableCalendar:
            return error("일정을 추가할 수 있는 캘린더가 없어요.");
        case Kind::unauthorized:
            return error("캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.");
        case Kind::failed:
        case Kind::notFound:
        case Kind::changedElsewhere:
            return error("저장하지 못했어요. 다시 눌러 주세요.");
    }
    if (footer) return {QuickStatusLine::Kind::footer, *footer};
    return {};
}

bool quickHasInput(const QuickSnapshot& snapshot) {
    return !snapshot.text.isEmpty() || !snapshot.form.locks.isEmpty();
}

std::optional<QuickRow> quickFocusedRow(QuickFocus focus) {
    switch (focus) {
        case QuickFocus::text:
            return std::nullopt;
        case QuickFocus::title:
            return QuickRow::title;
        case QuickFocus::dateStart:
        case QuickFocus::dateEnd:
            return QuickRow::date;
        case QuickFocus::timeStart:
        case QuickFocus::timeEnd:
        case QuickFocus::allDay:
            return QuickRow::time;
        case QuickFocus::calendar:
            return QuickRow::calendar;
    }
    return std::nullopt;
}

QString quickRowLabel(QuickRow row) {
    switch (row) {
        case QuickRow::title:
            return QStringLiteral("제목");
        case QuickRow::date:
            return QStringLiteral("날짜");
        case QuickRow::time:
            return QStringLiteral("시간");
        case QuickRow::calendar:
            return QStringLiteral("캘린더");
    }
    return {};
}

bool quickRowHasError(const QuickSnapshot& snapshot, QuickRow row) {
    return (row == QuickRow::title && titleMissing(snapshot)) || editFailedIn(snapshot, row);
}

std::vector<PreviewNote> quickShownNotes(const QuickSnapshot& snapshot, QuickRow row) {
    using Level = PreviewNote::Level;
    const QuickValues& values = snapshot.values;
    std::vector<PreviewNote> notes;
    // The reading's notes are copied, so adding the form's own below leaves the snapshot as it
    // was.
    if (const auto found = values.rowNotes.find(row); found != values.rowNotes.end())
        notes = found->second;
    if (row == QuickRow::title && titleMissing(snapshot))
        notes.push_back({Level::warning, QStringLiteral("제목을 입력해 주세요")});
    if (row == QuickRow::date && snapshot.outsideScreen)
        notes.push_back({Level::info, QStringLiteral("이 화면 밖이에요")});
    if (editFailedIn(snapshot, row))
        notes.push_back({Level::warning, QStringLiteral("읽지 못했어요")});
    // Only a time fixed by hand gets this note. An end of exactly 1440, midnight, does not; 1500,
    // which is 01:00 of the next day, does.
    if (row == QuickRow::time && values.locked.contains(QuickRow::time) && !values.clock.allDay &&
        values.clock.end > 1440)
        notes.push_back({Level::info, QStringLiteral("끝을 다음 날로 봄")});
    return notes;
}

QString quickClockText(int minutes, bool uses24Hour) {
    // Takes whole days off the hour: 1500 gives 25 − 24 = 1, and 1440 gives 24 − 24 = 0, so
    // midnight reads as hour 0.
    const int hour = minutes / 60 - (minutes / 1440) * 24;
    return formatClockTime(hour, minutes % 60, uses24Hour);
}

TimePiece quickFormTimeTap(double x, const QString& text) {
    // The font must be the one the row draws the text with, or the measured edges of the pieces
    // drift away from what was clicked.
    return timePieceAnchors(text, ThemeFonts::quickValueDigits.font(), x).second;
}

CalendarPopupPlacement quickCalendarListPlacement(const QRectF& row, int choices,
                                                  const QRectF& layer, const QRectF& window) {
    return calendarPopupPlacement(row.translated(listShift, 0), choices, layer, window);
}

TimePopupPlacement quickTimePickerPlacement(const QRectF& piece, QSizeF layer) {
    // The outer min lets the right margin win when the layer is too narrow to keep both.
    const double x = std::min(std::max(piece.left(), pickerMargin),
                              layer.width() - timePickerWidth - pickerMargin);
    // Both rooms already leave out the gap to the piece and the card's margin, so they compare
    // directly with the picker's bare height.
    const double roomBelow = (layer.height() - pickerMargin) - (piece.bottom() + timePickerGap);
    const double roomAbove = (piece.top() - timePickerGap) - pickerMargin;
    const double belowTop = piece.bottom() + timePickerGap;
    // Below wins whenever all five rows fit there, even if there is more room above.
    if (roomBelow >= pickerFullHeight) return {x, belowTop, pickerRows, pickerFullHeight};
    if (roomAbove >= pickerFullHeight)
        return {x, piece.top() - timePickerGap - pickerFullHeight, pickerRows, pickerFullHeight};
    const bool below = roomAbove <= roomBelow;
    const int rows =
        visibleTimeRows(pickerRows, below ? roomBelow : roomAbove, 0, timePickerRowHeight);
    // The height follows the rows really shown, so a shortened picker above the piece still ends
    // one gap over it.
    const double height = rows * timePickerRowHeight;
    return {x, below ? belowTop : piece.top() - timePickerGap - height, rows, height};
}

}  // namespace velmoran
