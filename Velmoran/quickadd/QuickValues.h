// The values a quick-add form shows in its rows and writes when saved: a locked row wins,
// then the reading of the line, then the form's own day and time. Also the two records the
// form model hands a form around in: its raw inputs and the snapshot the views read.
//
//     // One month day, no reading yet, 09:07, 60 minutes:
//     QuickValues::make(Kind::month(day), "", none, {}, …, now, 60)
//     // times 09:15–10:15 on the day, clock 555–615, first = last = the day
#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "calendar/WriteResult.h"
#include "input/InputPreview.h"
#include "quickadd/QuickDisplay.h"
#include "quickadd/QuickFormState.h"

namespace velmoran {

struct QuickValues {
    QString title;    // may be empty
    QDateTime first;  // the start of the first day
    QDateTime last;   // the start of the last day; `first` unless the values cover whole days
    QuickClock clock;
    EventTimes times;  // what a save writes
    std::optional<QString> calendarID;
    std::optional<QString> calendarName;
    std::set<QuickRow> locked;
    std::map<QuickRow, std::vector<PreviewNote>> rowNotes;  // rows that are not locked
    std::optional<QString> footer;  // the recurrence and the first note of no row

    // Never fails: every calendar step that cannot be made keeps the day it started from.
    [[nodiscard]] static QuickValues make(const QuickDisplay::Kind& kind, const QString& text,
                                          const std::optional<QuickDisplay>& display,
                                          const QuickLocks& locks,
                                          const std::vector<CalendarInfo>& calendars,
                                          CalendarAuthorization authorization,
                                          const std::optional<CalendarInfo>& fallback,
                                          const Calendar& calendar, const QDateTime& now,
                                          int defaultDuration);

    bool operator==(const QuickValues&) const = default;
};

// The inputs of one open form, read from its home.
struct QuickRaw {
    QuickDisplay::Kind kind;
    QString text;                         // the typed line
    std::optional<QuickDisplay> display;  // of the last reading of the line
    QuickFormState form;
    std::optional<WriteResult> failure;  // of the last save
    bool isSaving = false;
    std::optional<CalendarInfo> fallback;  // the week draft's calendar; none on the month
};

// What the form views read.
struct QuickSnapshot {
    QuickSurface surface = QuickSurface::month;
    QuickDisplay::Kind kind;
    QString text;
    std::optional<QuickDisplay> display;
    QuickFormState form;
    QuickValues values;
    std::optional<WriteResult> failure;
    bool isSaving = false;
    bool outsideScreen = false;  // the values' days are not on the grid shown now
    bool isRange = false;        // the kind is a span of month days

    bool operator==(const QuickSnapshot&) const = default;
};

}  // namespace velmoran
