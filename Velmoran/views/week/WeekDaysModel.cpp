#include "views/week/WeekDaysModel.h"

namespace velmoran {

int WeekDaysModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(days_.size());
}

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
    if (days.size() != days_.size()) {
        beginResetModel();
        days_ = std::move(days);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < days.size(); ++row) {
        if (days[row] == days_[row]) continue;
        days_[row] = std::move(days[row]);
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed);
    }
}

}  // namespace velmoran
