// The texts of an event block in the week grid and their widths, from which the block's label
// chooses what fits. Times are measured in the digit font (10.5 pt medium, digits of one
// width), titles in the title font (11 pt semibold).
//
//     WeekBlockText::measure("회의", "09:05–10:30", "09:05")
//     //   {range, start, title, firstWithEllipsis ("회…"), first ("회"), titleIsEmpty false}
#pragma once

#include <QString>

#include "calendar/CalendarEvent.h"

namespace velmoran::WeekBlockText {

// Widths in points of one line each.
struct Measure {
    double range = 0;              // the time-range text, digit font
    double start = 0;              // the start-time text, digit font
    double title = 0;              // the title, title font
    double firstWithEllipsis = 0;  // the title's first character and "…", title font
    double first = 0;              // the title's first character, title font
    bool titleIsEmpty = false;

    bool operator==(const Measure&) const = default;
};

// The widths of a block's texts. The first character is the first one the user sees, so a
// syllable, an emoji or a combined sequence counts as one. Needs a QGuiApplication; call it
// on the main thread.
[[nodiscard]] Measure measure(const QString& title, const QString& rangeText,
                              const QString& startText);

}  // namespace velmoran::WeekBlockText
