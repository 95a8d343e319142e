/*
 * Serves the stored days to QML by role name and replaces them as a whole through `update`, which
 * compares old and new rows so that equal ones stay untouched.
 */
#include "views/week/WeekDaysModel.h"

namespace velmoran {

QVariant WeekDaysModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Day& day = days_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return day.key;
        case NameRole:
            return day.name;
        case NumberRole:
            return day.number;
        case ToneRole:
            return day.tone;
        case IsTodayRole:
            return day.isToday;
        case LabelRole:
            return day.label;
        default:
            return {};
    }
}

QHash<int, QByteArray> WeekDaysModel::roleNames() const {
    return {{KeyRole, "dayKey"}, {NameRole, "weekdayName"}, {NumberRole, "dayNumber"},
            {ToneRole, "tone"},  {IsTodayRole, "isToday"},  {LabelRole, "accessibleLabel"}};
}

void WeekDaysModel::update(std::vector<Day> days) {
    // A changed row reports all its roles, not just the differing ones. When today moves from
    // Monday to Tuesday, those two rows differ and the other five return an empty list.
    const QList<int> every = roleNames().keys();
    replaceRows(days_, std::move(days),
                [&every](const Day& a, const Day& b) { return a == b ? QList<int>() : every; });
}

}  // namespace velmoran
