// The editing state of one quick-add form: the rows the user set by hand (locks), where the
// keys go, the open time pieces and the focus requests to the views. Plain values, replaced
// whole after each change; equality decides whether the change is announced.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/TimePieceEditor.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// Which grid's form an operation works on: the month quick add or the week create draft.
enum class QuickSurface : quint8 { month = 0, week = 1 };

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
enum class QuickFocus : quint8 {
    text,
    title,
    dateStart,
    dateEnd,  // only on a span of days
    timeStart,
    timeEnd,
    allDay,  // not on a span of days
    calendar
};

// The keyboard stops in Tab order: the line, the title, the date or dates, the two times,
// the all-day switch when shown, the calendar list when there is something to choose.
[[nodiscard]] std::vector<QuickFocus> quickFocusOrder(bool isRange, bool showsAllDay,
                                                      bool hasCalendars);

// The time row: minutes after the start of the form's first day; an end above 1440 falls on a
// later day. An all-day clock keeps the times the row shows again when all day is switched off.
struct QuickClock {
    bool allDay = false;
    int start = 0;
    int end = 0;

    // The slot a new form offers: now rounded up to the next quarter hour (a started minute
    // counts), no later than 23:45, lasting `defaultDuration` minutes but at least one; the
    // end may pass 1440. At 14:00:01 with 60 minutes: (855, 915).
    [[nodiscard]] static std::pair<int, int> defaultMinutes(const QDateTime& now,
                                                            const Calendar& calendar,
                                                            int defaultDuration);
    // The instant `minutes` after the start of `day`'s day, whole days added by the calendar:
    // 1485 is 00:45 the next day. A wall time a change of offset skips moves on by the gap's
    // length (02:30 in a 02:00-03:00 gap is 03:30), one that occurs twice takes the first.
    [[nodiscard]] static QDateTime dateAt(int minutes, const QDateTime& day,
                                          const Calendar& calendar);
    // The clock of event times on a form whose first day is `firstDay`'s day: timed times in
    // minutes after its start, seconds dropped, the end at least a minute after the start;
    // all-day times all day from 0 to 0.
    [[nodiscard]] static QuickClock of(const EventTimes& times, const QDateTime& firstDay,
                                       const Calendar& calendar);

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
    [[nodiscard]] bool isLocked(QuickRow row) const;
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

    // Keyboard editing back on the typed line: the field, its pieces and its text are dropped.
    // The focus tokens are the caller's.
    void returnToLine();

    bool operator==(const QuickFormState&) const = default;
};

}  // namespace velmoran
