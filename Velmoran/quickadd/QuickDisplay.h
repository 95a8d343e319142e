// What a quick-add form shows of the last reading of its line: the time line, the title line,
// the notes by row, the calendar and the event a save would write.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "input/InputPreview.h"
#include "input/ParsedInput.h"
#include "quickadd/QuickFormState.h"

namespace velmoran {

// A note and the row it belongs to (none: no row).
struct QuickRowNote {
    std::optional<QuickRow> row;
    PreviewNote note;

    bool operator==(const QuickRowNote&) const = default;
};

struct QuickDisplay {
    QString timeLine;
    std::optional<QString> titleLine;  // "제목: …" when the title is not the whole line
    std::optional<PreviewNote> note;   // the first note
    std::vector<PreviewNote> moreNotes;
    std::vector<QuickRowNote> rowNotes;  // every note again, with its row
    std::optional<QString> calendarName;
    std::optional<QString> calendarID;
    ParsedEvent event;  // the event to save: title never empty, times bound to the form

    bool operator==(const QuickDisplay&) const = default;
};

}  // namespace velmoran
