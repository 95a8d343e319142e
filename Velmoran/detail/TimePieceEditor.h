// The state of a time row opened into pieces: which side and which piece the keys go to,
// the digit typed and not yet applied, and the warnings the row shows. Plain values; their
// owners compare them to notice a change.
//
// Typing goes one character at a time through TimePieceEntry::accept:
//
//     TimePieceEntry entry;  // 12-hour style, hour piece, at 15:20
//     entry.accept(u"7", TimePiece::hour, 15, 20, false);  // applyThenMinute(19, 20)
//     entry.accept(u"1", TimePiece::hour, 15, 20, false);  // waitForDigit, "1" pending
//     entry.accept(u"2", TimePiece::hour, 15, 20, false);  // applyThenMinute(12, 20)
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "foundation/PreferenceEnums.h"
#include "foundation/TimeStyle.h"

namespace velmoran {

// The side of an event's times being edited.
enum class DetailTimePart { start, end };

// The piece of a clock time being edited; the 24-hour clock has no period.
enum class TimePiece { period, hour, minute };

template <>
struct EnumCases<TimePiece> {
    static constexpr std::array<std::pair<TimePiece, const char*>, 3> cases{{
        {TimePiece::period, "period"},
        {TimePiece::hour, "hour"},
        {TimePiece::minute, "minute"},
    }};
};

// The pieces in editing order: hour, minute; in 12-hour style the period first (오후 3:05).
std::span<const TimePiece> timePieceOrder(bool uses24Hour);

// An hour (0-23) and a minute (0-59) of the day.
struct ClockTime {
    int hour = 0;
    int minute = 0;

    bool operator==(const ClockTime&) const = default;
};

// The digits typed into a piece and not yet applied; empty when nothing is pending. Through
// accept it never holds more than one digit.
struct TimePieceEntry {
    // What one typed character means for the caller.
    struct Outcome {
        enum class Kind {
            applyHere,        // apply `time` to the edited side; stay on the piece
            applyThenMinute,  // apply `time`; move to the minute piece
            waitForDigit,     // nothing to apply
            moveToMinute,     // move to the minute piece, time unchanged
            rejected,         // the digits make no valid value: warn
        };
        Kind kind = Kind::waitForDigit;
        ClockTime time;  // applyHere and applyThenMinute only

        static Outcome applyHere(int hour, int minute) { return {Kind::applyHere, {hour, minute}}; }
        static Outcome applyThenMinute(int hour, int minute) {
            return {Kind::applyThenMinute, {hour, minute}};
        }
        static Outcome waitForDigit() { return {Kind::waitForDigit, {}}; }
        static Outcome moveToMinute() { return {Kind::moveToMinute, {}}; }
        static Outcome rejected() { return {Kind::rejected, {}}; }

        bool operator==(const Outcome&) const = default;
    };

    QString digits;

    // One typed character on the active piece, at the edited side's hour and minute. A
    // second digit always completes or rejects the value and empties the entry; the period
    // piece never touches it.
    Outcome accept(QStringView character, TimePiece piece, int hour, int minute, bool uses24Hour);

    // The pending digits applied alone (a colon on the hour piece, a commit): none when
    // nothing reads as a value. Leaves the entry as it is; callers empty it.
    [[nodiscard]] std::optional<ClockTime> resolve(TimePiece piece, int hour, int minute,
                                                   bool uses24Hour) const;

    bool operator==(const TimePieceEntry&) const = default;
};

struct TimePieceEditor {
    DetailTimePart part = DetailTimePart::start;
    TimePiece piece = TimePiece::hour;
    TimePieceEntry entry;
    bool warning = false;       // the last two digits made no valid value
    bool equalWarning = false;  // the last typed end equalled the start

    // Commits the pending digit to the edited side; none when nothing changes. Only timed
    // times change, and the entry is emptied in any case.
    std::optional<EventTimes> applyEntry(const EventTimes& times, const Calendar& calendar,
                                         bool uses24Hour);
    // Feeds typed text one character at a time; the times after the last character.
    EventTimes insert(QStringView text, const EventTimes& times, const Calendar& calendar,
                      bool uses24Hour);
    // Commits, then steps the active piece n times; none when nothing changes. A step that
    // would put the start past 23:55 or off its day, or the end under 5 minutes or over 24
    // hours after the start, is refused.
    std::optional<EventTimes> step(const EventTimes& times, const Calendar& calendar, int n,
                                   bool uses24Hour = uses24HourClock());
    // Left and Right: the neighbouring piece of the same side, without wrapping around.
    void movePiece(bool forward, bool uses24Hour);
    // Tab and Shift-Tab across both sides; true when the move leaves the time row.
    bool tab(bool forward, bool uses24Hour);
    // A clock time on the edited side: the start keeps the length; the end is built on the
    // start's day, the next day when earlier, and refused (`equalWarning`) when equal.
    EventTimes applyClockTime(ClockTime time, const EventTimes& times, const Calendar& calendar);

    bool operator==(const TimePieceEditor&) const = default;

private:
    void moveTo(DetailTimePart toPart, TimePiece toPiece);
};

}  // namespace velmoran
