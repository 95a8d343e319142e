/*
 * Serves two parallel vectors, ids and records, as a flat list in which one index addresses both.
 * update() either resets the list or replaces changed records in place.
 */
#include "views/week/WeekRowsModel.h"

namespace velmoran {

int WeekRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

QVariant WeekRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == IDRole) return ids_[row];
    if (role == RecordRole) return records_[row];
    return {};
}

QHash<int, QByteArray> WeekRowsModel::roleNames() const {
    return {{IDRole, "rowID"}, {RecordRole, "record"}};
}

void WeekRowsModel::update(std::vector<QString> ids, std::vector<QVariant> records) {
    // Order counts too: the same ids in another order reset the list. Past this point records must
    // be no longer than ids, or records_ is indexed beyond its end.
    if (ids != ids_) {
        beginResetModel();
        ids_ = std::move(ids);
        records_ = std::move(records);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (records[row] == records_[row]) continue;
        // Stored before the signal, because views read the row again when they receive it.
        records_[row] = std::move(records[row]);
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed, {RecordRole});
    }
}

}  // namespace velmoran
