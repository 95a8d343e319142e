/*
 * Feeds the view a flat list of account headings and calendar rows. rowsOf builds the complete
 * list from the loaded calendars, and setRows compares it with the current one to choose between a
 * model reset and single-row updates. A caller can therefore rebuild everything after a small
 * change, and the view still keeps its rows.
 */
#include "views/settings/SettingsCalendarListModel.h"

#include <algorithm>

namespace velmoran {

SettingsCalendarListModel::SettingsCalendarListModel(QObject* parent) : RowListModel(parent) {}

QVariant SettingsCalendarListModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row, so only the upper bound is left to test before the cast.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case isHeaderRole:
            return row.isHeader;
        case calendarIdRole:
            return row.id;
        case titleRole:
            return row.title;
        case dotRole:
            return row.dot;
        case readOnlyRole:
            return row.readOnly;
        case shownRole:
            return row.shown;
        case labelRole:
            return calendarRowLabel(row.title, row.shown);
        case identifierRole:
            // Headings carry no id and would all share the bare prefix, so they get an empty
            // identifier.
            return row.isHeader ? QString() : QStringLiteral("settings-calendar-") + row.id;
        default:
            return {};
    }
}

QHash<int, QByteArray> SettingsCalendarListModel::roleNames() const {
    return {{isHeaderRole, "isHeader"}, {calendarIdRole, "calendarId"}, {titleRole, "title"},
            {dotRole, "dot"},           {readOnlyRole, "readOnly"},     {shownRole, "shown"},
            {labelRole, "label"},       {identifierRole, "identifier"}};
}

void SettingsCalendarListModel::setRows(std::vector<Row> rows) {
    // The shape is the order of headings, ids and titles; colour, read-only and shown state may
    // differ within it. The sizes must be compared first, because std::equal reads rows_ for the
    // full length of rows.
    const bool sameShape =
        rows.size() == rows_.size() &&
        std::equal(rows.begin(), rows.end(), rows_.begin(), [](const Row& a, const Row& b) {
            return a.isHeader == b.isHeader && a.id == b.id && a.title == b.title;
        });
    if (!sameShape) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Hiding one of five calendars alters one row and sends one dataChanged; an identical list
        // sends none. The row is stored before the signal, since views answer it by calling
        // data().
        if (rows[i] == rows_[i]) continue;
        rows_[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        Q_EMIT dataChanged(changed, changed);
    }
}

std::vector<SettingsCalendarListModel::Row> SettingsCalendarListModel::rowsOf(
    const std::vector<CalendarInfo>& calendars, const QSet<QString>& hidden,
    const CalendarDot& dot) {
    std::vector<Row> rows;
    for (const CalendarGroups::Group& group : CalendarGroups::make(calendars)) {
        if (!group.source.isEmpty())
            rows.push_back({.isHeader = true, .id = {}, .title = group.source, .dot = {}});
        for (const CalendarInfo& calendar : group.calendars) {
            // shown is the inverse of the hidden set, so a calendar the set does not know yet
            // starts as visible.
            rows.push_back({.id = calendar.id,
                            .title = calendar.title,
                            .dot = dot(calendar.id),
                            .readOnly = calendar.isReadOnly,
                            .shown = !hidden.contains(calendar.id)});
        }
    }
    return rows;
}

}  // namespace velmoran
