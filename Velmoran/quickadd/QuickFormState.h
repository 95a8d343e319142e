// The editing state of one quick-add form: the rows the user set by hand (locks), where the
// keys go, the open time pieces and the focus requests to the views. Plain values, replaced
// whole after each change; equality decides whether the change is announced.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "detail/TimePieceEditor.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// The lockable rows of the form.
enum class QuickRow { title, date, time, calendar };

template <>
struct EnumCases<QuickRow> {
    static constexpr std::array<std::pair<QuickRow, const char*>, 4> cases{{
        {QuickRow::title, "title"},
        {QuickRow::date, "date"},
        {QuickRow::time, "time"},
        {QuickRow::calendar, "calendar"},
    }};
};

// Where keyboard editing is.
enum class QuickFocus { text, title, dateStart, dateEnd, timeStart, timeEnd, allDay, calendar };

// The time row: minutes after the start of the form's first day; an end above 1440 falls on a
// later day. An all-day clock keeps the times the row shows again when all day is switched off.
struct QuickClock {
    bool allDay = false;
    int start = 0;
    int end = 0;

    bool operator==(const QuickClock&) const = default;
};

// The date row: the starts of the first and the last day (equal for one day).
struct QuickDays {
    QDateTime first;
    QDateTime last;

    bool operator==(const QuickDays&) const = default;
};

// The rows set by hand; a present field locks its row (an empty title too).
struct QuickLocks {
    std::optional<QString> title;
    std::optional<QuickDays> days;
    std::optional<QuickClock> clock;
    std::optional<QString> calendarID;

    // No row is locked.
    [[nodiscard]] bool isEmpty() const;
    bool operator==(const QuickLocks&) const = default;
};

struct QuickFormState {
    QuickLocks locks;
    QuickFocus focus = QuickFocus::text;
    std::optional<TimePieceEditor> pieces;        // the focused time field opened into pieces
    std::optional<QuickClock> piecesOriginClock;  // the clock lock when piece editing began
    QString editText;                             // the text of the focused field
    bool editFailed = false;                      // that text was unreadable when committed
    int listIndex = 0;                            // the highlighted row of the calendar list
    int textFocusToken = 0;                       // raised to ask the views to focus the text field
    int fieldFocusToken = 0;     // raised to ask the views to focus the focused field
    bool attemptedSave = false;  // a save was refused for an empty title

    bool operator==(const QuickFormState&) const = default;
};

}  // namespace velmoran
