// The small pieces of time the detail card, the time pickers and the input's notes share:
// scrolling into steps, stepping a piece, the pieces' texts, the picker's rows and the
// hour and minute of a date in the app's calendar. Pure values and functions.
//
//     TimePieceMath::stepMinutes(TimePiece::minute, 10, 7, +1)  // +3, to 10:10
//     TimePieceMath::label(TimePiece::hour, 0, 5, false)        // "12"
//     TimePieceScroll scroll;  scroll.steps(true, -13)           // 1, 1 point left over
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/TimePieceEditor.h"

namespace velmoran {

// Precise scroll distance, in points, not yet turned into steps. Each view that shows an
// open row of pieces keeps one.
struct TimePieceScroll {
    // Points of precise scrolling that make one step.
    static constexpr double pointsPerStep = 12;

    double accumulated = 0;

    // Whole steps for one vertical scroll delta; scrolling down (a negative delta) steps
    // forward. Precise deltas carry their remainder to the next event; a wheel notch is one
    // step and drops any remainder. A delta of 0 changes nothing.
    int steps(bool precise, double deltaY);

    bool operator==(const TimePieceScroll&) const = default;
};

namespace TimePieceMath {

// One row of the picker list: the clock time it stands for, and for an end time the
// event's length if the end took that value.
struct Row {
    QString text;
    std::optional<QString> hint;

    bool operator==(const Row&) const = default;
};

// The minutes to add to the edited time for `steps` steps (negative goes back). The period
// flips 오전/오후 on every odd step; the hour moves by 60; the minute's first step snaps to
// the 5-minute grid, each further step adds 5. Carrying and bounds are the caller's.
int stepMinutes(TimePiece piece, int hour, int minute, int steps);

// The end `steps` steps of `piece` away; none when the event would then last under 5
// minutes or over 24 hours, or the instant cannot be made.
std::optional<QDateTime> steppedEnd(TimePiece piece, const EventTimes& times,
                                    const Calendar& calendar, int steps);

// The start's clock time (minutes after midnight) `steps` steps of `piece` away; none when
// it would leave the start's day or come after 23:55.
std::optional<int> steppedStart(TimePiece piece, ClockTime start, int steps);

// "오전"/"오후"; the hour ("09" in 24-hour style, "9" or "12" on the 12-hour dial); "05".
QString label(TimePiece piece, int hour, int minute, bool uses24Hour);

// The picker list under the active piece, centred on its current value: 2 × (visibleRows
// / 2) + 1 entries for the offsets −half … +half. Empty for the period piece and all-day
// times. A row is absent (none, keeping its place) where a step there is refused: a start
// row past its day or after 23:55, an end row where the event would last under 5 minutes or
// over 24 hours; an end row carries the length.
std::vector<std::optional<Row>> rows(TimePiece piece, DetailTimePart part, const EventTimes& times,
                                     const Calendar& calendar, bool uses24Hour, int visibleRows);

}  // namespace TimePieceMath

// A length of time: "45분", "1시간", "1시간 30분", "24시간".
QString durationText(int minutes);

// The hour and minute of the date in the calendar's zone; 0:00 for an invalid date.
ClockTime hourMinute(const QDateTime& date, const Calendar& calendar);

// The date's day in the calendar at hour:minute:00. A time that a change of offset skips
// takes the first time after the gap; a day or time that cannot be made leaves the date as
// it was.
QDateTime dateWithHourMinute(const QDateTime& date, const Calendar& calendar, int hour, int minute);

// The hour and minute of the start or the end; none for all-day times.
std::optional<ClockTime> partHourMinute(const EventTimes& times, const Calendar& calendar,
                                        DetailTimePart part);

}  // namespace velmoran
