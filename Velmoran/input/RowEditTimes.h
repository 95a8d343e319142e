// What an edited preview row makes of a reading: the start a typed date states, the times a
// typed time-row text gives on the event's day, the notes that still hold once a row has been
// said by the user, and the day steps of the date row. Pure; main thread or any other.
//
//     statedStartDate(reading of "3월 9일")              // 9 March, 00:00 (no dateMissing)
//     timesForRowEdit(" 종일 ", none, 6 March, calendar)   // all day 6 March
//     assumptionNotes({dateMissing, meridiemGuessed}, time, none)  // {dateMissing}
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "input/CoreBridge.h"
#include "input/InputPreview.h"
#include "input/ParsedInput.h"

namespace velmoran {

// The start of a parsed add's times, unless the line named no date (`dateMissing`).
[[nodiscard]] std::optional<QDateTime> statedStartDate(const std::optional<ParsedInput>& parsed);

// "종일" (white space around it allowed) is all day on `day`; a parsed timed add keeps its
// wall-clock start and length moved onto `day`. Anything else gives nothing.
[[nodiscard]] std::optional<EventTimes> timesForRowEdit(const QString& text,
                                                        const std::optional<ParsedInput>& parsed,
                                                        const QDateTime& day,
                                                        const Calendar& calendar);

// The assumptions that do not belong to `row`, in order. With `replacements` (even empty) the
// daylight-saving notes go too, and the replacements come first.
[[nodiscard]] std::vector<InputAssumption> assumptionNotes(
    const std::vector<InputAssumption>& assumptions, PreviewRowKind row,
    const std::optional<std::vector<InputAssumption>>& replacements);

// Timed times `days` days later (earlier when negative) at the same wall-clock start and
// length, with the daylight-saving notes of the new times; none when the zone has no such
// instant. All-day times move by calendar days, a day the calendar cannot make keeping its
// date, with no notes.
[[nodiscard]] std::optional<CoreBridge::TimesReading> timesMovedByDays(const EventTimes& times,
                                                                       int days,
                                                                       const Calendar& calendar);

// One day later or earlier, as the Up and Down keys of the date row move it; times the zone
// cannot move stay as they are.
[[nodiscard]] CoreBridge::TimesReading shiftedOneDay(const EventTimes& times,
                                                     const Calendar& calendar, bool later);

}  // namespace velmoran
