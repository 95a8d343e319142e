// The values a quick-add form shows in its rows and writes when saved: a locked row wins,
// then the reading of the line, then the form's own day and time.
#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "calendar/EventTimes.h"
#include "input/InputPreview.h"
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
    std::optional<QString> footer;

    bool operator==(const QuickValues&) const = default;
};

}  // namespace velmoran
