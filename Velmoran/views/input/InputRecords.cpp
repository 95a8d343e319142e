/*
 * Builds value records for QML from calendar data: calendarRow makes one row, completionRows
 * gathers such rows into a completion list, and calendarIDs keeps just the ids. previewRowKind
 * turns a raw row name into an enum value; the records' rowKindValue getters call it on each read
 * instead of storing the kind.
 */
#include "views/input/InputRecords.h"

#include "input/InputPreview.h"

namespace velmoran {

InputKinds::PreviewRow previewRowKind(const QString& raw) {
    const std::optional<PreviewRowKind> kind = fromRawValue<PreviewRowKind>(raw);
    if (!kind) return InputKinds::PreviewRow::None;
    // Without a default case, a compiler that checks enum switches can point out a new
    // PreviewRowKind that has no case here.
    switch (*kind) {
        case PreviewRowKind::title:
            return InputKinds::PreviewRow::Title;
        case PreviewRowKind::date:
            return InputKinds::PreviewRow::Date;
        case PreviewRowKind::time:
            return InputKinds::PreviewRow::Time;
        case PreviewRowKind::recurrence:
            return InputKinds::PreviewRow::Recurrence;
        case PreviewRowKind::calendar:
            return InputKinds::PreviewRow::Calendar;
        case PreviewRowKind::location:
            return InputKinds::PreviewRow::Location;
        case PreviewRowKind::notes:
            return InputKinds::PreviewRow::Notes;
    }
    return InputKinds::PreviewRow::None;
}

QVariant CalendarRow::legendColor(bool dark) const {
    // A default-built QColor is invalid, so a row fresh from calendarRow gives undefined until its
    // colours are set.
    const QColor& color = dark ? legendDark : legendLight;
    return color.isValid() ? QVariant(color) : QVariant();
}

CalendarRow calendarRow(const CalendarInfo& calendar, const QSet<QString>& hidden) {
    CalendarRow row;
    row.id = calendar.id;
    row.title = calendar.title;
    row.hidden = hidden.contains(calendar.id);
    row.account = calendar.sourceTitle;
    return row;
}

QStringList calendarIDs(const std::vector<CalendarInfo>& calendars) {
    QStringList ids;
    for (const CalendarInfo& calendar : calendars) ids << calendar.id;
    return ids;
}

CompletionRows completionRows(const std::vector<CalendarInfo>& candidates, int selected,
                              const QSet<QString>& hidden, const QString& typed) {
    CompletionRows rows;
    for (const CalendarInfo& calendar : candidates) {
        // Candidates keep their order, so `selected` still indexes the same calendar.
        rows.candidates << QVariant::fromValue(calendarRow(calendar, hidden));
    }
    rows.selected = selected;
    rows.typed = typed;
    return rows;
}

}  // namespace velmoran
